#pragma once
// TFormSetting: the game settings, the minutes each side has for a game and whether the
// computer analyses every first move in full.

#include <QDialog>
#include <QSpinBox>

class QCheckBox;
class QLabel;
class QPushButton;

// A spin edit for whole numbers whose typed value is brought into its range when the edit
// loses the focus (or Enter is pressed), where a plain spin box would throw it away; text
// that is no number counts as the minimum.
class TSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The value of the text as it stands, brought into the range.
    int ValueOf(const QString& text) const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;
};

class TFormSetting : public QDialog {
    Q_OBJECT

public:
    // Centred on its parent (the main window) each time it is shown.
    explicit TFormSetting(QWidget* parent = nullptr);

    // The spin edit's value with anything still being typed taken into account.
    int MinutesPerGame() const;

    QLabel* Label1;             // "Минут на партию:"
    TSpinEdit* SpinEdit1;       // 5..599
    QCheckBox* CheckNoTruncate; // "Полный анализ первого хода"
    QPushButton* Button1;       // "Ok", modal result 1
    QPushButton* Button2;       // "Отмена", modal result 2

protected:
    void showEvent(QShowEvent* event) override;
};
