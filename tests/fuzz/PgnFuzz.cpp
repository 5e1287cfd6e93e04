// A PGN file of any content: the listing places every game inside the text, in order; each
// game either reads or is named with its number and a line of the text; a game that reads
// replays on a board, and reading it alone from its place gives the same answer.

#include "FuzzTargets.h"

#include "archive/PgnReader.h"
#include "board/BoardRules.h"

#include <algorithm>

int FuzzPgn(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<TPgnGameHeader> listed = ListPgnText(text);
    const int lines = int(std::count(text.begin(), text.end(), '\n') +
                          std::count(text.begin(), text.end(), '\r')) +
                      1;
    qint64 end = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        const TPgnGameHeader& h = listed[i];
        FuzzCheck(h.Number == int(i) + 1, "games are numbered from 1 in file order");
        FuzzCheck(h.Offset >= end && h.Length > 0 && h.Offset + h.Length <= text.size(),
                  "a game lies inside the text, after the one before it");
        FuzzCheck(h.Line >= 1 && h.Line <= lines, "a game starts on a line of the text");
        FuzzCheck(h.Plies >= 0, "a game has no negative count of half-moves");
        end = h.Offset + h.Length;
    }

    const TPgnImport read = ReadPgnText(text);
    FuzzCheck(read.Games.size() + read.Errors.size() == listed.size(),
              "every listed game either reads or is named");
    for (const TPgnError& e : read.Errors) {
        FuzzCheck(e.Game >= 1 && e.Game <= int(listed.size()), "a damaged game has its number");
        FuzzCheck(e.Line >= 1 && e.Line <= lines, "a damaged game's line is a line of the text");
        FuzzCheck(!e.Problem.isEmpty(), "a damaged game says what is wrong");
    }

    for (const TPgnGame& game : read.Games) {
        TBoardRules board;
        FuzzCheck(SetUpPgnStart(board, game), "a game that reads has a starting position");
        for (const TPgnMove& m : game.Moves) {
            FuzzCheck(m.From >= 1 && m.From <= 64 && m.To >= 1 && m.To <= 64,
                      "a read move joins two squares");
            FuzzCheck(m.Promotion == 0 ||
                          std::string_view("qrbn").find(m.Promotion) != std::string_view::npos,
                      "a promotion names a piece");
            FuzzCheck(PlayPgnMove(board, m), "a read move replays on the board");
        }
        FuzzCheck(game.Result == u"1-0" || game.Result == u"0-1" || game.Result == u"1/2-1/2" ||
                      game.Result == u"*",
                  "a game has a result");
    }

    // The second level agrees with the whole reading, game by game.
    size_t good = 0;
    for (const TPgnGameHeader& h : listed) {
        TPgnGame game;
        TPgnError error;
        const bool ok = ReadPgnGame(text, h, game, error);
        const bool expected =
            good < read.Games.size() && read.Games[good].Header.Number == h.Number;
        FuzzCheck(ok == expected, "a game read alone reads as it does with its file");
        if (ok) {
            FuzzCheck(game.Moves.size() == read.Games[good].Moves.size(),
                      "a game read alone has the same moves");
            ++good;
        }
    }
    return 0;
}
