#pragma once
// A spin edit for whole numbers that reads its value from the text as typed: a number
// outside the range reads as the nearest bound and text that is no number as the minimum.
// A typed value is brought into the range when the edit loses the focus (or Enter is
// pressed), where a plain spin box would throw it away.

#include <QSpinBox>

class TSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);
    TSpinEdit(int minimum, int maximum, int value, QWidget* parent);

    // The value of the text as it stands, brought into the range.
    int Value() const { return ValueOf(cleanText()); }
    int ValueOf(const QString& text) const;
    // Puts value into the range first.
    void SetValue(int value) { setValue(value); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;
};
