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
    // The first fault of the tag section.
    int ProblemLine = 0;
    QString Problem;
};

// Takes the tokens of a game's moves (comments included) one by one, as the scan meets them;
// by the first token that is not a comment, the game's tags are all in header.
class TPgnTokenSink {
public:
    virtual ~TPgnTokenSink() = default;
    virtual void Take(const TPgnToken& token, const TPgnGameHeader& header) = 0;
};

// Reads the next game from lexer into game, handing the tokens of its moves to sink when
// there is one. False when the text holds no further game. A game ends with its result, or
// where the next game's tags begin, or with the text.
bool ScanPgnGame(TPgnLexer& lexer, TScannedGame& game, TPgnTokenSink* sink = nullptr);

// Bytes of the file as text: UTF-8, or Latin-1 when they are not valid UTF-8.
QString PgnText(std::string_view bytes);
// A tag value's bytes with its escapes ("\\"" and "\\\\") resolved.
QString PgnTagValue(std::string_view raw);
// A piece of the file quoted in a message: at most a few characters.
QString PgnQuote(std::string_view bytes);
