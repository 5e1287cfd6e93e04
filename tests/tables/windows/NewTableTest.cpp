// The new-table dialog: which buttons are enabled when, including several players at once,
// excluding, moving participants, and the look of it.

#include "TableTestSupport.h"
#include "WindowTestSupport.h"

#include "Screenshots.h"
#include "tables/NewTable.h"

#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

class NewTableTest : public ::testing::Test {
protected:
    // Each test starts from an emptied form with five candidates whose ids run from 10 to 14 in
    // list order. The form is shown so that clicks land on real geometry.
    void SetUp() override {
        Form.Clear();
        const QStringList names = {u"Алёхин"_s, u"Капабланка"_s, u"Таль"_s, u"Ботвинник"_s,
                                   u"Смыслов"_s};
        for (int i = 0; i < names.size(); ++i) {
            Form.AddCandidate(names[i], 10 + i);
        }
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    // Selects list entries as a user does, the first with a click, the others with Ctrl.
    void SelectEntries(const std::vector<int>& rows) {
        // Ctrl keeps the earlier selection, which extended selection needs for choosing several
        // entries.
        bool first = true;
        for (int row : rows) {
            QListWidget* list = Form.ListBox1;
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton,
                              first ? Qt::NoModifier : Qt::ControlModifier, at);
            first = false;
        }
    }

    QStringList Entries() const {
        QStringList names;
        for (int i = 0; i < Form.ListBox1->count(); ++i) {
            names << Form.ListBox1->item(i)->text();
        }
        return names;
    }

    // "name/id/inclusion" of every participant in table order.
    QStringList Participants() const {
        QStringList texts;
        // k is a zero-based index, while inclusion numbers shown in the text start at 1.
        for (int k = 0; k < Form.FixtureList1->FixtureSize(); ++k) {
            const TParticipant p = Form.FixtureList1->GetParticipant(k);
            texts << u"%1/%2/%3"_s.arg(p.Name).arg(p.PlayerId).arg(p.InclusionNumber);
        }
        return texts;
    }

    // Which of include, exclude, Ok, down and up are enabled.
    std::vector<bool> Buttons() const {
        return {Form.BitBtn1->isEnabled(), Form.BitBtn2->isEnabled(), Form.BitBtn3->isEnabled(),
                Form.BitBtn5->isEnabled(), Form.BitBtn6->isEnabled()};
    }

    TFormNewTable Form;
};

