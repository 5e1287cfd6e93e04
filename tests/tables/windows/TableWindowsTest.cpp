// The table windows plugged into the selection window: a whole tournament of three players
// from the new table to the last result, the recent table across a restart, and what
// happens to tables that are damaged, gone, cancelled or name players who are gone.

#include "TableTestSupport.h"
#include "WindowTestSupport.h"

#include "Screenshots.h"
#include "engine/Tuning.h"
#include "platform/Settings.h"
#include "players/NewPlayer.h"
#include "players/PlayerDatabase.h"
#include "players/Select.h"
#include "tables/LoadTable.h"
#include "tables/NewTable.h"
#include "tables/TableWindows.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Short names for the diagonal and unplayed markers, so an expected matrix reads as a grid, e.g.
// {{D, U}, {U, D}} for two players who have not met yet.
constexpr int32_t D = ResultDiagonal;
constexpr int32_t U = ResultUnplayed;

// Each test gets its own temporary directory with a settings file and a player database of four
// rated players, then windows built by Restart; the file dialogs and the error box are replaced by
// the Errors, SaveName and OpenName fields, so a test sets those before it triggers an action.
class TableWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // Settings go to a file in the test's own directory, so the recent table of one test never
        // shows up in another.
        TSettings::UseFile(Dir.filePath(u"settings.ini"_s));
        TPlayerDatabase database(Dir.filePath(u"Players.rat"_s));
        const std::pair<QString, int32_t> players[] = {{u"Алёхин"_s, 2300},
                                                       {u"Капабланка"_s, 2250},
                                                       {u"Таль"_s, 2200},
                                                       {u"Ботвинник"_s, 2100}};
        // Ids follow the array order: 1 Алёхин, 2 Капабланка, 3 Таль, 4 Ботвинник; the tests name
        // players by these ids.
        int32_t id = 1;
        for (const auto& [name, rating] : players) {
            PlayerRecord record = NewPlayer(name, {}, id++);
            record.Rating = rating;
            QString error;
            ASSERT_TRUE(database.AppendPlayer(record, error)) << error.toStdString();
        }
        // The windows are built after the database is written, since FormCreate is given the
        // directory the database lives in.
        Restart();
    }

    void TearDown() override {
        // Same order as Restart: the table windows go before the selection window they are
        // attached to.
        Tables.reset();
        Select.reset();
        TSettings::UseFile({});
        // Every dialog a test opened must be closed by now.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // The program started again: new windows that know only the files and the settings.
    void Restart() {
        // The old windows are destroyed first, so nothing but the files and the settings carries
        // over into the new ones.
        Tables.reset();
        Select.reset();
        Select = std::make_unique<TFormSelect>(&Editor);
        Select->FormCreate(Dir.path(), {});
        Tables = std::make_unique<TTableWindows>();
        Tables->Attach(Select.get());
        // Errors are collected instead of shown, and the file dialogs answer with SaveName and
        // OpenName; an empty SaveName stands for a cancelled save dialog.
        Tables->ShowError = [this](QWidget*, const QString& text) { Errors << text; };
        Tables->GetSaveTableName = [this](QWidget*) { return SaveName; };
        Tables->GetOpenTableName = [this](QWidget*) { return OpenName; };
        Select->show();
        // The clicks and triggers in the tests need a shown, exposed window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Select.get()));
    }

    // In this grid row r and column r + 1 are the r-th participant in table order; with three
    // players column 5 holds the score and column 6 the place.
    TFixtureList& LoadGrid() const { return *Tables->FormLoadTable()->FixtureList1; }

    // Picks the pairing in the cell when the load-table window comes up, checks the colours
    // the rule gives, and takes the game with "Ok" or a double click.
    void PickWhenShown(int column, int row, int32_t white, int32_t black, bool doubleClick,
                       std::function<void()> first = {}) {
        TFormLoadTable* window = Tables->FormLoadTable();
        // The callback is queued before the action that opens the window; first runs before the
        // pick so it can look at the table as loaded. A double click takes the game at once, so
        // only the single-click path checks the colours and presses Ok.
        AnswerModal(window, [=, this](QWidget*) {
            if (first) {
                first();
            }
            if (doubleClick) {
                DoubleClickCell(LoadGrid(), column, row);
                return;
            }
            ClickCell(LoadGrid(), column, row);
            // Ok becomes enabled only for a cell whose game is still unplayed; the finished table
            // below shows it disabled on played and diagonal cells.
            EXPECT_TRUE(window->BitBtn1->isEnabled());
            EXPECT_EQ(window->WhiteId, white);
            EXPECT_EQ(window->BlackId, black);
            window->BitBtn1->click();
        });
    }

    void CancelWhenShown(std::function<void()> look = {}) {
        TFormLoadTable* window = Tables->FormLoadTable();
        AnswerModal(window, [=](QWidget*) {
            if (look) {
                look();
            }
            // BitBtn2 is the window's cancel button.
            window->BitBtn2->click();
        });
    }

    // Read back through the selection window, so the record shows what RecordResult stored; EXPECT
    // rather than ASSERT because the function must return a value.
    PlayerRecord Player(int32_t id) {
        PlayerRecord record;
        QString error;
        EXPECT_TRUE(Select->FindPlayer(id, record, error));
        return record;
    }

    QTemporaryDir Dir;
    TFormTuning Tuning;
    // Editor keeps Tuning's address and Select keeps Editor's, so the members are declared in that
    // order and destroyed in reverse.
    TFormNewPlayer Editor{&Tuning};
    std::unique_ptr<TFormSelect> Select;
    std::unique_ptr<TTableWindows> Tables;
    QStringList Errors;
    QString SaveName;
    QString OpenName;
};

