#pragma once
// TFormChessDialog: the program's own yes/no question, in the look of its message window:
// the question on an olive panel and the buttons "Ok" and "Отмена".

#include <QDialog>

class TBitBtnWithColor;
class TPanel;

class TFormChessDialog : public QDialog {
    Q_OBJECT

public:
    // The window is centred over its parent (the main window) each time it is shown.
    explicit TFormChessDialog(QWidget* parent = nullptr);
    ~TFormChessDialog() override;

    // Asks text modally; true only when the window closed with "Ok".
    bool Execute(const QString& text);

    // The program's question window: the first one made and not yet destroyed.
    static TFormChessDialog* Instance();

    TPanel* Panel1;                     // the outer bevelled panel
    TPanel* Panel2;                     // the question
    TPanel* Panel3;                     // the button bar
    TBitBtnWithColor* BtnColor1;        // "Ok", modal result 1
    TBitBtnWithColor* BitBtnWithColor1; // "Отмена", modal result 2

protected:
    void showEvent(QShowEvent* event) override;
};

// Asks text in the program's question window, centred over the main window; true on "Ok",
// false on "Отмена" or any other way of closing it.
bool AskChessQuestion(const QString& text);
