// The coloured button's properties, kinds and clicks: what the windows that use it rely on.

#include "widgets/ButtonWithColor.h"
#include "tests/widgets/TestApp.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Glyph 18 × 18 and caption 20 × 13 laid out in a face rectangle.
TEST(ButtonLayout, MarginAndSpacingPlaceGlyphAndCaption) {
    struct TCase {
        const char* Name;
        QRect Client;
        QSize Glyph;
        QSize Text;
        TButtonLayout Layout;
        int Margin;
        int Spacing;
        QPoint GlyphPos;
        QRect TextBounds;
    };
    // Worked case: glyph 18 + spacing 4 + caption 20 = 42 across 75 leaves 33. The glyph is
    // expected at 17 and the caption at 17 + 18 + 4 = 39, with vertical spares of 7 and 12 giving
    // y 4 and 6.
    const QRect wide(0, 0, 75, 25);
    // Glyph on top: 18 + 4 + 13 = 35 in 60 leaves 25, so the glyph is at y 13 and the caption at
    // 13 + 18 + 4 = 35. Glyph below with margin 2: 60 − 2 − 18 = 40, and the caption ends 3 above
    // it, at 37.
    const QRect square(0, 0, 60, 60);
    const QSize g(18, 18);
    const QSize t(20, 13);
    // Spacing −1 splits the spare 37 into three gaps of about 12: glyph at 12, caption at 12 + 18
    // + 12 = 42. With margin 5, the caption centres in the 52 left after 5 + 18, at 23 + 16 = 39.
    const TCase cases[] = {
        {"centred pair", wide, g, t, blGlyphLeft, -1, 4, {17, 4}, {39, 6, 20, 13}},
        {"spread evenly", wide, g, t, blGlyphLeft, -1, -1, {12, 4}, {42, 6, 20, 13}},
        {"margin, spread caption", wide, g, t, blGlyphLeft, 5, -1, {5, 4}, {39, 6, 20, 13}},
        {"glyph right", wide, g, t, blGlyphRight, 5, 4, {52, 4}, {28, 6, 20, 13}},
        {"glyph right, spread", wide, g, t, blGlyphRight, -1, -1, {45, 4}, {13, 6, 20, 13}},
        {"glyph on top", square, g, t, blGlyphTop, -1, 4, {21, 13}, {20, 35, 20, 13}},
        {"glyph below", square, g, t, blGlyphBottom, 2, 3, {21, 40}, {20, 24, 20, 13}},
        {"no glyph: no spacing", wide, {}, t, blGlyphLeft, -1, 4, {28, 13}, {28, 6, 20, 13}},
        {"no caption: no spacing", wide, g, {}, blGlyphLeft, -1, -1, {29, 4}, {47, 13, 0, 0}},
        {"inside the edges", {3, 3, 69, 19}, g, t, blGlyphLeft, -1, 4, {17, 4}, {39, 6, 20, 13}},
        {"glyph larger than the face",
         {3, 3, 34, 34},
         {40, 40},
         {},
         blGlyphLeft,
         -1,
         4,
         {1, 1},
         {41, 20, 0, 0}},
    };
    // Glyph right with margin 5: 75 − 5 − 18 = 52, and the caption ends 4 before it, at 48. With
    // no caption the spacing is dropped, the glyph lands at 29, and the empty bounds sit at its
    // right edge, 47.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // An oversized glyph leaves −6 spare in the 34-pixel face. The glyph starts at 1, two
        // pixels left of the face, and the empty caption bounds sit at its right edge, 41.
        const TButtonLayoutResult result =
            CalcButtonLayout(c.Client, c.Glyph, c.Text, c.Layout, c.Margin, c.Spacing);
        EXPECT_EQ(result.GlyphPos, c.GlyphPos);
        EXPECT_EQ(result.TextBounds, c.TextBounds);
    }
}

TEST(BitBtnWithColor, StartsAsAPlainButtonOnTheButtonFace) {
    TBitBtnWithColor button;
    // A button created without a parent still takes its colour from its palette's Button role.
    EXPECT_EQ(button.Color(), button.palette().color(QPalette::Button));
    EXPECT_TRUE(button.Glyph().isNull());
    EXPECT_EQ(button.NumGlyphs(), 1);
    EXPECT_EQ(button.Kind(), bkCustom);
    EXPECT_EQ(button.Layout(), blGlyphLeft);
    EXPECT_EQ(button.Margin(), -1);
    EXPECT_EQ(button.Spacing(), 4);
    EXPECT_EQ(button.Style(), bsAutoDetect);
    EXPECT_EQ(button.ModalResult(), mrNone);
    EXPECT_FALSE(button.Default());
    EXPECT_FALSE(button.Cancel());
}

