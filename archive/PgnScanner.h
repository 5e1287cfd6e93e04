#pragma once
// Splitting PGN text into games: each game's tags and where its text lies, and, when asked,
// the tokens of its moves for the full reading. Both levels of reading split the text here,
// so a game the listing found is read from exactly the same bytes.

#include "archive/PgnLexer.h"
#include "archive/PgnReader.h"

#include <string_view>
#include <vector>

struct TScannedGame {
    TPgnGameHeader Header; // tags, line, offset, length and half-moves (Number left as is)
    // With keepTokens: the tokens after the tags, and the first fault of the tag section.
    std::vector<TPgnToken> Tokens;
    int ProblemLine = 0;
    QString Problem;
};

// Reads the next game from lexer into game. False when the text holds no further game. A
// game ends with its result, or where the next game's tags begin, or with the text.
bool ScanPgnGame(TPgnLexer& lexer, bool keepTokens, TScannedGame& game);

// Bytes of the file as text: UTF-8, or Latin-1 when they are not valid UTF-8.
QString PgnText(std::string_view bytes);
// A tag value's bytes with its escapes ("\\"" and "\\\\") resolved.
QString PgnTagValue(std::string_view raw);
// A piece of the file quoted in a message: at most a few characters.
QString PgnQuote(std::string_view bytes);
