#pragma once
// Answers modal windows in tests: once the next modal window is up, the answer runs on it
// (clicks a button, closes it). A window that never comes up leaves the answer unused.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Runs answer on the active modal window as soon as there is one, polling every 5 ms for
// at most tries polls.
inline void WhenModal(std::function<void(QWidget* modal)> answer, int tries = 2000) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto left = std::make_shared<int>(tries);
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer), left] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (--*left <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Finds a child by its object name, for a modal window whose class the answer does not know.
template <typename T> T* Child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}
