#include "match/ProgramSide.h"

TProgramSide::TProgramSide(TProgramSettings settings, QString playerName, QObject* parent)
    : TMover(parent), FSettings(std::move(settings)), FPlayerName(std::move(playerName)) {
    connect(&FMover, &TProgramMover::Ready, this, &TMover::Ready);
    connect(&FMover, &TProgramMover::Moved, this, &TMover::Moved);
    connect(&FMover, qOverload<const QString&, bool>(&TProgramMover::Failed), this,
            &TMover::Failed);
}

void TProgramSide::Prepare() {
    // Ready comes once the program has answered its handshake and set up the new game, so
    // that its start-up is not charged to its clock; a program that cannot start fails.
    FMover.Start(FSettings, FPlayerName);
}

void TProgramSide::Go(const TMoveRequest& request) {
    if (!FStopped && request.Board)
        FMover.Think(*request.Board, request.WhiteMs, request.BlackMs);
}

void TProgramSide::Stop() {
    if (FStopped)
        return;
    FStopped = true;
    FMover.disconnect(this);
    FMover.Quit();
}
