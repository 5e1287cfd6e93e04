#pragma once
// The built-in engine as one side of a game without the windows: an engine of its own, which
// thinks on a thread of its own on a copy of the position, so that games played at the same
// time share nothing.

#include "engine/BoardView.h"
#include "engine/Engine.h"
#include "match/Mover.h"

#include <memory>
#include <thread>

class TEngineMover : public TMover {
    Q_OBJECT
public:
    // bookPath: the opening book of the data folder; a missing book means no book moves.
    explicit TEngineMover(QString bookPath, QObject* parent = nullptr);
    ~TEngineMover() override;

    void Prepare() override;
    void Go(const TMoveRequest& request) override;
    void Stop() override;
    int Score() const override;

    // The engine's last search, for whoever shows it.
    const TEngine& Engine() const { return *FEngine; }

private:
    void Finish(unsigned generation);
    void Join();

    QString FBookPath;
    std::unique_ptr<TEngine> FEngine;
    TEnginePosition FPosition; // the copy the worker reads
    std::thread FWorker;
    unsigned FGeneration = 0; // a think whose answer comes after a Stop is dropped
    bool FStopped = false;
};
