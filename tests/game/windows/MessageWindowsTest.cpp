// The program's message, question, promotion, about and splash windows: what they show,
// how they close and what they answer.

#include "ModalHelper.h"
#include "Screenshots.h"

#include "game/About.h"
#include "game/ChessDialog.h"
#include "game/ChessMessage.h"
#include "game/ChessPromotion.h"
#include "game/FormLook.h"
#include "game/Intro.h"
#include "widgets/ButtonWithColor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A stand-in for the main window, where the main window stands on a real screen.
class WindowsOverMain : public ::testing::Test {
protected:
    void SetUp() override {
        FMain.setGeometry(100, 50, 615, 357);
        FMain.show();
    }
    // Where a window of that size goes when centred over the main window.
    QPoint CentredOverMain(QSize size) const {
        // Uses the frame rectangle, decorations included. If the frame adds nothing, a 264x78
        // window over the 615x357 main window at (100, 50) goes to (100 + 351/2, 50 + 279/2) =
        // (275, 189), with integer division rounding down.
        const QRect main = FMain.frameGeometry();
        return {main.left() + (main.width() - size.width()) / 2,
                main.top() + (main.height() - size.height()) / 2};
    }

    // A plain widget that parents every window under test. The derived fixtures' windows are
    // members of the derived class, so they are destroyed before this base member, and a parent
    // never outlives its children here.
    QWidget FMain;
};

// ------------------------------------------------------------------ message window

class MessageWindow : public WindowsOverMain {
protected:
    // Calls the base SetUp first, so the main window is placed and shown before the message window
    // is made with it as parent.
    void SetUp() override {
        WindowsOverMain::SetUp();
        FMessage = std::make_unique<TFormChessMessage>(&FMain);
    }
    std::unique_ptr<TFormChessMessage> FMessage;
};