struct TKindCase {
    TBitBtnWithColorKind Kind;
    int ModalResult;
    bool Default;
    bool Cancel;
    const char* Caption;
};

// For each kind: its modal result, default and cancel flags, and caption; '&' marks the mnemonic
// letter.
const TKindCase KindCases[] = {
    {bkOK, 1, true, false, "Ok"},
    {bkCancel, 2, false, true, "Отмена"},
    {bkHelp, 0, false, false, "&Справка"},
    {bkYes, 6, true, false, "&Да"},
    {bkNo, 7, false, true, "&Нет"},
    {bkClose, 0, false, false, "&Закрыть"},
    {bkAbort, 3, false, false, "Прервать"},
    {bkRetry, 4, false, false, "&Повторить"},
    {bkIgnore, 5, false, false, "&Пропустить"},
    {bkAll, 8, false, false, "&Все"},
};

TEST(BitBtnWithColor, KindsSetResultDefaultCancelGlyphAndCaption) {
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.Caption);
        TBitBtnWithColor button;
        // A caption set beforehand is replaced by the kind's own.
        button.SetCaption(QStringLiteral("Старое"));
        button.SetKind(c.Kind);
        EXPECT_EQ(button.Kind(), c.Kind);
        EXPECT_EQ(button.ModalResult(), c.ModalResult);
        EXPECT_EQ(button.Default(), c.Default);
        EXPECT_EQ(button.Cancel(), c.Cancel);
        EXPECT_EQ(button.Caption(), QString::fromUtf8(c.Caption));
        // Every kind brings a two-cell 36 × 18 glyph, so each cell is 18 × 18.
        EXPECT_EQ(button.NumGlyphs(), 2);
        EXPECT_EQ(button.Glyph().size(), QSize(36, 18));
        EXPECT_EQ(button.ButtonGlyph().GlyphSize(), QSize(18, 18));
        EXPECT_FALSE(button.IsCaptionStored()) << "the kind's own caption is not stored";
        button.SetCaption(QStringLiteral("Иное"));
        EXPECT_TRUE(button.IsCaptionStored());
        EXPECT_EQ(button.Kind(), c.Kind) << "a caption of its own keeps the kind";
    }
}

TEST(BitBtnWithColor, KindReadsCustomOnceTheButtonDiffersFromIt) {
    struct TChange {
        const char* Name;
        std::function<void(TBitBtnWithColor&)> Apply;
    };
    const TChange changes[] = {
        {"modal result", [](TBitBtnWithColor& b) { b.SetModalResult(mrCancel); }},
        {"not default", [](TBitBtnWithColor& b) { b.SetDefault(false); }},
        {"cancel", [](TBitBtnWithColor& b) { b.SetCancel(true); }},
        {"own glyph",
         [](TBitBtnWithColor& b) { b.SetGlyph(QImage(16, 16, QImage::Format_RGB32)); }},
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.Name);
        TBitBtnWithColor button;
        button.SetKind(bkOK);
        // Each change makes the button differ from bkOK, so Kind reads bkCustom and the caption
        // counts as stored.
        change.Apply(button);
        EXPECT_EQ(button.Kind(), bkCustom);
        EXPECT_TRUE(button.IsCaptionStored());
    }
}

TEST(BitBtnWithColor, CustomKindKeepsWhatTheButtonHas) {
    TBitBtnWithColor button;
    button.SetKind(bkCancel);
    // Switching to bkCustom keeps bkCancel's caption, result, cancel flag and glyph.
    button.SetKind(bkCustom);
    EXPECT_EQ(button.Kind(), bkCustom);
    EXPECT_EQ(button.Caption(), QStringLiteral("Отмена"));
    EXPECT_EQ(button.ModalResult(), mrCancel);
    EXPECT_TRUE(button.Cancel());
    EXPECT_EQ(button.Glyph().size(), QSize(36, 18));
}