// Walks one file through its whole life, checking its bytes against ExpectedTableFile after every
// step, with m indexed by table position.
TEST_F(TableWindowsTest, ATournamentOfThreeFromTheNewTableToTheLastResult) {
    const QString path = Dir.filePath(u"Кубок.tbl"_s);
    SaveName = path;
    // Table order: Алёхин (id 1), Таль (id 3, moved up), Капабланка (id 2).
    const std::vector<TTestParticipant> order = {
        {1, 1, u"Алёхин"_s}, {3, 3, u"Таль"_s}, {2, 2, u"Капабланка"_s}};
    // A new table: D on the diagonal, every other game unplayed.
    std::vector<std::vector<int32_t>> m = {{D, U, U}, {U, D, U}, {U, U, D}};

    // Rows 0–2 of the candidate list are the first three players in database order; BitBtn1 adds
    // them, the click picks Таль in row 3 and BitBtn6 moves him up, giving the order above.
    // BitBtn3 saves to SaveName and opens the load-table window answered next.
    AnswerModal(Tables->FormNewTable(), [this](QWidget*) {
        TFormNewTable& form = *Tables->FormNewTable();
        ASSERT_EQ(form.ListBox1->count(), 4) << "every player is a candidate";
        EXPECT_EQ(form.ListBox1->item(0)->text(), u"Алёхин"_s);
        for (int row : {0, 1, 2}) {
            form.ListBox1->item(row)->setSelected(true);
        }
        form.BitBtn1->click();
        ClickCell(*form.FixtureList1, 1, 3);
        form.BitBtn6->click();
        SaveScreenshot(&form, u"new_table_three"_s);
        EXPECT_TRUE(form.BitBtn3->isEnabled());
        form.BitBtn3->click();
    });
    // Game 1: 1-2, picked from the row of 2; 1 + 2 is odd, so 1 has White.
    PickWhenShown(2, 2, 1, 3, false, [&] {
        EXPECT_EQ(Tables->FormLoadTable()->windowTitle(), path);
        EXPECT_EQ(FileBytes(path), ExpectedTableFile(m, order)) << "the new table as saved";
    });
    // N5 starts the new-table dialog; both queued answers run from inside this call.
    Select->N5->trigger();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // Taking a game accepts and hides the selection window and makes the table the recent one,
    // shown through N11.
    EXPECT_EQ(Select->result(), QDialog::Accepted);
    EXPECT_FALSE(Select->isVisible());
    EXPECT_TRUE(Select->TableGame);
    EXPECT_EQ(Select->WhitePlayer.Name, u"Алёхин"_s);
    EXPECT_EQ(Select->BlackPlayer.Name, u"Таль"_s);
    EXPECT_EQ(TSettings().Table(), path);
    EXPECT_TRUE(Select->N11->isVisible());
    EXPECT_EQ(Tables->TablePathForAdjourn(), path);

    QString error;
    // 1 is a White win: White's row gets 1 and the mirrored cell -1, so Алёхин (position 1) over
    // Таль (position 2) sets m[0][1] and m[1][0]; 0 and -1 below are a draw and a Black win.
    ASSERT_TRUE(Select->RecordResult(1, error)) << error.toStdString();
    m[0][1] = 1;
    m[1][0] = -1;
    EXPECT_EQ(FileBytes(path), ExpectedTableFile(m, order)) << "after game 1";

    // Game 2: 1-3 from the row of 1, opened with "Открыть"; 1 + 3 is even, so 3 has White.
    Select->show();
    OpenName = path;
    // Scores after game 1: 1 for Алёхин, 0 for Таль, nothing for Капабланка; the places stay empty
    // at this stage.
    PickWhenShown(4, 1, 2, 1, true, [this] {
        EXPECT_EQ(LoadGrid().CellText(5, 1), u"1"_s);
        EXPECT_EQ(LoadGrid().CellText(5, 2), u"0"_s);
        EXPECT_EQ(LoadGrid().CellText(5, 3), QString()) << "has not played";
        EXPECT_EQ(LoadGrid().CellText(6, 1), QString()) << "no places yet";
        SaveScreenshot(Tables->FormLoadTable(), u"load_table_half_played"_s);
    });
    Select->N6->trigger();
    EXPECT_TRUE(Select->TableGame);
    EXPECT_EQ(Select->WhitePlayer.Name, u"Капабланка"_s);
    EXPECT_EQ(Select->BlackPlayer.Name, u"Алёхин"_s);
    // A draw puts 0 in both cells between positions 1 and 3.
    ASSERT_TRUE(Select->RecordResult(0, error)) << error.toStdString();
    m[2][0] = 0;
    m[0][2] = 0;
    EXPECT_EQ(FileBytes(path), ExpectedTableFile(m, order)) << "after game 2";

    // Game 3 after a restart, through the recent table: 2-3 from the row of 3; 2 + 3 is odd,
    // so 2 has White.
    Restart();
    ASSERT_TRUE(Select->N11->isVisible());
    EXPECT_EQ(Select->N11->statusTip(), path);
    EXPECT_FALSE(Select->TableGame);
    PickWhenShown(3, 3, 3, 2, false);
    Select->N11->trigger();
    EXPECT_EQ(Select->WhitePlayer.Name, u"Таль"_s);
    EXPECT_EQ(Select->BlackPlayer.Name, u"Капабланка"_s);
    // -1: Black (Капабланка) won, so Таль's row gets -1 and Капабланка's row gets 1.
    ASSERT_TRUE(Select->RecordResult(-1, error)) << error.toStdString();
    m[1][2] = -1;
    m[2][1] = 1;
    EXPECT_EQ(FileBytes(path), ExpectedTableFile(m, order)) << "after game 3";

    // The finished table: scores and places.
    Select->show();
    CancelWhenShown([this] {
        // Алёхин 1 + 0.5 and Капабланка 0.5 + 1 both make 1.5, written with the locale's decimal
        // point, and they share places 1-2.
        const QString half = u"1,5"_s.replace(u',', LoadGrid().locale().decimalPoint());
        EXPECT_EQ(LoadGrid().CellText(5, 1), half);
        EXPECT_EQ(LoadGrid().CellText(5, 2), u"0"_s);
        EXPECT_EQ(LoadGrid().CellText(5, 3), half);
        EXPECT_EQ(LoadGrid().CellText(6, 1), u"1-2"_s);
        EXPECT_EQ(LoadGrid().CellText(6, 2), u"3"_s);
        EXPECT_EQ(LoadGrid().CellText(6, 3), u"1-2"_s);
        // Every game cell of the finished table, diagonal included, leaves Ok disabled.
        for (int c = 2; c <= 4; ++c) {
            for (int r = 1; r <= 3; ++r) {
                ClickCell(LoadGrid(), c, r);
                EXPECT_FALSE(Tables->FormLoadTable()->BitBtn1->isEnabled());
            }
        }
        // No current cell, so the screenshot shows no selection.
        LoadGrid().SetCurrentCell(-1, -1);
        SaveScreenshot(Tables->FormLoadTable(), u"load_table_finished"_s);
    });
    Select->N11->trigger();
    EXPECT_TRUE(Select->TableGame) << "a cancel keeps the game as it was";
    EXPECT_EQ(Select->WhitePlayer.Name, u"Таль"_s);

    // The players' own records counted every game.
    EXPECT_EQ(Player(1).Wins, 1);
    EXPECT_EQ(Player(1).Draws, 1);
    EXPECT_EQ(Player(3).Losses, 2);
    EXPECT_EQ(Player(2).Wins, 1);
}