// Checks the state right after construction, before any Execute call, including that the timer has
// not started.
TEST_F(MessageWindow, LooksAsDescribed) {
    EXPECT_EQ(FMessage->windowTitle(), QStringLiteral("Chess Message"));
    EXPECT_EQ(FMessage->size(), QSize(264, 78));
    EXPECT_TRUE(FMessage->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(FMessage->Panel2->Caption(), QStringLiteral("Chess message"));
    EXPECT_EQ(FMessage->Panel2->palette().color(QPalette::Window), QColor(160, 160, 128));
    EXPECT_EQ(FMessage->BtnColor1->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(FMessage->BtnColor1->ModalResult(), mrOk);
    EXPECT_TRUE(FMessage->BtnColor1->Default());
    EXPECT_EQ(FMessage->Panel3->height(), 33);
    EXPECT_FALSE(FMessage->Timer1->isActive());
}

// WhenModal must be set up before Execute, because Execute blocks in the modal loop. Its polling
// timer fires inside that loop and runs the answer.
TEST_F(MessageWindow, WithoutTimeWaitsForOk) {
    bool shown = false;
    WhenModal([&](QWidget* modal) {
        shown = true;
        EXPECT_EQ(modal, FMessage.get());
        EXPECT_TRUE(FMessage->Panel3->isVisible());
        EXPECT_TRUE(FMessage->BtnColor1->isVisible());
        EXPECT_FALSE(FMessage->Timer1->isActive());
        EXPECT_EQ(FMessage->pos(), CentredOverMain(FMessage->size()));
        SaveScreenshot(FMessage.get(), QStringLiteral("message_ok"));
        // Presses the button only long enough for a screenshot, then releases it, so the real
        // click below starts from an unpressed button.
        FMessage->BtnColor1->setDown(true);
        SaveScreenshot(FMessage.get(), QStringLiteral("message_ok_pressed"));
        FMessage->BtnColor1->setDown(false);
        QTest::mouseClick(FMessage->BtnColor1, Qt::LeftButton);
    });
    // A time of 0 shows the button row and waits for an answer; the checks inside the answer
    // confirm the timer stays idle.
    FMessage->Execute(QStringLiteral("Мат. Белые выиграли."), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(FMessage->result(), mrOk);
    EXPECT_EQ(FMessage->Panel2->Caption(), QStringLiteral("Мат. Белые выиграли."));
    EXPECT_FALSE(FMessage->isVisible());
}

TEST_F(MessageWindow, EnterPressesOk) {
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    FMessage->Execute(QStringLiteral("Белые просрочили время"), 0);
    EXPECT_EQ(FMessage->result(), mrOk);
}

// A nonzero time hides the button row and starts the timer with that time as its interval; the
// window closes itself when it fires.
TEST_F(MessageWindow, WithTimeHasNoButtonAndClosesItself) {
    bool shown = false;
    WhenModal([&](QWidget*) {
        shown = true;
        EXPECT_FALSE(FMessage->Panel3->isVisible());
        EXPECT_TRUE(FMessage->Timer1->isActive());
        EXPECT_EQ(FMessage->Timer1->interval(), 40);
        SaveScreenshot(FMessage.get(), QStringLiteral("message_timed"));
    });
    // Nobody answers: only the window's own timer can end this call.
    FMessage->Execute(QStringLiteral("Согласен."), 40);
    // Proves the window was really shown before it went away, not skipped.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(FMessage->isVisible());
    EXPECT_FALSE(FMessage->Timer1->isActive());

    // The next message without a time waits for "Ok" again.
    WhenModal([&](QWidget*) {
        // A later call with time 0 brings the button row back and leaves the timer idle after the
        // timed call.
        EXPECT_TRUE(FMessage->Panel3->isVisible());
        EXPECT_FALSE(FMessage->Timer1->isActive());
        FMessage->BtnColor1->click();
    });
    FMessage->Execute(QStringLiteral("Пат. Ничья."), 0);
    EXPECT_EQ(FMessage->result(), mrOk);
}

// 60000 is long enough that only close() ends the call. The check shows that closing early stops
// the timer, so it cannot fire later on a hidden window.
TEST_F(MessageWindow, ClosedBeforeItsTimeStopsTheTimer) {
    WhenModal([](QWidget* modal) { modal->close(); });
    FMessage->Execute(QStringLiteral("Поиграем..."), 60000);
    EXPECT_FALSE(FMessage->Timer1->isActive());
}

TEST_F(MessageWindow, ShowChessMessageUsesTheProgramsWindow) {
    ASSERT_EQ(TFormChessMessage::Instance(), FMessage.get());
    TFormChessMessage second(&FMain);
    EXPECT_EQ(TFormChessMessage::Instance(), FMessage.get());
    QWidget* used = nullptr;
    WhenModal([&](QWidget* modal) {
        used = modal;
        modal->close();
    });
    ShowChessMessage(QStringLiteral("Ничья."), 0);
    EXPECT_EQ(used, FMessage.get());
    EXPECT_EQ(FMessage->Panel2->Caption(), QStringLiteral("Ничья."));
}

// Checks that a long text wraps and its label stays within the panel's contents instead of growing
// past it.
TEST_F(MessageWindow, LongTextWrapsInsideThePanel) {
    WhenModal([&](QWidget* modal) {
        const QLabel* text = FMessage->Panel2->CaptionLabel();
        EXPECT_TRUE(text->wordWrap());
        EXPECT_TRUE(FMessage->Panel2->contentsRect().contains(text->geometry()));
        SaveScreenshot(FMessage.get(), QStringLiteral("message_long"));
        modal->close();
    });
    FMessage->Execute(QStringLiteral("Ошибка загрузки позиции. Файл отложенной партии поврежден."),
                      0);
}

// ------------------------------------------------------------------ question window

class QuestionWindow : public WindowsOverMain {
protected:
    // Same order as the message fixture: the main window first, then the question window parented
    // to it.
    void SetUp() override {
        WindowsOverMain::SetUp();
        FQuestion = std::make_unique<TFormChessDialog>(&FMain);
    }
    std::unique_ptr<TFormChessDialog> FQuestion;
};

TEST_F(QuestionWindow, LooksAsDescribed) {
    EXPECT_EQ(FQuestion->windowTitle(), QStringLiteral("Chess Dialog"));
    EXPECT_EQ(FQuestion->size(), QSize(264, 78));
    EXPECT_TRUE(FQuestion->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(FQuestion->Panel2->Caption(), QStringLiteral("Chess dialog"));
    EXPECT_EQ(FQuestion->BtnColor1->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(FQuestion->BtnColor1->ModalResult(), mrOk);
    EXPECT_EQ(FQuestion->BitBtnWithColor1->Caption(), QStringLiteral("Отмена"));
    EXPECT_EQ(FQuestion->BitBtnWithColor1->ModalResult(), mrCancel);
}

// Five ways of ending the question; only Ok and Return give true, while Cancel, Escape and closing
// give false.
TEST_F(QuestionWindow, TrueOnlyForOk) {
    struct TCase {
        const char* Name;
        std::function<void(TFormChessDialog&)> Answer;
        bool Expected;
    };
    const TCase cases[] = {
        {"Ok clicked", [](TFormChessDialog& q) { QTest::mouseClick(q.BtnColor1, Qt::LeftButton); },
         true},
        {"Enter", [](TFormChessDialog& q) { QTest::keyClick(&q, Qt::Key_Return); }, true},
        {"Отмена clicked",
         [](TFormChessDialog& q) { QTest::mouseClick(q.BitBtnWithColor1, Qt::LeftButton); }, false},
        {"Escape", [](TFormChessDialog& q) { QTest::keyClick(&q, Qt::Key_Escape); }, false},
        {"closed", [](TFormChessDialog& q) { q.close(); }, false},
    };
    // Every case reuses one window. Each pass registers a fresh WhenModal, because a poll timer
    // deletes itself once it has answered.
    for (const TCase& c : cases) {
        // Names the case in any failure message, since all cases share one EXPECT line.
        SCOPED_TRACE(c.Name);
        WhenModal([&](QWidget*) { c.Answer(*FQuestion); });
        EXPECT_EQ(FQuestion->Execute(QStringLiteral("Вы предлагаете ничью?")), c.Expected);
    }
}

TEST_F(QuestionWindow, CentredWithTheAcceleratorUnderlined) {
    WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->pos(), CentredOverMain(modal->size()));
        const QString shown = FQuestion->Panel2->CaptionLabel()->text();
        // The ampersand before a letter becomes that letter underlined in the label, while
        // Caption() keeps the raw text with the ampersand.
        EXPECT_TRUE(shown.contains(QStringLiteral("Победу <u>б</u>елым?"))) << shown.toStdString();
        SaveScreenshot(modal, QStringLiteral("question_adjudicate"));
        FQuestion->BitBtnWithColor1->setFocus();
        SaveScreenshot(modal, QStringLiteral("question_cancel_focused"));
        FQuestion->BitBtnWithColor1->click();
    });
    EXPECT_FALSE(AskChessQuestion(QStringLiteral("Присудить Победу &белым?")));
    EXPECT_EQ(FQuestion->Panel2->Caption(), QStringLiteral("Присудить Победу &белым?"));
}

// One ampersand underlines the next character and "&&" gives a literal ampersand. HTML signs are
// escaped, so "A && B <c>&" becomes "A &amp; B &lt;c&gt;&amp;", where the trailing lone ampersand
// is kept as text.
TEST(FormLook, MnemonicsAndColours) {
    EXPECT_EQ(MnemonicToHtml(QStringLiteral("С&даюсь")), QStringLiteral("С<u>д</u>аюсь"));
    EXPECT_EQ(MnemonicToHtml(QStringLiteral("A && B <c>&")),
              QStringLiteral("A &amp; B &lt;c&gt;&amp;"));
    EXPECT_EQ(ColorFromBgr(8429728), QColor(160, 160, 128));
    EXPECT_EQ(ColorFromBgr(8454143), QColor(255, 255, 128));
    EXPECT_EQ(ColorFromBgr(24576), QColor(0, 96, 0));
}

// ------------------------------------------------------------------ promotion picker

class PromotionPicker : public WindowsOverMain {
protected:
    // The base class is built first, so FMain exists when the picker takes it as parent. The
    // picker is still built before SetUp places and shows FMain.
    TFormChessPromotion FPicker{&FMain};
};

TEST_F(PromotionPicker, FourPictureButtonsOnTheOlivePanel) {
    EXPECT_EQ(FPicker.windowTitle(), QStringLiteral("Promotion"));
    EXPECT_EQ(FPicker.size(), QSize(173, 53));
    ASSERT_EQ(FPicker.ImageList1.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        TBitBtnWithColor* button = FPicker.BtnColor[size_t(k)];
        // Button k is named and tagged with k + 1, so index 0 is "BtnColor1" with Tag 1.
        EXPECT_EQ(button->objectName(), QStringLiteral("BtnColor%1").arg(k + 1));
        EXPECT_EQ(button->property("Tag").toInt(), k + 1);
        EXPECT_EQ(button->size(), QSize(40, 40));
        EXPECT_TRUE(FPicker.rect().contains(button->geometry()));
        EXPECT_EQ(button->ModalResult(), mrOk);
        EXPECT_EQ(button->Color(), QColor(160, 160, 128));
        EXPECT_FALSE(button->Glyph().isNull());
        // Compares each button with the previous one, so no two neighbours overlap.
        if (k > 0) {
            EXPECT_FALSE(
                button->geometry().intersects(FPicker.BtnColor[size_t(k - 1)]->geometry()));
        }
    }
}

// Execute returns the clicked button's Tag, and ChoiceLetter maps it to a piece letter. For k = 2,
// Execute gives 3 and the letter is 'b'.
TEST_F(PromotionPicker, ClickedButtonIsTheChoice) {
    const QChar letters[] = {u'q', u'r', u'b', u'n'};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        WhenModal([&](QWidget*) {
            // Each opening puts focus on the first button, whatever was chosen the time before.
            EXPECT_EQ(FPicker.focusWidget(), FPicker.BtnColor[0]);
            if (k == 0) {
                SaveScreenshot(&FPicker, QStringLiteral("promotion"));
                FPicker.BtnColor[2]->setDown(true);
                SaveScreenshot(&FPicker, QStringLiteral("promotion_bishop_pressed"));
                FPicker.BtnColor[2]->setDown(false);
            }
            QTest::mouseClick(FPicker.BtnColor[size_t(k)], Qt::LeftButton);
        });
        EXPECT_EQ(FPicker.Execute(), k + 1);
        EXPECT_EQ(FPicker.result(), mrOk);
        EXPECT_EQ(TFormChessPromotion::ChoiceLetter(FPicker.Choice()), letters[k]);
    }
}

// A close or Escape after an earlier choice of 4 still gives 1, so a previous choice is not
// carried over. ChoiceLetter(0) also gives 'q'.
TEST_F(PromotionPicker, ClosingWithoutAChoiceGivesAQueen) {
    WhenModal([&](QWidget*) { FPicker.BtnColor[3]->click(); });
    ASSERT_EQ(FPicker.Execute(), 4);
    WhenModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(FPicker.Execute(), 1);
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(FPicker.Execute(), 1);
    EXPECT_EQ(TFormChessPromotion::ChoiceLetter(0), QChar(u'q'));
}

// ------------------------------------------------------------------ about and splash

TEST_F(WindowsOverMain, AboutWindow) {
    TFormAbout about(&FMain);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(about.size(), QSize(303, 200));
    EXPECT_EQ(about.Label1->text(), QStringLiteral("Борвиды"));
    EXPECT_EQ(about.Label2->text(), QStringLiteral("Версия 1.1"));
    EXPECT_EQ(about.BtnColor1->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(160, 160, 128));
    for (const QLabel* picture : {about.Image1, about.Image2}) {
        EXPECT_FALSE(picture->pixmap().isNull());
        EXPECT_TRUE(about.rect().contains(picture->geometry()));
    }
    EXPECT_FALSE(about.Image1->geometry().intersects(about.Image2->geometry()));
    WhenModal([&](QWidget* modal) {
        // Centring is checked with the frame size here, where the message and question tests use
        // size().
        EXPECT_EQ(modal->pos(), CentredOverMain(modal->frameGeometry().size()));
        SaveScreenshot(&about, QStringLiteral("about"));
        QTest::keyClick(modal, Qt::Key_Return);
    });
    // Calls exec directly; Return gives the dialog's Ok result.
    EXPECT_EQ(about.exec(), mrOk);
}

// No parent and no fixture: the splash is centred on its own screen instead of over a main window.
TEST(IntroWindow, SplashWithItsTwoLabels) {
    TFormIntro intro;
    EXPECT_EQ(intro.size(), QSize(342, 269));
    EXPECT_TRUE(intro.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(intro.Label1->text(), QStringLiteral("Борвиды"));
    EXPECT_EQ(intro.Label2->text(), QStringLiteral("Загрузка библиотеки дебютов..."));
    EXPECT_FALSE(intro.Image1->pixmap().isNull());
    // The picture covers the whole window, so the labels sit on top of it.
    EXPECT_EQ(intro.Image1->geometry(), intro.rect());
    intro.ShowAndPaint();
    EXPECT_TRUE(intro.isVisible());
    const QRect screen = intro.screen()->geometry();
    // On a 1920x1080 screen at the origin this is ((1920 - 342)/2, (1080 - 269)/2) = (789, 405).
    EXPECT_EQ(intro.pos(), QPoint(screen.left() + (screen.width() - 342) / 2,
                                  screen.top() + (screen.height() - 269) / 2));
    // The title at the upper left, the loading text centred near the bottom.
    EXPECT_LT(intro.Label1->geometry().center().x(), 342 / 2);
    EXPECT_LT(intro.Label1->geometry().top(), 40);
    // 269 * 3 / 4 is 201 in integer arithmetic, so the loading text must start below y = 201.
    EXPECT_GT(intro.Label2->geometry().top(), 269 * 3 / 4);
    // The label must be at least as wide as its text needs, so the loading text is not cut off.
    EXPECT_GE(intro.Label2->geometry().width(), intro.Label2->sizeHint().width());
    SaveScreenshot(&intro, QStringLiteral("intro"));
}

} // namespace
