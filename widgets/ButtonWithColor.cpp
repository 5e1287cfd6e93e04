/*
 * Implements the self-painting coloured bitmap button and the geometry helper that places its
 * glyph and caption. The Kinds table gives each predefined kind its glyph name, modal result and
 * default and cancel flags. SetKind copies these in, and Kind compares the current settings back
 * against the table, reporting bkCustom once any of them differs. A click runs Click first, which
 * handles the help and close kinds and otherwise ends a modal dialog with the modal result.
 * paintEvent draws the focus frame, raised edge and face by hand, then takes the state image from
 * the TButtonGlyph, built on the current colours, and places it with CalcButtonLayout.
 */
#include "widgets/ButtonWithColor.h"

#include "resources/BuiltInImages.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <array>

namespace {

// One row per kind: the built-in glyph's name, the result it sets, and whether it starts as the
// default or cancel button.
struct TKindInfo {
    const char* GlyphName;
    int ModalResult;
    bool Default;
    bool Cancel;
};

// Indexed by TBitBtnWithColorKind, so the rows must keep the enum's order; the bkCustom row has no
// glyph.
const std::array<TKindInfo, 11> Kinds = {{
    {nullptr, mrNone, false, false},       // bkCustom
    {"BBCOK", mrOk, true, false},          // bkOK
    {"BBCCANCEL", mrCancel, false, true},  // bkCancel
    {"BBCHELP", mrNone, false, false},     // bkHelp
    {"BBCYES", mrYes, true, false},        // bkYes
    {"BBCNO", mrNo, false, true},          // bkNo
    {"BBCCLOSE", mrNone, false, false},    // bkClose
    {"BBCABORT", mrAbort, false, false},   // bkAbort
    {"BBCRETRY", mrRetry, false, false},   // bkRetry
    {"BBCIGNORE", mrIgnore, false, false}, // bkIgnore
    {"BBCALL", mrAll, false, false},       // bkAll
}};

// Colour of a disabled caption, drawn over a white copy shifted by one pixel.
const QColor CaptionGrey(128, 128, 128);

// A one-pixel frame on the inside of r.
void FrameRect(QPainter& p, const QRect& r, const QColor& color) {
    if (r.isEmpty()) {
        return;
    }
    // Four one-pixel strips; bottom() and right() are the last row and column inside r.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

// Two bevelled pixel rings: light above and left, dark below and right.
void RaisedEdge(QPainter& p, const QRect& r, const QPalette& palette) {
    auto ring = [&p](const QRect& q, const QColor& topLeft, const QColor& bottomRight) {
        if (q.isEmpty()) {
            return;
        }
        // The top and left strips stop one pixel short, so the bottom-right colour owns both far
        // corners.
        p.fillRect(QRect(q.left(), q.top(), q.width() - 1, 1), topLeft);
        p.fillRect(QRect(q.left(), q.top(), 1, q.height() - 1), topLeft);
        p.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), bottomRight);
        p.fillRect(QRect(q.right(), q.top(), 1, q.height()), bottomRight);
    };
    ring(r, palette.color(QPalette::Midlight), palette.color(QPalette::Shadow));
    // The inner ring sits one pixel in, making a two-pixel bevel that paintEvent steps over with
    // adjust(2, 2, -2, -2).
    ring(r.adjusted(1, 1, -1, -1), palette.color(QPalette::Light), palette.color(QPalette::Dark));
}

// The dotted focus rectangle, every other pixel.
void FocusRect(QPainter& p, const QRect& r, const QColor& color) {
    if (r.width() < 2 || r.height() < 2) {
        return;
    }
    p.setPen(color);
    // Stepping by 2 from the corner gives the alternating dots.
    for (int x = r.left(); x <= r.right(); x += 2) {
        p.drawPoint(x, r.top());
        p.drawPoint(x, r.bottom());
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        p.drawPoint(r.left(), y);
        p.drawPoint(r.right(), y);
    }
}

} // namespace

