/*
 * Turns Raise calls from any thread into Drain calls on the creating thread. Raise adds one to an
 * eventfd counter, the notifier sees the descriptor readable, and Drain's read resets the counter
 * to zero, so several raises before the loop runs give one handler call.
 */
#include "platform/WakeSignal.h"

#include <QSocketNotifier>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

TWakeSignal::TWakeSignal(std::function<void()> onWake, QObject* parent)
    : QObject(parent), FOnWake(std::move(onWake)) {
    FFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // When eventfd fails, no notifier exists, Raise does nothing and the handler never runs.
    if (FFd >= 0) {
        FNotifier = new QSocketNotifier(FFd, QSocketNotifier::Read, this);
        connect(FNotifier, &QSocketNotifier::activated, this, &TWakeSignal::Drain);
    }
}

TWakeSignal::~TWakeSignal() {
    delete FNotifier;
    if (FFd >= 0)
        close(FFd);
}

void TWakeSignal::Raise() {
    if (FFd < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(FFd, &one, sizeof one);
}

void TWakeSignal::Drain() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = read(FFd, &count, sizeof count);
    if (FOnWake)
        FOnWake();
}
