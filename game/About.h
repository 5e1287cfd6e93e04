#pragma once
// TFormAbout: the program's name and version between two pictures, on the olive panel of
// its message windows, with an "Ok" button.

#include <QDialog>

class QLabel;
class TBitBtnWithColor;

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    // Centred on its parent (the main window) each time it is shown.
    explicit TFormAbout(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1; // "Борвиды"
    QLabel* Label2; // "Версия 1.1"
    TBitBtnWithColor* BtnColor1;

protected:
    void showEvent(QShowEvent* event) override;
};