TButtonLayoutResult CalcButtonLayout(const QRect& client, QSize glyphSize, QSize textSize,
                                     TButtonLayout layout, int margin, int spacing) {
    // A size with one zero side is reset to 0×0, so a missing glyph or caption adds nothing to the
    // arithmetic below.
    if (glyphSize.isEmpty()) {
        glyphSize = QSize(0, 0);
    }
    if (textSize.isEmpty()) {
        textSize = QSize(0, 0);
    }
    // Spacing only separates two parts; with one part missing, it would push the lone part off
    // centre.
    if (glyphSize.isEmpty() || textSize.isEmpty()) {
        spacing = 0;
    }
    // Everything below is worked out along one axis and across it, then mapped back to x and y at
    // the end.
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    // Along the layout axis (C, G, T) and across it (the primed sizes).
    const int c = horizontal ? client.width() : client.height();
    const int cAcross = horizontal ? client.height() : client.width();
    const int g = horizontal ? glyphSize.width() : glyphSize.height();
    const int gAcross = horizontal ? glyphSize.height() : glyphSize.width();
    const int t = horizontal ? textSize.width() : textSize.height();
    const int tAcross = horizontal ? textSize.height() : textSize.width();

    if (margin == -1) {
        if (spacing == -1) {
            // With both values automatic, the free length splits into three equal gaps. For a
            // client 100 wide, a glyph of 16 and a text of 40, spacing = margin = 44 / 3 = 14, so
            // the glyph starts at 14 and the text at 44.
            spacing = (c - g - t) / 3;
            margin = spacing;
        } else {
            // An automatic margin centres the pair: 100 wide, glyph 16, spacing 4 and text 40 give
            // (100 - 60 + 1) / 2 = 20.
            margin = (c - (g + spacing + t) + 1) / 2;
        }
    } else if (spacing == -1) {
        // With a fixed margin, the length that remains is split between the spacing and the far
        // gap.
        spacing = (c - margin - g - t) / 2;
    }

    int glyphAlong = 0;
    int textAlong = 0;
    if (layout == blGlyphLeft || layout == blGlyphTop) {
        glyphAlong = margin;
        textAlong = glyphAlong + g + spacing;
    } else {
        // For right and bottom layouts the margin is measured from the far edge, and the text sits
        // before the glyph.
        glyphAlong = c - margin - g;
        textAlong = glyphAlong - spacing - t;
    }
    // Across the axis both parts are centred, and an odd leftover gives the extra pixel to the
    // near gap: 25 across with a 16-pixel glyph leaves 5 before and 4 after.
    const int glyphAcross = (cAcross - gAcross + 1) / 2;
    const int textAcross = (cAcross - tAcross + 1) / 2;

    TButtonLayoutResult result;
    if (horizontal) {
        result.GlyphPos = QPoint(glyphAlong, glyphAcross);
        result.TextBounds = QRect(textAlong, textAcross, t, tAcross);
    } else {
        result.GlyphPos = QPoint(glyphAcross, glyphAlong);
        result.TextBounds = QRect(textAcross, textAlong, tAcross, t);
    }
    // The positions so far are relative to client and are moved into its coordinates here.
    result.GlyphPos += client.topLeft();
    result.TextBounds.translate(client.topLeft());
    return result;
}

TBitBtnWithColor::TBitBtnWithColor(QWidget* parent)
    : QPushButton(parent), FColor(palette().color(QPalette::Button)) {
    // Connected first, so the modal result is in place before any other click handler runs.
    connect(this, &QPushButton::clicked, this, &TBitBtnWithColor::Click);
    // Escape goes through a window-wide shortcut that is enabled only while the button is the
    // cancel button.
    FCancelShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    FCancelShortcut->setContext(Qt::WindowShortcut);
    FCancelShortcut->setEnabled(false);
    connect(FCancelShortcut, &QShortcut::activated, this, [this] {
        // A hidden or disabled cancel button ignores Escape.
        if (isEnabled() && isVisible()) {
            click();
        }
    });
    // The focused flag follows the focus among the window's other buttons.
    FFocusConnection =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Any focus change into or out of this window triggers a repaint, because IsFocused
            // depends on which widget has the window's focus, not only on this button.
            if ((old != nullptr && old->window() == window()) ||
                (now != nullptr && now->window() == window())) {
                update();
            }
        });
}

