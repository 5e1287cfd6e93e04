#pragma once
// Whoever makes the moves of one side of a game played without the windows: the built-in
// engine on a thread of its own, or an outside program. A game holds two of them and talks
// to both through this interface only.

#include "board/BoardRules.h"
#include "players/PlayerRecord.h"

#include <QObject>
#include <QString>

// What a mover needs to choose one move.
struct TMoveRequest {
    const TBoardRules* Board = nullptr; // the game; read only during Go
    PlayerRecord Player;                // the side's player, with the depth the game left it
    qint64 WhiteMs = 0;                 // the clocks
    qint64 BlackMs = 0;
};

class TMover : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TMover() override = default;

    // Gets ready for a game: starts a program, loads the book. Ready or Failed follows.
    virtual void Prepare() = 0;
    // Chooses a move for the position of request; Moved or Failed follows, on the thread
    // the mover lives on.
    virtual void Go(const TMoveRequest& request) = 0;
    // Ends whatever runs: a search is cut short and nothing more is emitted; a program is
    // told "stop" and "quit", then killed. Returns once nothing of it is left running.
    virtual void Stop() = 0;
    // The score of the last move chosen, from the mover's side, in the built-in engine's
    // scale (a pawn is 100; a mate found scores near 10000).
    virtual int Score() const = 0;

signals:
    void Ready();
    // Board squares 1 = a8 .. 64 = h1; promotion 'q', 'r', 'b', 'n', or 0 for the board's own.
    void Moved(int from, int to, char promotion);
    // The mover cannot go on: message says what happened, in Russian. illegalMove: it
    // answered a move the rules refuse.
    void Failed(const QString& message, bool illegalMove);
};