TEST(BitBtnWithColor, GlyphSetsTheCellCountFromItsShape) {
    struct TCase {
        QSize Size;
        int NumGlyphs;
    };
    // Starting from 3 cells; a width that is no multiple of the height keeps the count.
    const TCase cases[] = {{{64, 16}, 4}, {{80, 16}, 1}, {{32, 16}, 2}, {{16, 16}, 1},
                           {{48, 16}, 3}, {{50, 16}, 3}, {{16, 32}, 3}};
    // A width that is a multiple of the height gives width / height cells: 64 gives 4, 48 gives 3.
    // 80 gives 5, more than 4, and falls to 1.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Size.width()) + "x" + std::to_string(c.Size.height()));
        TBitBtnWithColor button;
        button.SetNumGlyphs(3);
        button.SetGlyph(QImage(c.Size, QImage::Format_RGB32));
        EXPECT_EQ(button.NumGlyphs(), c.NumGlyphs);
    }
    TBitBtnWithColor button;
    button.SetNumGlyphs(7);
    // SetNumGlyphs clamps to 4, as TButtonGlyph does.
    EXPECT_EQ(button.NumGlyphs(), 4);
}

TEST(BitBtnWithColor, MarginRefusesValuesBelowMinusOne) {
    TBitBtnWithColor button;
    button.SetMargin(5);
    // −2 is refused and 5 remains. −1, the centred value, is accepted, and Spacing accepts −1 as
    // well.
    button.SetMargin(-2);
    EXPECT_EQ(button.Margin(), 5);
    button.SetMargin(-1);
    EXPECT_EQ(button.Margin(), -1);
    button.SetSpacing(-1);
    EXPECT_EQ(button.Spacing(), -1);
}

// A new face colour repaints the glyph on it, but is no new glyph: the kind and a cell
// count chosen by hand survive it.
TEST(BitBtnWithColor, ColourChangeKeepsKindAndCellCount) {
    TBitBtnWithColor ok;
    ok.SetKind(bkOK);
    ok.SetColor(Qt::red);
    EXPECT_EQ(ok.Kind(), bkOK);
    EXPECT_EQ(ok.NumGlyphs(), 2);

    TBitBtnWithColor custom;
    custom.SetGlyph(QImage(32, 16, QImage::Format_RGB32));
    // The 32 × 16 glyph gives 2 cells. The 1 set by hand must survive SetColor.
    custom.SetNumGlyphs(1);
    custom.SetColor(Qt::red);
    EXPECT_EQ(custom.NumGlyphs(), 1);
}

// Runs the dialog modally, lets act do its part once the dialog is up, and gives back
// what exec returned; a dialog still open after that is closed with −1.
int RunDialog(QDialog& dialog, const std::function<void()>& act) {
    // Exec's event loop runs this once it starts, so act sees a shown modal dialog.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&dialog);
        act();
        // Queued after act, so anything act set off has run first. A dialog still visible then is
        // ended with −1, so exec cannot hang the test.
        QTimer::singleShot(0, &dialog, [&] {
            if (dialog.isVisible()) {
                dialog.done(-1);
            }
        });
    });
    return dialog.exec();
}

TEST(BitBtnWithColor, ClickClosesAModalDialogWithItsResult) {
    struct TCase {
        const char* Name;
        TBitBtnWithColorKind Kind;
        int ModalResult; // for bkCustom
        int Expected;
    };
    // In the last row, −1 means the click left the dialog open and RunDialog closed it.
    const TCase cases[] = {{"ok", bkOK, 0, 1},
                           {"cancel", bkCancel, 0, 2},
                           {"own result", bkCustom, 5, 5},
                           {"no result leaves it open", bkCustom, 0, -1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QDialog dialog;
        // The dialog owns the button, so it is deleted with the dialog at the end of each row.
        auto* button = new TBitBtnWithColor(&dialog);
        if (c.Kind != bkCustom) {
            button->SetKind(c.Kind);
        } else {
            button->SetModalResult(c.ModalResult);
        }
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        EXPECT_EQ(RunDialog(dialog, [&] { button->click(); }), c.Expected);
        EXPECT_EQ(clicks, 1) << "the window's own handler runs too";
    }
}

TEST(BitBtnWithColor, ModelessDialogStaysOpen) {
    QDialog dialog;
    auto* button = new TBitBtnWithColor(&dialog);
    button->SetKind(bkOK);
    dialog.show();
    // There is no exec here, so the OK click has no modal loop to end and the dialog stays
    // visible.
    button->click();
    EXPECT_TRUE(dialog.isVisible());
}

TEST(BitBtnWithColor, EscapeClicksTheCancelButton) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel button" : "no cancel button");
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        auto* button = new TBitBtnWithColor(&dialog);
        // Moved below the edit so the two widgets do not overlap.
        button->move(0, 30);
        // Both rows set the result mrCancel; only the cancel flag differs.
        button->SetModalResult(mrCancel);
        button->SetCancel(cancel);
        // Without a cancel button Escape is the dialog's own rejection.
        EXPECT_EQ(RunDialog(dialog,
                            [&] {
                                edit->setFocus();
                                QTest::keyClick(edit, Qt::Key_Escape);
                            }),
                  cancel ? mrCancel : int(QDialog::Rejected));
    }
}