// The focus moves while the widgets underneath are torn down; this button no longer
// listens by then.
TBitBtnWithColor::~TBitBtnWithColor() {
    disconnect(FFocusConnection);
}

void TBitBtnWithColor::SetCaption(const QString& caption) {
    setText(caption);
    updateGeometry();
    update();
}

void TBitBtnWithColor::SetDefault(bool value) {
    FDefault = value;
    // The flag is kept here as well, because IsFocused and Kind read FDefault.
    setDefault(value);
    update();
}

void TBitBtnWithColor::SetCancel(bool value) {
    FCancel = value;
    FCancelShortcut->setEnabled(value);
}

void TBitBtnWithColor::SetModalResult(int value) {
    FModalResult = value;
}

void TBitBtnWithColor::SetColor(const QColor& color) {
    // Only the face colour changes: the glyph images are rebuilt on it, while the glyph,
    // its cell count and the button's kind stay as they are.
    FColor = color;
    FGlyph.Invalidate();
    update();
}

void TBitBtnWithColor::SetGlyph(const QImage& glyph) {
    FGlyph.SetGlyph(glyph);
    // Marks the glyph as the caller's own, which makes Kind report bkCustom.
    FModifiedGlyph = true;
    // Only a strip whose width is a whole multiple of its height sets the cell count. For example,
    // 64×16 gives 4 cells, while 80×16 would give 5 and is read as one cell; other shapes keep the
    // previous count.
    if (!glyph.isNull() && glyph.width() % glyph.height() == 0) {
        const int cells = glyph.width() / glyph.height();
        FGlyph.SetNumGlyphs(cells < 5 ? cells : 1);
    }
    updateGeometry();
    update();
}

void TBitBtnWithColor::SetNumGlyphs(int value) {
    FGlyph.SetNumGlyphs(value);
    updateGeometry();
    update();
}

TBitBtnWithColorKind TBitBtnWithColor::Kind() const {
    if (FKind == bkCustom) {
        return bkCustom;
    }
    const TKindInfo& info = Kinds[FKind];
    // The kind is derived, not stored: any setting that has drifted from the table row reports
    // bkCustom, while FKind still remembers the last kind set.
    if (FDefault != info.Default || FCancel != info.Cancel || FModalResult != info.ModalResult ||
        FModifiedGlyph) {
        return bkCustom;
    }
    return FKind;
}

void TBitBtnWithColor::SetKind(TBitBtnWithColorKind kind) {
    // Out-of-range values are ignored, so Kinds is never indexed past its end.
    if (kind < bkCustom || kind > bkAll) {
        return;
    }
    if (kind != bkCustom) {
        const TKindInfo& info = Kinds[kind];
        SetDefault(info.Default);
        SetCancel(info.Cancel);
        SetModalResult(info.ModalResult);
        FGlyph.SetGlyph(KindGlyph(kind));
        // Built-in strips are read as two cells, up and disabled.
        FGlyph.SetNumGlyphs(2);
        setText(KindCaption(kind));
    }
    // Cleared after the setters above, so a kind just set starts unmodified; bkCustom keeps the
    // current settings as they are.
    FModifiedGlyph = false;
    FKind = kind;
    updateGeometry();
    update();
}

void TBitBtnWithColor::SetLayout(TButtonLayout layout) {
    FLayout = layout;
    updateGeometry();
    update();
}

void TBitBtnWithColor::SetMargin(int value) {
    if (value < -1) {
        return;
    }
    FMargin = value;
    update();
}

