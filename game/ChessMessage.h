#pragma once
// TFormChessMessage: the program's own message window, a borderless olive panel with the
// text and, for a message that waits, an "Ok" button. A message given a time closes itself
// after that many milliseconds and shows no button.

#include <QDialog>

class QTimer;
class TBitBtnWithColor;
class TPanel;

class TFormChessMessage : public QDialog {
    Q_OBJECT

public:
    // The window is centred over its parent (the main window) each time it is shown.
    explicit TFormChessMessage(QWidget* parent = nullptr);
    ~TFormChessMessage() override;

    // Shows text modally and returns when the window has closed: after "Ok" when ms is 0
    // (or less), by itself after ms milliseconds otherwise.
    void Execute(const QString& text, int ms);

    // The program's message window: the first one made and not yet destroyed.
    static TFormChessMessage* Instance();

    TPanel* Panel1;              // the outer bevelled panel
    TPanel* Panel2;              // the text
    TPanel* Panel3;              // the button bar, shown only for a message that waits
    TBitBtnWithColor* BtnColor1; // "Ok"
    QTimer* Timer1;              // closes the window; its interval is the time given

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Timer1Timer();
};

// Shows text in the program's message window, centred over the main window, and returns
// when it closes; ms 0 waits for "Ok", a positive ms closes it after that time.
void ShowChessMessage(const QString& text, int ms);
