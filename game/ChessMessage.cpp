/*
 * Builds the program's message window with one "Ok" button and a QTimer. Execute stores the
 * display time as the timer's interval and then runs the window modally. showEvent reads that
 * interval back: 0 keeps the button bar and waits for "Ok", while anything else hides the bar and
 * starts the timer. The timeout closes the window, and done stops the timer whichever way the
 * window ends. As with the question window, the first instance registers itself for
 * ShowChessMessage to reuse.
 */
#include "game/ChessMessage.h"

#include "game/FormLook.h"
#include "widgets/ButtonWithColor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TFormChessMessage* TheMessageWindow = nullptr;

} // namespace

TFormChessMessage::TFormChessMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    if (TheMessageWindow == nullptr) {
        TheMessageWindow = this;
    }
    setObjectName(QStringLiteral("FormChessMessage"));
    setWindowTitle(QStringLiteral("Chess Message"));
    setFont(FormFont());
    setFixedSize(264, 78);

    const QColor panelColor = ColorFromBgr(PanelColorBgr);
    const TMessagePanels panels = BuildMessagePanels(this, QStringLiteral("Chess message"));
    Panel1 = panels.Panel1;
    Panel2 = panels.Panel2;
    Panel3 = panels.Panel3;
    BtnColor1 = new TBitBtnWithColor(Panel3);
    BtnColor1->setObjectName(QStringLiteral("BtnColor1"));
    BtnColor1->SetKind(bkOK);
    BtnColor1->SetCaption(QStringLiteral("Ok"));
    BtnColor1->SetColor(panelColor);
    BtnColor1->setFixedSize(75, 25);
    auto* bar = static_cast<QVBoxLayout*>(Panel3->layout());
    bar->setContentsMargins(0, 0, 0, 3);
    bar->addWidget(BtnColor1, 0, Qt::AlignCenter);

    auto* column = static_cast<QVBoxLayout*>(Panel1->layout());
    column->addWidget(Panel2, 1);
    column->addWidget(Panel3);

    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &TFormChessMessage::Timer1Timer);
}

TFormChessMessage::~TFormChessMessage() {
    if (TheMessageWindow == this) {
        TheMessageWindow = nullptr;
    }
}

TFormChessMessage* TFormChessMessage::Instance() {
    return TheMessageWindow;
}

void TFormChessMessage::Execute(const QString& text, int ms) {
    Panel2->SetCaption(text);
    // A negative ms is clamped to 0 and so waits for "Ok". The interval must be set here, before
    // exec shows the window, because showEvent decides from it.
    Timer1->setInterval(std::max(ms, 0));
    CentreOver(this, parentWidget());
    exec();
}

void TFormChessMessage::showEvent(QShowEvent* event) {
    // Without a time the message waits for "Ok"; with one it needs no button.
    const bool waits = Timer1->interval() == 0;
    Panel3->setVisible(waits);
    if (waits) {
        BtnColor1->setFocus();
    } else {
        // Starting the timer at show makes the time count from when the text appears, not from
        // when Execute was called.
        Timer1->start();
    }
    QDialog::showEvent(event);
}

void TFormChessMessage::Timer1Timer() {
    // Closing the modal dialog rejects it, which ends exec in Execute through done.
    close();
}

void TFormChessMessage::done(int result) {
    // A QTimer repeats unless stopped. Left running, it could close the window again during a
    // later message shown in the same reused window.
    Timer1->stop();
    QDialog::done(result);
}

void ShowChessMessage(const QString& text, int ms) {
    if (TFormChessMessage* window = TFormChessMessage::Instance()) {
        window->Execute(text, ms);
        return;
    }
    // Only before the program's own window exists (in tests, for instance).
    TFormChessMessage window(QApplication::activeWindow());
    window.Execute(text, ms);
}