// A table of ids 1 and 2 only; a result whose pairing is not both of them must leave the file's
// bytes as they were.
TEST_F(TableWindowsTest, AResultOfPlayersOutsideTheTableChangesNothing) {
    const QString path = Dir.filePath(u"Двое.tbl"_s);
    WriteTable(path, {u"Алёхин"_s, u"Капабланка"_s});
    PickWhenShown(3, 1, 1, 2, false);
    Tables->OpenTable(path);
    ASSERT_TRUE(Select->TableGame);
    const QByteArray before = FileBytes(path);
    // Players 3 and 4 are no participants; neither is 4 with participant 1.
    const std::pair<int32_t, int32_t> pairs[] = {{3, 4}, {1, 4}, {4, 2}};
    for (const auto& [white, black] : pairs) {
        Select->WhitePlayer = Player(white);
        Select->BlackPlayer = Player(black);
        // TableGame is set again each time, so only the pairing check keeps the file unchanged.
        Select->TableGame = true;
        QString error;
        ASSERT_TRUE(Select->RecordResult(1, error)) << error.toStdString();
        EXPECT_EQ(FileBytes(path), before) << white << "-" << black;
    }
    // A game chosen by hand does not touch the table at all.
    Select->WhitePlayer = Player(1);
    Select->BlackPlayer = Player(2);
    // With TableGame false there is no table for an adjourned game either.
    Select->TableGame = false;
    QString error;
    ASSERT_TRUE(Select->RecordResult(1, error));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(Tables->TablePathForAdjourn(), QString());
}

