#pragma once
// The full reading of one scanned game: its starting position and every move, resolved on a
// board and checked by the board's rules.

#include "archive/PgnSan.h"
#include "archive/PgnScanner.h"

#include <memory>
#include <string_view>

class TBoardRules;

// The FEN of a tag in the form the board's paste reads (castling letters in order, the
// clock and move number filled in). False when it does not describe a position.
bool NormalizePgnFen(const QString& fen, QString& normalized, int& moveNumber, bool& black);

// Reads a game's moves as the scan hands them over: the starting position from the tags,
// every move resolved and played, the comments and the result. It stops at the first fault.
class TPgnGameReader : public TPgnTokenSink {
public:
    explicit TPgnGameReader(TPgnGame& game);
    ~TPgnGameReader() override;

    void Take(const TPgnToken& token, const TPgnGameHeader& header) override;
    // After the scan: the game complete (its Header set from scanned) or the first fault.
    bool Finish(const TScannedGame& scanned, TPgnError& error);

private:
    bool SetUp(const TPgnGameHeader& header);
    void Move(const TPgnToken& token);
    void Fail(int line, const QString& problem);

    TPgnGame& Game;
    std::unique_ptr<TBoardRules> Board; // the rules' game record makes a board a large object
    bool Ready = false;                 // the starting position is set up
    int FaultLine = 0;
    QString Fault;
    QString Comment; // the comments since the last move
    int Depth = 0;   // variations open
    int VariationLine = 0;
};
