#pragma once
// What the program's small windows share: their colours, their font, centring one window
// over another, and the caption panel with a bevelled edge.

#include <QFrame>
#include <QString>

class QLabel;

// A colour written as the number 0x00BBGGRR (blue in the high byte), as the windows' colours
// are given.
QColor ColorFromBgr(int bgr);

// The olive-grey of the message, question, promotion and about windows and of the clocks.
inline constexpr int PanelColorBgr = 8429728;
// The light yellow of the clock text and of the board's light squares.
inline constexpr int LightColorBgr = 8454143;

// The windows' ordinary font: the system's sans-serif at the size of a classic dialog.
QFont FormFont();

// Puts window at left = over's left + (over's width − window's width) / 2 and likewise for
// the top, both divisions rounded toward zero. Without over, centres it on its screen.
void CentreOver(QWidget* window, const QWidget* over);

// Rich text for a caption whose "&" marks the letter after it (shown underlined); "&&" is a
// plain "&". Everything else is shown as it is.
QString MnemonicToHtml(const QString& caption);

enum class TBevel { None, Raised, Lowered };

// A flat coloured area with a bevelled edge and a centred caption (which wraps when it is
// longer than a line; "&" underlines the letter after it).
class TPanel : public QFrame {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    void SetColor(const QColor& color);
    void SetBevel(TBevel outer, int width = 1);
    int BevelWidth() const { return FBevel == TBevel::None ? 0 : FBevelWidth; }
    QLabel* CaptionLabel() const { return FLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateMargins();

    QString FCaption;
    QLabel* FLabel;
    TBevel FBevel = TBevel::Raised;
    int FBevelWidth = 1;
};

// The body shared by the message and question windows: an outer panel with a 2-pixel bevel
// filling the window, the text panel with its first caption above, and the 33-pixel button
// bar below, both in the program's olive.
struct TMessagePanels {
    TPanel* Panel1; // the outer bevelled panel
    TPanel* Panel2; // the text
    TPanel* Panel3; // the button bar
};
TMessagePanels BuildMessagePanels(QWidget* window, const QString& caption);