// A second table opened and cancelled becomes the recent one, yet the game taken from the first
// keeps the first as its table.
TEST_F(TableWindowsTest, ATableOnlyLookedAtDoesNotTakeTheGamesResult) {
    const QString first = Dir.filePath(u"Первая.tbl"_s);
    const QString second = Dir.filePath(u"Вторая.tbl"_s);
    WriteTable(first, {u"Алёхин"_s, u"Капабланка"_s});
    WriteTable(second, {u"Алёхин"_s, u"Капабланка"_s});
    PickWhenShown(3, 1, 1, 2, false);
    Tables->OpenTable(first);
    const PlayerRecord white = Select->WhitePlayer;

    // Another table looked at and left with "Отмена": the game and its table stay.
    Select->show();
    CancelWhenShown();
    // OpenTable answers false on cancel and leaves the selection window open.
    EXPECT_FALSE(Tables->OpenTable(second));
    EXPECT_TRUE(Select->isVisible()) << "the selection window stays open";
    EXPECT_TRUE(Select->TableGame);
    EXPECT_EQ(Select->WhitePlayer.PlayerId, white.PlayerId);
    EXPECT_EQ(TSettings().Table(), second) << "but it is the recent table now";
    EXPECT_EQ(Select->N11->statusTip(), second);
    EXPECT_EQ(Tables->TablePathForAdjourn(), first);

    const QByteArray secondBefore = FileBytes(second);
    QString error;
    // The draw lands in the first table only, as 0 both ways between its two players.
    ASSERT_TRUE(Select->RecordResult(0, error));
    EXPECT_EQ(FileBytes(second), secondBefore);
    EXPECT_EQ(ExpectedTableFile({{D, 0}, {0, D}}, {{1, 1, u"Алёхин"_s}, {2, 2, u"Капабланка"_s}}),
              FileBytes(first));
    Select->hide();
}

// Id 9 is in no player record, since the database holds 1–4, so taking its pairing fails with one
// error about a removed player and no game is taken.
TEST_F(TableWindowsTest, APairingWithARemovedPlayerIsNotTaken) {
    const QString path = Dir.filePath(u"Старая.tbl"_s);
    TFixtureTable table;
    table.SetFixtureSize(0);
    table.AddParticipant(1, u"Алёхин"_s);
    table.AddParticipant(9, u"Ушедший"_s);
    QString error;
    ASSERT_TRUE(table.SaveToFile(path, error));
    PickWhenShown(3, 1, 1, 9, false);
    EXPECT_FALSE(Tables->OpenTable(path));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(u"удален"_s)) << Errors[0].toStdString();
    EXPECT_TRUE(Select->isVisible());
    EXPECT_FALSE(Select->TableGame);
    // PlayerId 0: no white player was put in.
    EXPECT_EQ(Select->WhitePlayer.PlayerId, 0);
    EXPECT_EQ(TSettings().Table(), path) << "it was opened all the same";
}

