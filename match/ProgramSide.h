#pragma once
// An outside program player as one side of a game without the windows: the program mover
// the main window uses, behind the game's mover interface.

#include "match/Mover.h"
#include "match/ProgramMover.h"

class TProgramSide : public TMover {
    Q_OBJECT
public:
    TProgramSide(TProgramSettings settings, QString playerName, QObject* parent = nullptr);

    // The program starts; a move may be asked for at once and is sent once it is ready.
    void Prepare() override;
    void Go(const TMoveRequest& request) override;
    // "stop" and "quit" now; the kill, if it comes to that, when the side is destroyed.
    void Stop() override;
    int Score() const override { return FMover.Score(); }

    qint64 ProcessId() const { return FMover.ProcessId(); }

private:
    TProgramSettings FSettings;
    QString FPlayerName;
    TProgramMover FMover;
    bool FStopped = false;
};
