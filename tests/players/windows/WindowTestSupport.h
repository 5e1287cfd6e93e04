#pragma once
// Helpers for driving the player windows as a user would: answering the modal windows they
// open, pictures drawn in the test and a folder of their own for the player files.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Failures show texts as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

// Runs answer on the first modal window that matches, once it is the active modal widget.
// The answer runs inside that window's own event loop, so it may click, type and close it.
// A window that does not turn up within ten seconds fails the test instead of leaving it
// hanging.
inline void AnswerModalWhen(std::function<bool(QWidget* modal)> match,
                            std::function<void(QWidget* modal)> answer) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, match, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && match(modal)) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
            return;
        }
        if (clock->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window opened";
        }
    });
    timer->start();
}

// The next modal window that opens in place of the current one.
inline void AnswerNextModal(std::function<void(QWidget* modal)> answer) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    AnswerModalWhen([before](QWidget* modal) { return modal != before; }, std::move(answer));
}

// That very window, when it comes up as a modal window.
inline void AnswerModal(QWidget* window, std::function<void(QWidget* modal)> answer) {
    AnswerModalWhen([window](QWidget* modal) { return modal == window; }, std::move(answer));
}

// Answers the next message box with the given button and hands over what it said.
struct TMessageSeen {
    QString Text;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    bool Shown = false;
};

inline std::shared_ptr<TMessageSeen> AnswerNextMessage(QMessageBox::StandardButton button) {
    auto seen = std::make_shared<TMessageSeen>();
    QPointer<QWidget> before = QApplication::activeModalWidget();
    AnswerModalWhen(
        [before](QWidget* modal) { return modal != before && qobject_cast<QMessageBox*>(modal); },
        [seen, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            seen->Text = box->text();
            seen->Caption = box->windowTitle();
            seen->Icon = box->icon();
            seen->Shown = true;
            if (QAbstractButton* b = box->button(button)) {
                b->click();
            } else {
                box->close();
            }
        });
    return seen;
}

// Types text into widget key by key, as a keyboard with any layout would (QTest's own
// typing knows only Latin letters).
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A portrait of 300 × 400 on a background of its own colour, so that a photograph can be
// told from every other by the colour of its corner.
inline QImage MakePortrait(const QColor& background, const QString& letter) {
    QImage image(300, 400, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 170));
    p.drawEllipse(QRect(95, 90, 110, 140));
    p.setBrush(background.darker(170));
    p.drawRoundedRect(QRect(60, 250, 180, 170), 60, 60);
    p.setBrush(QColor(60, 40, 30));
    p.drawChord(QRect(92, 78, 116, 90), 0, 180 * 16);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(60);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(60, 280, 180, 100), Qt::AlignCenter, letter);
    return image;
}

// Whether two colours differ by no more than tolerance in each channel (JPEG shifts them).
inline bool Near(QRgb a, QRgb b, int tolerance = 16) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
