// The player editor's password field: masked, with the eye at its right end that shows
// what was typed and masks it again.

#include "players/NewPlayer.h"

#include "engine/Tuning.h"

#include "Screenshots.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Google Test builds a new fixture for each test, so every test starts from a fresh editor with
// the eye off and a stored password of six characters.
class PasswordFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text goes in before show(), so the checks see the state the editor puts the field in
        // when it appears.
        Editor.Edit2->setText(u"секрет"_s); // a stored password, as the selection window puts it
        Editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }

    // The eye's button inside the field, clicked as the mouse does.
    void ClickEye() {
        // The eye is matched by its default action, so any other tool button inside the field is
        // passed over.
        QToolButton* eye = nullptr;
        for (QToolButton* button : Editor.Edit2->findChildren<QToolButton*>()) {
            if (button->defaultAction() == Editor.ActionShowPassword) {
                eye = button;
            }
        }
        // A failed ASSERT here returns only from this helper, and the test itself goes on.
        ASSERT_NE(eye, nullptr);
        ASSERT_TRUE(eye->isVisible());
        QTest::mouseClick(eye, Qt::LeftButton);
    }

    // Both halves must hold: the echo mode alone would not show that the visible text hides the
    // password.
    bool Masked() const {
        return Editor.Edit2->echoMode() == QLineEdit::Password &&
               !Editor.Edit2->displayText().contains(u"секрет"_s);
    }

    // Tuning is declared before Editor, so it is built first and destroyed last, and the address
    // the editor gets stays valid.
    TFormTuning Tuning;
    TFormNewPlayer Editor{&Tuning};
};

TEST_F(PasswordFieldTest, AStoredPasswordIsMaskedAndTheEyeShowsAndHidesIt) {
    EXPECT_TRUE(Masked());
    EXPECT_EQ(Editor.Edit2->text(), u"секрет"_s);
    EXPECT_EQ(Editor.ActionShowPassword->toolTip(), u"Показать пароль"_s);

    ClickEye();
    EXPECT_EQ(Editor.Edit2->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Editor.Edit2->displayText(), u"секрет"_s);
    EXPECT_EQ(Editor.ActionShowPassword->toolTip(), u"Скрыть пароль"_s);
    SaveScreenshot(&Editor, u"new_player_password_shown"_s);

    ClickEye();
    EXPECT_TRUE(Masked());
    EXPECT_EQ(Editor.ActionShowPassword->toolTip(), u"Показать пароль"_s);
    SaveScreenshot(&Editor, u"new_player_password_masked"_s);
}

TEST_F(PasswordFieldTest, TypingWhileShownKeepsTheLimitAndTheText) {
    ClickEye();
    Editor.Edit2->clear();
    TypeText(Editor.Edit2, u"0123456789abcdef"_s);
    // Sixteen characters typed, twelve kept: the length limit still holds while the text is shown.
    EXPECT_EQ(Editor.Edit2->displayText(), u"0123456789ab"_s);
    ClickEye();
    EXPECT_TRUE(Masked());
    EXPECT_EQ(Editor.Edit2->text(), u"0123456789ab"_s);
}

TEST_F(PasswordFieldTest, TheEditorOpensMaskedEvenIfItWasLeftShowing) {
    ClickEye();
    ASSERT_EQ(Editor.Edit2->echoMode(), QLineEdit::Normal);
    Editor.hide();
    // The text changes while the editor is hidden; showing it again must mask the field and
    // uncheck the eye.
    Editor.Edit2->setText(u"другой"_s);
    Editor.show();
    EXPECT_EQ(Editor.Edit2->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(Editor.ActionShowPassword->isChecked());
    EXPECT_FALSE(Editor.Edit2->displayText().contains(u"другой"_s));
}

TEST_F(PasswordFieldTest, AComputerPlayersFieldAndEyeAreOff) {
    Editor.RadioButton2Click();
    EXPECT_FALSE(Editor.Edit2->isEnabled());
    // Every tool button inside the field is checked, the eye among them.
    for (QToolButton* button : Editor.Edit2->findChildren<QToolButton*>()) {
        EXPECT_FALSE(button->isEnabled());
    }
}

} // namespace
