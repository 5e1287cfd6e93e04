#pragma once
// One game between two computer players without the windows: the board with its rules, a
// mover for each side, the two clocks and the end of the game by the referee's verdict.
// Everything runs on the thread's event loop; the built-in engines think on their own
// threads, the outside programs in their own processes.

#include "board/BoardRules.h"
#include "match/GameReferee.h"
#include "match/Mover.h"
#include "uci/UciMove.h"

#include <QDate>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <memory>

// The board of a game without the windows. The resign test of a move reads the score of
// the side that has just moved, which the game hands over before the move.
class TMatchBoard : public TBoardRules {
public:
    int MoverScore = 0;

protected:
    int EngineScore() const override { return MoverScore; }
};

class TMatchGame : public QObject {
    Q_OBJECT
public:
    // The players as they come to the game; the movers play them, white first.
    TMatchGame(const PlayerRecord& white, const PlayerRecord& black,
               std::unique_ptr<TMover> whiteMover, std::unique_ptr<TMover> blackMover,
               qint64 msPerSide, QObject* parent = nullptr);
    ~TMatchGame() override;

    // Prepares both movers; the clocks start once both are ready.
    void Start();
    // Ends the game without a verdict: both movers are stopped and nothing is emitted.
    void Abort();

    bool IsOver() const { return FOver; }
    const TGameVerdict& Verdict() const { return FVerdict; }
    const TMatchBoard& Board() const { return FBoard; }
    const PlayerRecord& White() const { return FPlayers[0]; }
    const PlayerRecord& Black() const { return FPlayers[1]; }
    QDate Date() const { return FDate; }
    qint64 MsPerSide() const { return FMsPerSide; }
    qint64 MsLeft(bool white) const;

signals:
    // The game is over; Verdict() says how. Emitted once, never after Abort.
    void Finished();

private:
    int Side() const { return FBoard.WhiteToMove ? 0 : 1; }
    void MoverReady(int side);
    void NextMove();
    void MoverMoved(int side, int from, int to, char promotion);
    void MoverFailed(int side, const QString& message, bool illegalMove);
    void FlagCheck();
    // Charges the side to move with the time since its clock last started.
    void ChargeClock();
    void End(const TGameVerdict& verdict);
    void StopMovers();

    TMatchBoard FBoard;
    std::array<PlayerRecord, 2> FPlayers;
    std::array<std::unique_ptr<TMover>, 2> FMovers;
    std::array<bool, 2> FReady{};
    std::array<qint64, 2> FMsLeft{};
    qint64 FMsPerSide = 0;
    QElapsedTimer FSinceMove;
    QTimer FFlag;
    QDate FDate;
    bool FStarted = false;
    bool FOver = false;
    bool FInMove = false; // MakeMove is running: its events end the game, the move goes on
    TGameVerdict FVerdict;
};