void TBitBtnWithColor::SetSpacing(int value) {
    FSpacing = value;
    updateGeometry();
    update();
}

bool TBitBtnWithColor::IsCaptionStored() const {
    const TBitBtnWithColorKind kind = Kind();
    // KindCaption gives an empty text for bkCustom, so a custom button's caption is always stored.
    return kind == bkCustom || text() != KindCaption(kind);
}

bool TBitBtnWithColor::IsFocused() const {
    const QWidget* focus = window()->focusWidget();
    if (focus == this) {
        return true;
    }
    // Another visible push button holding the focus takes the focused look from the default
    // button, while any other focused widget leaves it with the default.
    if (focus != nullptr && qobject_cast<const QPushButton*>(focus) != nullptr &&
        focus->isVisible()) {
        return false;
    }
    return FDefault;
}

QString TBitBtnWithColor::KindCaption(TBitBtnWithColorKind kind) {
    switch (kind) {
    case bkOK:
        return QStringLiteral("Ok");
    case bkCancel:
        return QStringLiteral("Отмена");
    case bkHelp:
        return QStringLiteral("&Справка");
    case bkYes:
        return QStringLiteral("&Да");
    case bkNo:
        return QStringLiteral("&Нет");
    case bkClose:
        return QStringLiteral("&Закрыть");
    case bkAbort:
        return QStringLiteral("Прервать");
    case bkRetry:
        return QStringLiteral("&Повторить");
    case bkIgnore:
        return QStringLiteral("&Пропустить");
    case bkAll:
        return QStringLiteral("&Все");
    case bkCustom:
        break;
    }
    return QString();
}

QImage TBitBtnWithColor::KindGlyph(TBitBtnWithColorKind kind) {
    // One cached image per kind for the whole process, loaded at the ratio current on first use.
    static std::array<QImage, 11> loaded;
    if (kind <= bkCustom || kind > bkAll) {
        return QImage();
    }
    QImage& glyph = loaded[kind];
    if (glyph.isNull()) {
        // Without a QGuiApplication, a ratio of 1 is used.
        const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
        glyph = BuiltInGlyph(QString::fromLatin1(Kinds[kind].GlyphName), ratio);
    }
    return glyph;
}

void TBitBtnWithColor::Click() {
    const TBitBtnWithColorKind kind = Kind();
    if (kind == bkHelp) {
        // Walks from the button up through its parents, and the nearest non-zero context wins;
        // without a handler, the click falls through to the modal-result step.
        for (const QWidget* w = this; w != nullptr; w = w->parentWidget()) {
            const int context = w->property(HelpContextProperty).toInt();
            if (context != 0) {
                if (OnHelpContext) {
                    OnHelpContext(context);
                    return;
                }
                break;
            }
        }
    } else if (kind == bkClose) {
        // A close button closes its window and skips the modal result.
        window()->close();
        return;
    }
    if (FModalResult != mrNone) {
        auto* dialog = qobject_cast<QDialog*>(window());
        // Only a modal QDialog is ended; on any other window the result has no effect.
        if (dialog != nullptr && dialog->isModal()) {
            dialog->done(FModalResult);
        }
    }
}

QSize TBitBtnWithColor::CaptionSize() const {
    if (text().isEmpty()) {
        return QSize(0, 0);
    }
    return fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}

QSize TBitBtnWithColor::sizeHint() const {
    const QSize glyph = FGlyph.GlyphSize();
    const QSize caption = CaptionSize();
    // Glyph and caption are kept at least 4 pixels apart, so a small or automatic (-1) spacing
    // still reserves room.
    const int spacing = (glyph.isEmpty() || caption.isEmpty()) ? 0 : std::max(FSpacing, 4);
    // Frame, edge and a little air around the contents.
    const int padX = 2 * 8 + 6;
    const int padY = 2 * 4 + 6;
    QSize contents;
    if (FLayout == blGlyphLeft || FLayout == blGlyphRight) {
        contents = QSize(glyph.width() + spacing + caption.width(),
                         std::max(glyph.height(), caption.height()));
    } else {
        contents = QSize(std::max(glyph.width(), caption.width()),
                         glyph.height() + spacing + caption.height());
    }
    // For example, a 16×16 glyph beside a 40×13 caption gives 60 + 22 by 16 + 14 = 82×30, which is
    // above the 75×25 minimum.
    return (contents + QSize(padX, padY)).expandedTo(QSize(75, 25));
}