TEST(BitBtnWithColor, EnterClicksTheDefaultButtonOrTheFocusedOne) {
    for (bool focusOnCancel : {false, true}) {
        SCOPED_TRACE(focusOnCancel ? "focus on cancel" : "focus on the edit");
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        auto* ok = new TBitBtnWithColor(&dialog);
        auto* cancel = new TBitBtnWithColor(&dialog);
        ok->SetKind(bkOK);
        cancel->SetKind(bkCancel);
        ok->move(0, 30);
        cancel->move(80, 30);
        bool okFlag = false;
        bool cancelFlag = false;
        const int result = RunDialog(dialog, [&] {
            QWidget* target = focusOnCancel ? static_cast<QWidget*>(cancel) : edit;
            target->setFocus();
            // The flags are read after the focus moves but before Return, so they show which
            // button Return will press.
            okFlag = ok->IsFocused();
            cancelFlag = cancel->IsFocused();
            QTest::keyClick(target, Qt::Key_Return);
        });
        EXPECT_EQ(result, focusOnCancel ? mrCancel : mrOk);
        // The focused button carries the flag; otherwise the default button does.
        EXPECT_EQ(okFlag, !focusOnCancel);
        EXPECT_EQ(cancelFlag, focusOnCancel);
    }
}

TEST(BitBtnWithColor, CloseKindClosesItsWindow) {
    QWidget window;
    auto* button = new TBitBtnWithColor(&window);
    button->SetKind(bkClose);
    window.show();
    button->click();
    EXPECT_FALSE(window.isVisible());
}

TEST(BitBtnWithColor, HelpKindShowsTheNearestHelpContext) {
    QWidget window;
    // The context is taken from the nearest parent that has one, so inPanel finds 42 on panel
    // before 7 on window.
    window.setProperty(TBitBtnWithColor::HelpContextProperty, 7);
    QWidget panel(&window);
    panel.setProperty(TBitBtnWithColor::HelpContextProperty, 42);
    auto* inPanel = new TBitBtnWithColor(&panel);
    inPanel->SetKind(bkHelp);
    QWidget bare;
    auto* alone = new TBitBtnWithColor(&bare);
    alone->SetKind(bkHelp);

    std::vector<int> shown;
    // This hook is static and shared by every button. It is reset to nullptr below so later clicks
    // do not call into this test's destroyed vector.
    TBitBtnWithColor::OnHelpContext = [&](int context) { shown.push_back(context); };
    inPanel->click();
    alone->click(); // nowhere a context: nothing to show
    TBitBtnWithColor::OnHelpContext = nullptr;
    inPanel->click(); // nothing shows help: a plain click
    EXPECT_EQ(shown, std::vector<int>{42});
}

TEST(BitBtnWithColor, DoubleClickCountsAsASecondPress) {
    TBitBtnWithColor button;
    button.resize(75, 25);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    // One click, then a double click, then a spare release. Exactly two clicked signals are
    // expected, with the double click counting as a second press.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST(BitBtnWithColor, EnterAndExitFollowTheFocus) {
    QWidget window;
    auto* button = new TBitBtnWithColor(&window);
    auto* edit = new QLineEdit(&window);
    edit->move(0, 30);
    std::vector<std::string> events;
    button->OnEnter = [&](QObject* sender) {
        events.push_back(sender == button ? "enter" : "enter from elsewhere");
    };
    button->OnExit = [&](QObject* sender) {
        events.push_back(sender == button ? "exit" : "exit from elsewhere");
    };
    window.show();
    window.activateWindow();
    // Focus changes arrive as focus events only in an active window, so the test waits for
    // activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    edit->setFocus();
    // Each hook gets the button as its sender, and moving the focus in and then out gives one of
    // each, in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

} // namespace
