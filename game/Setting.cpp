#include "game/Setting.h"

#include "game/FormLook.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TSpinEdit::ValueOf(const QString& text) const {
    QString number = text;
    number.remove(prefix());
    number.remove(suffix());
    bool ok = false;
    const qlonglong value = number.trimmed().toLongLong(&ok);
    if (!ok) {
        return minimum();
    }
    return int(std::clamp<qlonglong>(value, minimum(), maximum()));
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    // Digits (with a sign) may be typed freely; the range is applied afterwards.
    static const QRegularExpression digits(QStringLiteral("^\\s*[-+]?\\d{0,9}\\s*$"));
    if (!digits.match(input).hasMatch()) {
        return QValidator::Invalid;
    }
    bool ok = false;
    const int value = input.trimmed().toInt(&ok);
    if (ok && value >= minimum() && value <= maximum()) {
        return QValidator::Acceptable;
    }
    return QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const {
    input = QString::number(ValueOf(input));
}

int TSpinEdit::valueFromText(const QString& text) const {
    return ValueOf(text);
}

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
    CentreOver(this, parentWidget());
    SpinEdit1->setFocus();
    SpinEdit1->selectAll();
    QDialog::showEvent(event);
}