void TBitBtnWithColor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect client = rect();
    const bool down = isDown();
    // Either kind of focus draws the outer frame; focusedFlag also widens the content area and
    // adds the dotted rectangle.
    const bool focusedFlag = IsFocused();
    const bool focused = focusedFlag || hasFocus();

    QRect r = client;
    if (focused) {
        FrameRect(p, r, pal.color(QPalette::WindowText));
        r.adjust(1, 1, -1, -1);
    }
    QColor outline = FColor;
    if (!down) {
        RaisedEdge(p, r, pal);
        r.adjust(2, 2, -2, -2);
    } else {
        // When pressed, no bevel is drawn: the face fills the bevel's place and gets a dark
        // outline.
        outline = pal.color(QPalette::Dark);
    }
    p.fillRect(r, FColor);
    FrameRect(p, r, outline);
    r.adjust(1, 1, -1, -1);
    if (focusedFlag) {
        // With the focused look, the contents use the client minus only the outer pixel, not the
        // face rectangle.
        r = client.adjusted(1, 1, -1, -1);
    }
    if (down) {
        // The contents of a pressed button shift one pixel right and down.
        r.translate(1, 1);
    }

    const TButtonState state = !isEnabled() ? TButtonState::Disabled
                               : down       ? TButtonState::Down
                                            : TButtonState::Up;
    // The colours are passed in on every paint; SetColors rebuilds the images only when they
    // differ, so palette changes are picked up here.
    FGlyph.SetColors({FColor, pal.color(QPalette::Light), pal.color(QPalette::Dark)});
    const QImage image = FGlyph.StateImage(state);
    // The layout uses the logical cell size, not the image's pixel size, which differs when the
    // device pixel ratio is above 1.
    const QSize glyphSize = image.isNull() ? QSize(0, 0) : FGlyph.GlyphSize();
    const TButtonLayoutResult layout =
        CalcButtonLayout(r, glyphSize, CaptionSize(), FLayout, FMargin, FSpacing);
    if (!image.isNull()) {
        p.drawImage(layout.GlyphPos, image);
    }
    if (!text().isEmpty()) {
        // The mnemonic letter is underlined where the platform's style shows them.
        const int flags = Qt::AlignCenter | Qt::TextSingleLine |
                          (style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) != 0
                               ? Qt::TextShowMnemonic
                               : Qt::TextHideMnemonic);
        if (isEnabled()) {
            p.setPen(pal.color(QPalette::ButtonText));
            p.drawText(layout.TextBounds, flags, text());
        } else {
            // The white copy, one pixel down and right under the grey text, gives the disabled
            // caption an engraved look.
            p.setPen(Qt::white);
            p.drawText(layout.TextBounds.translated(1, 1), flags, text());
            p.setPen(CaptionGrey);
            p.drawText(layout.TextBounds, flags, text());
        }
    }
    if (focusedFlag) {
        FocusRect(p, client.adjusted(4, 4, -4, -4), pal.color(QPalette::ButtonText));
    }
}

void TBitBtnWithColor::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // A font change alters the caption size and so the size hint, while enabled and palette
    // changes only alter the drawing.
    switch (event->type()) {
    case QEvent::FontChange:
        updateGeometry();
        update();
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
}

void TBitBtnWithColor::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    // The handlers run after the base class has processed the focus change.
    if (OnEnter) {
        OnEnter(this);
    }
}

void TBitBtnWithColor::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    if (OnExit) {
        OnExit(this);
    }
}
