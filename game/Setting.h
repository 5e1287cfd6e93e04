#pragma once
// TFormSetting: the game settings, the minutes each side has for a game and whether the
// computer analyses every first move in full.

#include "widgets/SpinEdit.h"

#include <QDialog>
#include <QSpinBox>

class QCheckBox;
class QLabel;
class QPushButton;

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
