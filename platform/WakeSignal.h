#pragma once
// Wakes the user-interface thread from another thread: Raise() may be called from any
// thread, the handler runs on the thread that created the signal, from its event loop.
// On Linux an eventfd watched by a socket notifier; the data itself is handed over under
// the caller's own mutex.

#include <QObject>
#include <functional>

class QSocketNotifier;

class TWakeSignal : public QObject {
public:
    explicit TWakeSignal(std::function<void()> onWake, QObject* parent = nullptr);
    ~TWakeSignal() override;
    void Raise();

private:
    void Drain();

    int FFd = -1;
    QSocketNotifier* FNotifier = nullptr;
    std::function<void()> FOnWake;
};
