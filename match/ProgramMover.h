#pragma once
// One outside chess program playing one side of one game. It is started with the player's
// settings (the program, its arguments, the options the player chose, an optional limit of
// its own), told the game and the clocks whenever it is to move, and answers with a move that
// has been checked against the board's rules, or with exactly one failure in Russian. It
// runs on the calling thread's event loop; nothing here waits.

#include "board/Pgn.h"
#include "players/ProgramPlayer.h"
#include "uci/UciEngine.h"

#include <QObject>
#include <QPointer>

class TBoardRules;

class TProgramMover : public QObject {
    Q_OBJECT
public:
    explicit TProgramMover(QObject* parent = nullptr);
    // The program is stopped if it still runs.
    ~TProgramMover() override;

    // How much longer than its clock a program may take before it counts as not answering;
    // the game's own flag normally comes first.
    int GraceMs = 2000;
    // How long the handshake, and the readiness for the new game, may take.
    int StartTimeoutMs = 10000;

    // Starts the program of player; the chosen options and a new game follow the handshake.
    // A move may be asked for at once: it is sent when the program is ready.
    void Start(const TProgramSettings& settings, const QString& playerName);
    // Asks for the move of the side to move on board (which must stay as it is until the
    // answer): the game from its start with the clocks in milliseconds, or the player's own
    // limit. The answer is Moved or Failed.
    void Think(const TBoardRules& board, qint64 whiteMs, qint64 blackMs);
    // Drops a search in progress ("stop"; its answer is not played).
    void Cancel();
    // Ends the program: "stop", "quit", then the kill. Nothing is reported afterwards.
    void Quit();

    bool Thinking() const { return FAsked; }
    bool HasFailed() const { return FFailed; }
    bool IsReady() const { return FReadyCount >= 2; }
    // The failure's message and kind, once it has failed.
    QString FailureMessage() const { return FFailureMessage; }
    bool FailedIllegal() const { return FFailedIllegal; }
    QString PlayerName() const { return FPlayerName; }
    // What the program said of its last search: the score from its own side in the built-in
    // engine's scale (centipawns; a mate in n as 10000 minus the plies), the positions it
    // searched and its main line in the program's notation.
    bool HasScore() const { return FHasScore; }
    int Score() const { return FScore; }
    qint64 Nodes() const { return FNodes; }
    QString Line() const { return FLine; }
    // The program's process id while it runs, else 0 (for the tests).
    qint64 ProcessId() const { return FEngine.ProcessId(); }

    // The built-in engine's scale for a UCI score: centipawns kept short of the mate scores.
    static int EngineScale(const TUciScore& score);

signals:
    // The handshake, the options and the new game are done: a move asked for now is sent at
    // once.
    void Ready();
    void Moved(int from, int to, char promotion);
    // The program cannot play on; illegalMove: it answered a move the rules do not allow.
    void Failed(const QString& message, bool illegalMove);
    // A new score or line has come in.
    void Searched();

private:
    void OnReady();
    void OnInfo(const TUciInfo& info);
    void OnBestMove(int from, int to, char promotion);
    void OnFault(TUciFault fault, const QString& message);
    void Fail(const QString& message, bool illegalMove);
    void SendPending();

    TUciEngine FEngine;
    TProgramSettings FSettings;
    QString FPlayerName;
    int FReadyCount = 0; // 1 after the handshake, 2 once the new game is set up
    bool FFailed = false;
    QString FFailureMessage;
    bool FFailedIllegal = false;
    bool FQuitting = false;
    bool FAsked = false;   // a move is owed for the board below
    bool FPending = false; // asked before the program was ready
    const TBoardRules* FBoard = nullptr;
    QString FPosition;
    QString FGo;
    int FDeadline = 0;
    bool FHasScore = false;
    int FScore = 0;
    qint64 FNodes = 0;
    QString FLine;
};
