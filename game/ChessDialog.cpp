/*
 * Builds the program's yes/no question window, with "Ok" and "Отмена" side by side in the bottom
 * bar of the shared message panels. The first window constructed records itself as the instance,
 * and its destructor clears that record. AskChessQuestion reuses that instance whenever one
 * exists. Execute sets the question's text, centres the window over its parent and runs it
 * modally. Only a result equal to mrOk counts as a yes.
 */
#include "game/ChessDialog.h"

#include "game/FormLook.h"
#include "widgets/ButtonWithColor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

TFormChessDialog* TheQuestionWindow = nullptr;

} // namespace

TFormChessDialog::TFormChessDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    // Only the first window registers. A later one, such as the temporary window in
    // AskChessQuestion, leaves the registered window in place.
    if (TheQuestionWindow == nullptr) {
        TheQuestionWindow = this;
    }
    setObjectName(QStringLiteral("FormChessDialog"));
    setWindowTitle(QStringLiteral("Chess Dialog"));
    setFont(FormFont());
    setFixedSize(264, 78);

    const QColor panelColor = ColorFromBgr(PanelColorBgr);
    const TMessagePanels panels = BuildMessagePanels(this, QStringLiteral("Chess dialog"));
    Panel1 = panels.Panel1;
    Panel2 = panels.Panel2;
    Panel3 = panels.Panel3;

    BtnColor1 = new TBitBtnWithColor(Panel3);
    BtnColor1->setObjectName(QStringLiteral("BtnColor1"));
    BtnColor1->SetKind(bkOK);
    BtnColor1->SetCaption(QStringLiteral("Ok"));
    BitBtnWithColor1 = new TBitBtnWithColor(Panel3);
    BitBtnWithColor1->setObjectName(QStringLiteral("BitBtnWithColor1"));
    BitBtnWithColor1->SetKind(bkCancel);
    BitBtnWithColor1->SetCaption(QStringLiteral("Отмена"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    for (TBitBtnWithColor* button : {BtnColor1, BitBtnWithColor1}) {
        button->SetColor(panelColor);
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    // The casts take for granted that BuildMessagePanels gave Panel3 and Panel1 vertical layouts.
    auto* bar = static_cast<QVBoxLayout*>(Panel3->layout());
    bar->setContentsMargins(0, 0, 0, 3);
    bar->addLayout(buttons);

    auto* column = static_cast<QVBoxLayout*>(Panel1->layout());
    // Stretch 1 gives the question all the height left above the button bar.
    column->addWidget(Panel2, 1);
    column->addWidget(Panel3);
}

TFormChessDialog::~TFormChessDialog() {
    // The pointer is cleared only when it points at this window, so destroying some other window
    // keeps the registered one.
    if (TheQuestionWindow == this) {
        TheQuestionWindow = nullptr;
    }
}

TFormChessDialog* TFormChessDialog::Instance() {
    return TheQuestionWindow;
}

bool TFormChessDialog::Execute(const QString& text) {
    Panel2->SetCaption(text);
    CentreOver(this, parentWidget());
    // Closing the window in any other way, Escape included, gives false.
    return exec() == mrOk;
}

void TFormChessDialog::showEvent(QShowEvent* event) {
    // Focus goes back to "Ok" at every showing, even after the previous question ended with
    // "Отмена".
    BtnColor1->setFocus();
    QDialog::showEvent(event);
}

bool AskChessQuestion(const QString& text) {
    if (TFormChessDialog* window = TFormChessDialog::Instance()) {
        return window->Execute(text);
    }
    // Only before the program's own window exists (in tests, for instance).
    TFormChessDialog window(QApplication::activeWindow());
    return window.Execute(text);
}
