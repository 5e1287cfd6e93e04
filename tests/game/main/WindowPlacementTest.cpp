// Where the main window puts the windows around it when it first shows, that restoring it
// from the task bar leaves them alone, and the board taking the keyboard when the window
// becomes active.

#include "board/ChessBrd.h"
#include "game/Eval.h"
#include "game/ProgramWindows.h"
#include "game/RecordList.h"
#include "game/SetPosition.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct WindowPlacementTest : ::testing::Test {
    QTemporaryDir Dir;
    TProgramWindows W;

    void SetUp() override {
        TSettings::UseFile(Dir.filePath(u"settings.ini"_s));
        W = CreateProgramWindows(Dir.path());
        W.Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(W.Main.get()));
    }
    void TearDown() override {
        W.Main->close();
        W.Main.reset();
    }

    // Where the set-up dialog belongs: against the main window's right edge, centred on it
    // from top to bottom.
    QPoint SetUpPlace() const {
        const QRect main = W.Main->frameGeometry();
        const QSize set = W.Set->frameGeometry().size();
        return {main.left() + main.width() - set.width(),
                main.top() + (main.height() - set.height()) / 2};
    }
};

TEST_F(WindowPlacementTest, TheEvaluationWindowStandsBelowAndTheSetUpAtTheRightEdge) {
    const QRect main = W.Main->frameGeometry();
    EXPECT_EQ(W.Eval->pos(), QPoint(main.left(), main.top() + main.height()));

    // Opened from the menu, the dialog shows there, its frame against the main window's
    // right edge, and is not centred over the main window.
    QPoint shownAt;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return W.Set->isVisible(); }));
        shownAt = W.Set->pos();
        W.Set->BitBtn4->click();
    });
    W.Main->NPosition->trigger();
    EXPECT_EQ(shownAt, SetUpPlace()) << shownAt.x() << "," << shownAt.y() << " not "
                                     << SetUpPlace().x() << "," << SetUpPlace().y();
}

TEST_F(WindowPlacementTest, ShowingTheMainWindowAgainLeavesTheEvaluationWindowAlone) {
    W.Main->NEval->trigger();
    W.Eval->ShowSearch(35, 12000, u"e2-e4 e7-e5"_s);
    W.Eval->move(40, 50); // the user put it elsewhere
    const QPoint setUpAt = W.Set->pos();

    // What a restore from the task bar does to the window.
    W.Main->showMinimized();
    W.Main->hide();
    W.Main->showNormal();
    QApplication::processEvents();

    EXPECT_EQ(W.Eval->pos(), QPoint(40, 50));
    EXPECT_FALSE(W.Eval->LabeledEdit1->text().isEmpty());
    EXPECT_EQ(W.Eval->LabeledEdit3->text(), u"e2-e4 e7-e5"_s);
    EXPECT_EQ(W.Set->pos(), setUpAt);
}

TEST_F(WindowPlacementTest, TheBoardTakesTheKeyboardWhenTheWindowBecomesActive) {
    W.Main->TimerFocus->stop(); // only the activation may do it
    TNewChessBrd* board = W.Main->ChessBrd1;
    board->setEnabled(true); // as during a game

    // Another window of the program takes the activation, and the main window's focus is
    // lost meanwhile.
    W.RecordList->show();
    W.RecordList->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.RecordList));
    if (QWidget* focus = W.Main->focusWidget())
        focus->clearFocus();
    ASSERT_NE(W.Main->focusWidget(), board);

    W.Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.Main.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return W.Main->focusWidget() == board; }, 2000));
    EXPECT_TRUE(board->hasFocus());
}

} // namespace