TEST_F(TableWindowsTest, ADamagedOrMissingTableIsNotOpened) {
    const QString good = Dir.filePath(u"Хорошая.tbl"_s);
    WriteTable(good, {u"Алёхин"_s, u"Капабланка"_s});
    // The good table is opened and cancelled only to make it the recent table.
    CancelWhenShown();
    Tables->OpenTable(good);
    ASSERT_EQ(TSettings().Table(), good);

    const QString damaged = Dir.filePath(u"Битая.tbl"_s);
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Too few bytes to be a whole table.
    file.write(QByteArray::fromHex("03000000ffffff"));
    file.close();
    // A damaged file and a missing file each give one error and leave the recent table alone.
    for (const QString& path : {damaged, Dir.filePath(u"Нет такой.tbl"_s)}) {
        Errors.clear();
        OpenName = path;
        Select->N6->trigger();
        EXPECT_EQ(Errors.size(), 1) << path.toStdString();
        EXPECT_EQ(TSettings().Table(), good) << "the recent table stays";
        EXPECT_EQ(Select->N11->statusTip(), good);
    }

    // The recent table's file deleted: the item is gone at the next start.
    ASSERT_TRUE(QFile::remove(good));
    Restart();
    EXPECT_FALSE(Select->N11->isVisible());
}

TEST_F(TableWindowsTest, CancelledOrFailedSavingOpensNothing) {
    // An empty name stands for a cancelled save dialog and reports nothing; a path in a folder
    // that does not exist fails to save and reports an error.
    const std::pair<QString, bool> names[] = {{QString(), false},
                                              {Dir.filePath(u"нет папки/т.tbl"_s), true}};
    for (const auto& [name, reported] : names) {
        Errors.clear();
        SaveName = name;
        AnswerModal(Tables->FormNewTable(), [this](QWidget*) {
            TFormNewTable& form = *Tables->FormNewTable();
            // Two candidates added, then BitBtn3 saves.
            form.ListBox1->item(0)->setSelected(true);
            form.ListBox1->item(1)->setSelected(true);
            form.BitBtn1->click();
            form.BitBtn3->click();
        });
        Select->N5->trigger();
        EXPECT_EQ(!Errors.isEmpty(), reported) << name.toStdString();
        // Either way there is no load-table window and no recent table, and the selection window
        // stays.
        EXPECT_FALSE(Tables->FormLoadTable()->isVisible());
        EXPECT_FALSE(TSettings().Table().has_value());
        EXPECT_TRUE(Select->isVisible());
    }
    // "Отмена" in the new-table dialog writes nothing either.
    SaveName = Dir.filePath(u"Новая.tbl"_s);
    // BitBtn4 cancels the dialog, so no file appears even with a save name ready.
    AnswerModal(Tables->FormNewTable(),
                [this](QWidget*) { Tables->FormNewTable()->BitBtn4->click(); });
    Select->N5->trigger();
    EXPECT_FALSE(QFile::exists(SaveName));
}

// ReopenTable sorts a resumed game's table path into Missing, Failed and Reopened; only Reopened
// leaves TableGame set.
TEST_F(TableWindowsTest, AResumedGameFindsItsTableAgain) {
    const QString path = Dir.filePath(u"Отложенная.tbl"_s);
    WriteTable(path, {u"Алёхин"_s, u"Капабланка"_s});
    // White is id 2 and Black id 1, so a White win puts 1 in row 2 and -1 in row 1, as the
    // expected matrix below shows.
    Select->WhitePlayer = Player(2);
    Select->BlackPlayer = Player(1);
    QString error;

    // The file is gone: an ordinary game.
    Select->TableGame = true;
    // Missing leaves no table path for adjourning either.
    EXPECT_EQ(Tables->ReopenTable(Dir.filePath(u"нет.tbl"_s), error), TReopenResult::Missing);
    EXPECT_FALSE(Select->TableGame);
    EXPECT_EQ(Tables->TablePathForAdjourn(), QString());

    // A damaged file: an ordinary game, and a message to show.
    const QString damaged = Dir.filePath(u"Битая.tbl"_s);
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a table");
    file.close();
    Select->TableGame = true;
    EXPECT_EQ(Tables->ReopenTable(damaged, error), TReopenResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Select->TableGame);

    // The file is there: a table game again, and its result lands in it.
    EXPECT_EQ(Tables->ReopenTable(path, error), TReopenResult::Reopened);
    EXPECT_TRUE(Select->TableGame);
    EXPECT_EQ(Tables->TablePathForAdjourn(), path);
    ASSERT_TRUE(Select->RecordResult(1, error)) << error.toStdString();
    EXPECT_EQ(ExpectedTableFile({{D, -1}, {1, D}}, {{1, 1, u"Алёхин"_s}, {2, 2, u"Капабланка"_s}}),
              FileBytes(path));
    // ReopenTable leaves the recent table unset.
    EXPECT_FALSE(TSettings().Table().has_value()) << "resuming does not touch the recent table";
}

} // namespace