TEST_F(NewTableTest, LooksAsDescribed) {
    EXPECT_EQ(Form.windowTitle(), u"Новая таблица"_s);
    EXPECT_EQ(Form.size(), QSize(434, 191));
    EXPECT_EQ(Form.FixtureList1->size(), QSize(265, 153));
    EXPECT_EQ(Form.FixtureList1->Language(), TFixtureLanguage::russian);
    EXPECT_EQ(Form.FixtureList1->FixtureSize(), 0);
    EXPECT_EQ(Form.ListBox1->size(), QSize(129, 153));
    EXPECT_EQ(Form.ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(Form.BitBtn1->toolTip(), u"Включить"_s);
    EXPECT_EQ(Form.BitBtn2->toolTip(), u"Исключить"_s);
    EXPECT_EQ(Form.BitBtn5->toolTip(), u"Переместить вниз"_s);
    EXPECT_EQ(Form.BitBtn6->toolTip(), u"Переместить вверх"_s);
    EXPECT_EQ(Form.BitBtn3->text(), u"Ok"_s);
    EXPECT_EQ(Form.BitBtn4->text(), u"Отмена"_s);
    EXPECT_EQ(Entries().size(), 5);
    // Ids runs parallel to the list, one id per entry in the same order.
    EXPECT_EQ(Form.Ids, std::vector<int32_t>({10, 11, 12, 13, 14}));
    // Everything is disabled until something is selected.
    EXPECT_EQ(Buttons(), std::vector<bool>(5, false));
    // An empty table has only its header, which is never current.
    ClickCell(*Form.FixtureList1, 1, 0);
    EXPECT_EQ(Form.FixtureList1->Row(), -1);
    EXPECT_FALSE(Form.BitBtn2->isEnabled());
    SaveScreenshot(&Form, u"new_table_empty"_s);
    // Every direct child widget must lie wholly inside the form.
    for (QWidget* w : Form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(Form.rect().contains(w->geometry())) << w->objectName().toStdString();
    }
}

TEST_F(NewTableTest, IncludingSeveralAtOnceKeepsTheirListOrder) {
    // Entries 3 and 1 are selected in that order, yet they are included in list order, 1 then 3,
    // numbered 1 and 2.
    SelectEntries({3, 1});
    EXPECT_TRUE(Form.BitBtn1->isEnabled());
    Form.BitBtn1->click();
    EXPECT_EQ(Participants(), QStringList({u"Капабланка/11/1"_s, u"Ботвинник/13/2"_s}));
    // Included players leave the list, and their ids leave Ids from the same positions.
    EXPECT_EQ(Entries(), QStringList({u"Алёхин"_s, u"Таль"_s, u"Смыслов"_s}));
    EXPECT_EQ(Form.Ids, std::vector<int32_t>({10, 12, 14}));
    EXPECT_FALSE(Form.BitBtn1->isEnabled()) << "nothing selected any more";
    EXPECT_TRUE(Form.BitBtn3->isEnabled());
}

TEST_F(NewTableTest, OkNeedsTwoParticipants) {
    // After the first inclusion, list index 0 is the next candidate, so selecting 0 twice includes
    // the first two candidates.
    SelectEntries({0});
    Form.BitBtn1->click();
    EXPECT_FALSE(Form.BitBtn3->isEnabled()) << "one participant is no table";
    SelectEntries({0});
    Form.BitBtn1->click();
    EXPECT_TRUE(Form.BitBtn3->isEnabled());
    // Column 1 in row 1 is the first participant's name. Excluding it leaves one participant and
    // disables Ok again.
    ClickCell(*Form.FixtureList1, 1, 1);
    Form.BitBtn2->click();
    EXPECT_FALSE(Form.BitBtn3->isEnabled());
}

TEST_F(NewTableTest, GridClicksEnableExcludeAndMoves) {
    SelectEntries({0, 1, 2});
    Form.BitBtn1->click();
    struct TCase {
        int Row;
        bool Exclude, Down, Up;
    };
    // Exclude is enabled for every row; row 1 cannot move up and row 3 cannot move down.
    const TCase cases[] = {{1, true, true, false}, {2, true, true, true}, {3, true, false, true}};
    for (const TCase& c : cases) {
        // Rows 1 and 3 are clicked in column 2 and row 2 in the name column, so both kinds of cell
        // are shown to enable the buttons.
        ClickCell(*Form.FixtureList1, 1 + c.Row % 2, c.Row);
        EXPECT_EQ(Form.BitBtn2->isEnabled(), c.Exclude) << c.Row;
        EXPECT_EQ(Form.BitBtn5->isEnabled(), c.Down) << c.Row;
        EXPECT_EQ(Form.BitBtn6->isEnabled(), c.Up) << c.Row;
    }
}

TEST_F(NewTableTest, ExcludedPlayersGoToTheEndOfTheList) {
    SelectEntries({0, 1, 2});
    Form.BitBtn1->click();
    ClickCell(*Form.FixtureList1, 1, 1);
    Form.BitBtn2->click();
    // Excluding row 1 returns its player to the end of the list and its id to the end of Ids.
    EXPECT_EQ(Entries(), QStringList({u"Ботвинник"_s, u"Смыслов"_s, u"Алёхин"_s}));
    EXPECT_EQ(Form.Ids, std::vector<int32_t>({13, 14, 10}));
    EXPECT_EQ(Participants(), QStringList({u"Капабланка/11/2"_s, u"Таль/12/3"_s}))
        << "the others keep their inclusion numbers";
    // The player who came back can be included again, with its own id.
    SelectEntries({2});
    Form.BitBtn1->click();
    // The returning player gets inclusion number 3, the new participant count, although the last
    // kept participant already holds 3.
    EXPECT_EQ(Participants().last(), u"Алёхин/10/3"_s);
}

TEST_F(NewTableTest, MovingDownAndBackUpRestoresTheOrder) {
    SelectEntries({0, 1, 2, 3});
    Form.BitBtn1->click();
    const QStringList before = Participants();
    // Row 2 is the second participant; moving it down swaps it with the third.
    ClickCell(*Form.FixtureList1, 1, 2);
    Form.BitBtn5->click();
    EXPECT_EQ(Participants(), QStringList({u"Алёхин/10/1"_s, u"Таль/12/3"_s, u"Капабланка/11/2"_s,
                                           u"Ботвинник/13/4"_s}))
        << "inclusion numbers travel with their participants";
    EXPECT_EQ(Form.FixtureList1->Row(), 3) << "the moved participant stays current";
    Form.BitBtn5->click();
    EXPECT_EQ(Form.FixtureList1->Row(), 4);
    EXPECT_FALSE(Form.BitBtn5->isEnabled()) << "the last row cannot go down";
    // Two moves up undo the two moves down.
    Form.BitBtn6->click();
    Form.BitBtn6->click();
    EXPECT_EQ(Participants(), before);
    EXPECT_EQ(Form.FixtureList1->Row(), 2);
    Form.BitBtn6->click();
    EXPECT_EQ(Form.FixtureList1->Row(), 1);
    EXPECT_FALSE(Form.BitBtn6->isEnabled()) << "the first row cannot go up";
}

TEST_F(NewTableTest, Screenshot) {
    // A participant in the middle row is made current and a candidate is selected, so the
    // screenshot shows a populated form with its buttons in use.
    SelectEntries({0, 2, 3});
    Form.BitBtn1->click();
    ClickCell(*Form.FixtureList1, 1, 2);
    SelectEntries({1});
    QApplication::processEvents();
    SaveScreenshot(&Form, u"new_table"_s);
}

} // namespace
