/*
 * A fixed-size modal dialog for the minutes per game and the full first-move analysis switch. The
 * constructor places every widget by absolute geometry. Ok ends the dialog with result 1 and
 * Cancel with result 2, and MinutesPerGame reads the spin edit's text whenever it is asked.
 */
#include "game/Setting.h"

#include "game/FormLook.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

TFormSetting::TFormSetting(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormSetting"));
    setWindowTitle(QStringLiteral("Параметры"));
    setFont(FormFont());
    setFixedSize(210, 112);

    Label1 = new QLabel(QStringLiteral("Минут на партию:"), this);
    Label1->setGeometry(10, 14, 112, 22);
    SpinEdit1 = new TSpinEdit(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(MinTimeControl, MaxTimeControl);
    SpinEdit1->setValue(DefaultTimeControl);
    SpinEdit1->setGeometry(130, 13, 68, 22);
    Label1->setBuddy(SpinEdit1);

    CheckNoTruncate = new QCheckBox(QStringLiteral("Полный анализ первого хода"), this);
    CheckNoTruncate->setObjectName(QStringLiteral("CheckNoTruncate"));
    CheckNoTruncate->setGeometry(8, 44, 198, 20);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(22, 76, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(113, 76, 75, 25);
    // interpretText commits a half-typed number to the spin box before the dialog closes, so a
    // caller that reads the value after exec gets what was typed rather than the last committed
    // value.
    connect(Button1, &QPushButton::clicked, this, [this] {
        SpinEdit1->interpretText();
        done(1);
    });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

int TFormSetting::MinutesPerGame() const {
    return SpinEdit1->ValueOf(SpinEdit1->text());
}

void TFormSetting::showEvent(QShowEvent* event) {
    // Centring on every show, rather than once in the constructor, follows the parent if it has
    // moved. Focusing the spin edit and selecting its text lets the user type a new number
    // straight over the old one.
    CentreOver(this, parentWidget());
    SpinEdit1->setFocus();
    SpinEdit1->selectAll();
    QDialog::showEvent(event);
}
