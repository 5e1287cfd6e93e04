#pragma once
// Answers every modal window that comes up, for as long as it lives, and keeps what each
// said: the button whose text (without its "&") is the one asked for, else "OK" of a
// standard message box. A message that closes by itself has no button and is left alone.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace MainWindowTesting {

class TModalAnswerer {
public:
    explicit TModalAnswerer(QString button) : Button(std::move(button)) {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Answer(); });
        Timer.start();
    }
    QString Button;
    QStringList Seen; // the texts of the windows answered
    // Called with each window's text before it is answered (for a look at the program's
    // state while the window waits).
    std::function<void(const QString& text)> OnWindow;

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == Busy)
            return;
        QString text;
        for (QLabel* l : modal->findChildren<QLabel*>())
            text += l->text();
        const QList<QAbstractButton*> buttons = modal->findChildren<QAbstractButton*>();
        for (const QString& wanted : {Button, QStringLiteral("OK")}) {
            for (QAbstractButton* b : buttons) {
                if (b->isVisible() &&
                    b->text().remove(u'&').compare(wanted, Qt::CaseInsensitive) == 0) {
                    Seen << text;
                    if (OnWindow)
                        OnWindow(text);
                    Busy = modal;
                    b->click();
                    Busy = nullptr;
                    return;
                }
            }
        }
    }
    QWidget* Busy = nullptr;
    QTimer Timer;
};

} // namespace MainWindowTesting
