#pragma once
// TBitBtnWithColor: a push button that paints itself, so that the buttons of the coloured
// message, question, promotion and about windows match their panels: a raised face filled
// with Color, an optional glyph from a strip of cells, and the caption. Apart from the face
// it behaves like a bitmap button: default and cancel buttons, a modal result that closes
// a modal dialog, and predefined kinds with their own glyph, caption and result.

#include "widgets/ButtonGlyph.h"

#include <QPushButton>
#include <functional>

class QShortcut;

enum TBitBtnWithColorKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Stored only; the drawing is the same for every style.
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

// Modal results: what QDialog::exec returns when a button with that result closes it.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;

// Where the glyph and the caption go inside the face rectangle.
struct TButtonLayoutResult {
    QPoint GlyphPos;
    QRect TextBounds;
};

// glyphSize is empty without a glyph, textSize empty without a caption. margin −1 centres
// the pair; spacing −1 spreads glyph and caption evenly.
TButtonLayoutResult CalcButtonLayout(const QRect& client, QSize glyphSize, QSize textSize,
                                     TButtonLayout layout, int margin, int spacing);

class TBitBtnWithColor : public QPushButton {
    Q_OBJECT

public:
    explicit TBitBtnWithColor(QWidget* parent = nullptr);
    ~TBitBtnWithColor() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

    // The default button of its dialog (Enter clicks it).
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // The cancel button of its window (Escape clicks it).
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value);
    // Closes the modal dialog the button stands on with this result when clicked (0: no).
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value);

    QColor Color() const { return FColor; }
    void SetColor(const QColor& color);
    QImage Glyph() const { return FGlyph.Glyph(); }
    void SetGlyph(const QImage& glyph);
    int NumGlyphs() const { return FGlyph.NumGlyphs(); }
    void SetNumGlyphs(int value);
    // bkCustom as soon as Default, Cancel or ModalResult differ from the kind's or a glyph
    // of the caller's own has been assigned.
    TBitBtnWithColorKind Kind() const;
    void SetKind(TBitBtnWithColorKind kind);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return FMargin; }
    void SetMargin(int value); // values below −1 are refused
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    TButtonStyle Style() const { return FStyle; }
    void SetStyle(TButtonStyle style) { FStyle = style; }

    // Whether a window layout would have to store the caption: only when it is not the
    // caption of the button's kind.
    bool IsCaptionStored() const;
    // The button is the focused button of its window, or its default button while the
    // focus is on something that is not a push button.
    bool IsFocused() const;
    // The glyph and its built images.
    TButtonGlyph& ButtonGlyph() { return FGlyph; }

    static QString KindCaption(TBitBtnWithColorKind kind);
    // The glyph of a kind, loaded once on first use; null for bkCustom.
    static QImage KindGlyph(TBitBtnWithColorKind kind);

    // A help button looks for the first of itself and its parents with a non-zero integer
    // property of this name and hands it to OnHelpContext, which shows the help.
    static constexpr const char* HelpContextProperty = "HelpContext";
    static inline std::function<void(int context)> OnHelpContext;

    std::function<void(QObject* Sender)> OnEnter;
    std::function<void(QObject* Sender)> OnExit;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Click();
    QSize CaptionSize() const;

    QColor FColor;
    TButtonGlyph FGlyph;
    TBitBtnWithColorKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TButtonStyle FStyle = bsAutoDetect;
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = mrNone;
    bool FModifiedGlyph = false;
    QShortcut* FCancelShortcut = nullptr;
    QMetaObject::Connection FFocusConnection;
};
