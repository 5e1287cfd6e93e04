#include "players/Password.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// The prompt measures 148 × 96 with its frame; what is left inside a usual title bar
// and border.
constexpr int ClientWidth = 140;
constexpr int ClientHeight = 66;

} // namespace

TFormPassword::TFormPassword(QWidget* parent) : QDialog(parent) {
    setWindowTitle(u"Пароль"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font(u"Sans Serif"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(ClientWidth, ClientHeight);

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(8, 8, ClientWidth - 16, 21);
    Edit1->setEchoMode(QLineEdit::Password);
    // Every character shows as "*", whatever the style would use.
    Edit1->setStyleSheet(u"lineedit-password-character: 42"_s);

    Button1 = new QPushButton(u"Ok"_s, this);
    Button1->setGeometry((ClientWidth - 75) / 2, 36, 75, 25);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormPassword::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        Edit1->clear();
        Edit1->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}
