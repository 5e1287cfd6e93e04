#include "match/ProgramSide.h"

TProgramSide::TProgramSide(TProgramSettings settings, QString playerName, QObject* parent)
    : TMover(parent), FSettings(std::move(settings)), FPlayerName(std::move(playerName)) {
    connect(&FMover, &TProgramMover::Moved, this, &TMover::Moved);
    connect(&FMover, qOverload<const QString&, bool>(&TProgramMover::Failed), this,
            &TMover::Failed);
}

void TProgramSide::Prepare() {
    FMover.Start(FSettings, FPlayerName);
    QMetaObject::invokeMethod(
        this, [this] { emit Ready(); }, Qt::QueuedConnection);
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
