/*
 * Turns typed text into a value clamped into the range, while letting out-of-range digits stand
 * during typing. validate only rejects text that is not an optionally signed run of digits, and
 * fixup and valueFromText both read text through ValueOf.
 */
#include "widgets/SpinEdit.h"

#include <QRegularExpression>
#include <algorithm>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

TSpinEdit::TSpinEdit(int minimum, int maximum, int value, QWidget* parent) : TSpinEdit(parent) {
    setRange(minimum, maximum);
    setValue(value);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

int TSpinEdit::ValueOf(const QString& text) const {
    QString number = text;
    number.remove(prefix());
    number.remove(suffix());
    bool ok = false;
    // Parsed as 64-bit so ten digits that overflow int still clamp: with maximum 100, "9999999999"
    // reads as 100.
    const qlonglong value = number.trimmed().toLongLong(&ok);
    // Empty or non-numeric text reads as the minimum.
    if (!ok)
        return minimum();
    return int(std::clamp<qlonglong>(value, minimum(), maximum()));
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    // Digits (with a sign) may be typed freely; the range is applied afterwards.
    static const QRegularExpression digits(QStringLiteral("^\\s*[-+]?\\d{0,10}\\s*$"));
    if (!digits.match(input).hasMatch())
        return QValidator::Invalid;
    bool ok = false;
    // toInt fails on a lone sign or on int overflow, which leaves the text Intermediate rather
    // than Invalid.
    const int value = input.trimmed().toInt(&ok);
    if (ok && value >= minimum() && value <= maximum())
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const {
    // Replaces the text with the clamped number, so "0" in the range 1 to 50 becomes "1".
    input = QString::number(ValueOf(input));
}

int TSpinEdit::valueFromText(const QString& text) const {
    return ValueOf(text);
}
