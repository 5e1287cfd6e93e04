// Table pairings and adjourned games after the player list changed, and the resume of an
// adjourned game: its replay, closing the window during it, its table, and a table path too
// long for the adjourned-game file. Driven through the main window as a user drives it.

#include "../windows/ModalHelper.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "Screenshots.h"

#include "board/ChessBrd.h"
#include "game/AdjournFile.h"
#include "game/ProgramWindows.h"
#include "platform/Settings.h"
#include "players/JpgImage.h"
#include "players/PlayerFile.h"
#include "players/ResourceLib.h"
#include "players/Select.h"
#include "tables/FixtureList.h"
#include "tables/FixtureTable.h"
#include "tables/LoadTable.h"
#include "tables/TableWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using TAnswerer = MainWindowTesting::TModalAnswerer;

const QStringList Names = {u"Анна"_s, u"Борис"_s, u"Вера"_s, u"Глеб"_s};

struct ResumeTest : MainWindowTesting::TMainWindowFixture {
    // Four persons, ids 1..4, each with a photograph of its own colour.
    void SetUp() override { SeedAndOpen({{Names[0]}, {Names[1]}, {Names[2]}, {Names[3]}}); }

    // Removes a player the way the selection window does: every larger id goes down.
    void Remove(const QString& name) {
        QString error;
        ASSERT_TRUE(W.Select->Database.LoadPlayers(error));
        ASSERT_TRUE(W.Select->Database.RemovePlayer(Stored(name).PlayerId, error));
    }
    // A table of the given players, with the ids they have now.
    QString WriteTable(const QString& path, const QStringList& participants) {
        TFixtureTable table;
        table.SetFixtureSize(0);
        for (const QString& name : participants)
            table.AddParticipant(Stored(name).PlayerId, name);
        QString error;
        EXPECT_TRUE(table.SaveToFile(path, error)) << error.toStdString();
        return path;
    }
    // "Выбор игроков", "Таблица" / "Открыть" on path, and the grid cell (column, row)
    // taken with "Ok". A refused pairing leaves the selection window open: it is closed.
    void PickFromTable(const QString& path, int column, int row) {
        W.Tables->GetOpenTableName = [path](QWidget*) { return path; };
        TFormSelect* select = W.Select;
        TFormLoadTable* load = W.Tables->FormLoadTable();
        WhenModal([=](QWidget*) {
            WhenModal([=](QWidget*) {
                bool can = true;
                load->FixtureList1SelectCell(column, row, can);
                ASSERT_TRUE(load->BitBtn1->isEnabled());
                load->BitBtn1->click();
            });
            select->N6->trigger();
            if (select->isVisible())
                select->reject();
        });
        W.Main->NSelect->trigger();
    }
    // A game of the two by hand with a few moves, adjourned to file.
    void AdjournGame(const QString& white, const QString& black, const QString& file) {
        QString error;
        ASSERT_TRUE(W.Select->Database.LoadPlayers(error));
        W.Select->WhitePlayer = Stored(white);
        W.Select->BlackPlayer = Stored(black);
        W.Main->NNew->setEnabled(true);
        W.Main->NNew->trigger();
        Drag(E2, E4);
        Drag(E7, E5);
        Drag(G1, F3);
        Drag(B8, C6);
        ASSERT_EQ(Board->CurrentMove, 3);
        W.Main->AskAdjournSaveName = [file] { return file; };
        W.Main->NAdjourn->trigger();
        W.Main->Timer1->stop();
    }
    void Resume(const QString& file) {
        W.Main->AskAdjournOpenName = [file] { return file; };
        W.Main->NProceed->trigger();
    }
    // The main window's figures: the lower area shows White, the upper Black.
    QString Figures(bool lower) {
        QStringList f;
        for (int i = 0; i < 4; ++i)
            f << W.Main->LabeledEdit[(lower ? 4 : 0) + i]->text();
        return f.join(u' ');
    }
};

// The table was written for Борис, Вера and Глеб (ids 2, 3, 4); then Анна (id 1) is
// removed, so by id the pairing Борис–Вера would be Вера–Глеб.
TEST_F(ResumeTest, ATablePairingChosenAfterARemovalCreditsTheRightPlayers) {
    const QString path = WriteTable(Dir.filePath(u"Кубок.tbl"_s), {Names[1], Names[2], Names[3]});
    Remove(Names[0]);
    QStringList errors;
    W.Tables->ShowError = [&](QWidget*, const QString& text) { errors << text; };
    PickFromTable(path, 3, 1); // Борис's row, Вера's column: Борис plays White
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(W.Select->WhitePlayer.Name, Names[1]);
    EXPECT_EQ(W.Select->BlackPlayer.Name, Names[2]);
    EXPECT_TRUE(W.Select->TableGame);
    ASSERT_TRUE(W.Main->NNew->isEnabled());

    W.Main->NNew->trigger();
    Drag(E2, E4);
    {
        TAnswerer yes(u"Ok"_s);
        W.Main->NResign->trigger(); // Black resigns
    }
    EXPECT_FALSE(W.Main->GameRunning());
    TFixtureTable after;
    QString error;
    ASSERT_TRUE(after.LoadFromFile(path, error));
    EXPECT_EQ(after.Result(0, 1), ResultWon);  // Борис's row
    EXPECT_EQ(after.Result(1, 0), ResultLost); // Вера's row
    EXPECT_EQ(after.Result(1, 2), ResultUnplayed);
    EXPECT_EQ(after.Result(2, 1), ResultUnplayed); // Глеб has played nothing
    // The file now carries today's ids.
    EXPECT_EQ(after.GetParticipant(0).PlayerId, 1);
    EXPECT_EQ(after.GetParticipant(1).PlayerId, 2);
    EXPECT_EQ(after.GetParticipant(2).PlayerId, 3);
    EXPECT_EQ(Stored(Names[1]).Wins, 1);
    EXPECT_EQ(Stored(Names[2]).Losses, 1);
    EXPECT_EQ(Stored(Names[3]).Wins + Stored(Names[3]).Losses, 0);
    EXPECT_EQ(Figures(true), u"%1 1 0 0"_s.arg(Stored(Names[1]).Rating));
    EXPECT_EQ(Figures(false), u"%1 0 0 1"_s.arg(Stored(Names[2]).Rating));
}

TEST_F(ResumeTest, ATablePairingWhosePlayerWasRemovedIsRefused) {
    const QString path = WriteTable(Dir.filePath(u"Кубок.tbl"_s), {Names[1], Names[2], Names[3]});
    Remove(Names[2]); // Вера; Глеб becomes 3, her old id
    QStringList errors;
    W.Tables->ShowError = [&](QWidget*, const QString& text) { errors << text; };
    PickFromTable(path, 3, 1); // Борис against Вера
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(u"Участник Вера удален из списка игроков"_s))
        << errors[0].toStdString();
    EXPECT_FALSE(W.Select->TableGame);
    EXPECT_EQ(W.Select->WhitePlayer.PlayerId, 0);
    EXPECT_FALSE(W.Main->NNew->isEnabled());
    EXPECT_FALSE(W.Main->GameRunning());
}

TEST_F(ResumeTest, AnAdjournedGameAfterARemoval) {
    const QString file = Dir.filePath(u"game.adj"_s);
    AdjournGame(Names[2], Names[3], file); // Вера (3) against Глеб (4)
    ASSERT_TRUE(QFileInfo::exists(file));
    Open();
    Remove(Names[0]);
    Resume(file);
    ASSERT_TRUE(W.Main->GameRunning());
    EXPECT_EQ(W.Select->WhitePlayer.Name, Names[2]);
    EXPECT_EQ(W.Select->WhitePlayer.PlayerId, 2);
    EXPECT_EQ(W.Select->BlackPlayer.Name, Names[3]);
    EXPECT_FALSE(QFileInfo::exists(file));

    // Adjourned again, and now Глеб is removed: the resume names him and starts nothing.
    W.Main->AskAdjournSaveName = [file] { return file; };
    W.Main->NAdjourn->trigger();
    ASSERT_TRUE(QFileInfo::exists(file));
    W.Main->Timer1->stop();
    Open();
    Remove(Names[3]);
    TAnswerer answer(u"Ok"_s);
    Resume(file);
    EXPECT_FALSE(W.Main->GameRunning());
    ASSERT_EQ(answer.Seen.size(), 2);
    EXPECT_TRUE(answer.Seen[0].contains(u"Участник Глеб удален из списка игроков."_s));
    EXPECT_TRUE(answer.Seen[1].contains(u"Ошибка загрузки позиции."_s));
    EXPECT_TRUE(QFileInfo::exists(file));
}

// Everything that could change the game is off while the moves are replayed.
TEST_F(ResumeTest, TheMenuIsOffDuringTheReplay) {
    const QString file = Dir.filePath(u"game.adj"_s);
    AdjournGame(Names[0], Names[1], file);
    ASSERT_TRUE(QFileInfo::exists(file));
    Open();
    QGuiApplication::clipboard()->setText(u"8/8/8/8/8/8/8/K6k w - - 0 1"_s);
    QStringList on;
    bool looked = false;
    QTimer::singleShot(400, [&] {
        looked = true;
        EXPECT_TRUE(W.Main->Replaying());
        W.Main->NCheckPaste->aboutToShow(); // the "Анализ" menu refreshes "Вставить"
        const std::pair<const char*, bool> items[] = {
            {"Выбор игроков", W.Main->NSelect->isEnabled()},
            {"Старт", W.Main->NNew->isEnabled()},
            {"Предложить ничью", W.Main->NDraw->isEnabled()},
            {"Сдаюсь", W.Main->NResign->isEnabled()},
            {"Присудить", W.Main->NSentence->isEnabled()},
            {"Доиграть", W.Main->NProceed->isEnabled()},
            {"Отложить", W.Main->NAdjourn->isEnabled()},
            {"Установка позиции", W.Main->NPosition->isEnabled()},
            {"Анализ/Старт", W.Main->NAnalyze->isEnabled()},
            {"Вставить", W.Main->NPaste->isEnabled()},
            {"Параметры", W.Main->NSetting->isEnabled()},
            {"доска", Board->isEnabled()},
        };
        for (const auto& [name, enabled] : items)
            if (enabled)
                on << QString::fromUtf8(name);
        SaveScreenshot(W.Main.get(), u"main-window-replay"_s);
        // A second resume asked for now does nothing.
        W.Main->NProceed->trigger();
    });
    int asked = 0;
    W.Main->AskAdjournOpenName = [&] {
        ++asked;
        return file;
    };
    W.Main->NProceed->trigger();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(on.isEmpty()) << on.join(u", "_s).toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(W.Main->GameRunning());
    EXPECT_FALSE(W.Main->Replaying());
    EXPECT_TRUE(W.Main->NAdjourn->isEnabled());
    EXPECT_TRUE(W.Main->NAnalyze->isEnabled());
    EXPECT_FALSE(W.Main->NDraw->isEnabled());
    EXPECT_FALSE(W.Main->NSelect->isEnabled());
    EXPECT_EQ(Board->CurrentMove, 3);
    QTest::qWait(300);
    EXPECT_FALSE(W.Main->NDraw->isEnabled());
}

// Closing during the replay asks; "Отмена" lets the replay go on, "Ok" stops it and the
// adjourned game's file stays for another time.
TEST_F(ResumeTest, ClosingDuringTheReplay) {
    const QString file = Dir.filePath(u"game.adj"_s);
    AdjournGame(Names[0], Names[1], file);
    ASSERT_TRUE(QFileInfo::exists(file));
    const QByteArray bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const QString& button : {u"Отмена"_s, u"Ok"_s}) {
        Open();
        TAnswerer answer(button);
        bool closed = true;
        QTimer::singleShot(400, [&] { closed = W.Main->close(); });
        Resume(file);
        ASSERT_EQ(answer.Seen.size(), 1) << button.toStdString();
        EXPECT_TRUE(answer.Seen[0].contains(u"Прервать и выйти?"_s));
        if (button == u"Отмена"_s) {
            EXPECT_FALSE(closed);
            EXPECT_TRUE(W.Main->GameRunning());
            EXPECT_EQ(Board->CurrentMove, 3);
            EXPECT_FALSE(QFileInfo::exists(file));
            // Put the file back for the second round.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        } else {
            EXPECT_TRUE(closed);
            EXPECT_FALSE(W.Main->isVisible());
            EXPECT_FALSE(W.Main->GameRunning());
            EXPECT_LT(Board->CurrentMove * 2, 6) << "the replay stopped";
            EXPECT_TRUE(QFileInfo::exists(file));
        }
    }
}

// A table that exists but cannot be read: the reason, "Ошибка загрузки позиции.", no game,
// and the adjourned file stays.
TEST_F(ResumeTest, AnUnreadableTableStopsTheResume) {
    const QString path = WriteTable(Dir.filePath(u"Кубок.tbl"_s), {Names[0], Names[1]});
    const QString file = Dir.filePath(u"game.adj"_s);
    W.Select->TableGame = true;
    {
        TFixtureTable table;
        QString error;
        ASSERT_TRUE(table.LoadFromFile(path, error));
        W.Tables->InPlay.Take(table, path);
    }
    AdjournGame(Names[0], Names[1], file);
    ASSERT_TRUE(QFileInfo::exists(file));
    Open();
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a table");
    damaged.close();
    TAnswerer answer(u"Ok"_s);
    Resume(file);
    EXPECT_FALSE(W.Main->GameRunning());
    ASSERT_EQ(answer.Seen.size(), 2);
    EXPECT_FALSE(answer.Seen[0].contains(u"Ошибка загрузки позиции."_s)); // the reason first
    EXPECT_TRUE(answer.Seen[1].contains(u"Ошибка загрузки позиции."_s));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(W.Select->TableGame);
    EXPECT_TRUE(W.Main->NProceed->isEnabled());
}

// A table path too long for the file: inside the data folder it is kept relative to it and
// the game finds its table again; elsewhere the user is asked before the game is kept
// without its table.
TEST_F(ResumeTest, ATablePathTooLongForTheFile) {
    const QString deep = Dir.filePath(QString(70, u'д'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString inside = WriteTable(deep + u"/Кубок.tbl"_s, {Names[0], Names[1]});
    ASSERT_FALSE(AdjournPathFits(inside));
    const auto takeTable = [&](const QString& path) {
        TFixtureTable table;
        QString error;
        ASSERT_TRUE(table.LoadFromFile(path, error));
        W.Tables->InPlay.Take(table, path);
        W.Select->TableGame = true;
    };
    takeTable(inside);
    const QString file = Dir.filePath(u"game.adj"_s);
    {
        TAnswerer answer(u"Ok"_s);
        AdjournGame(Names[0], Names[1], file);
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_TRUE(answer.Seen.isEmpty()) << "nothing to ask";
    }
    TAdjournedGame game;
    QString error;
    ASSERT_TRUE(LoadAdjournFile(file, game, error));
    EXPECT_EQ(game.TablePath, QString(70, u'д') + u"/Кубок.tbl"_s);
    Open();
    Resume(file);
    ASSERT_TRUE(W.Main->GameRunning());
    EXPECT_TRUE(W.Select->TableGame);
    EXPECT_EQ(W.Tables->TablePathForAdjourn(), inside);
    W.Main->Timer1->stop();

    // Outside the data folder: asked first; "Отмена" writes nothing, "Ok" keeps the game
    // without its table.
    QTemporaryDir other;
    const QString far = other.filePath(QString(80, u'x'));
    ASSERT_TRUE(QDir().mkpath(far));
    const QString outside = WriteTable(far + u"/Кубок.tbl"_s, {Names[0], Names[1]});
    for (const QString& button : {u"Отмена"_s, u"Ok"_s}) {
        QFile::remove(file);
        Open();
        takeTable(outside);
        TAnswerer answer(button);
        AdjournGame(Names[0], Names[1], file);
        ASSERT_EQ(answer.Seen.size(), 1);
        EXPECT_TRUE(answer.Seen[0].contains(u"Путь к таблице не помещается"_s));
        if (button == u"Отмена"_s) {
            EXPECT_FALSE(QFileInfo::exists(file));
            continue;
        }
        ASSERT_TRUE(LoadAdjournFile(file, game, error));
        EXPECT_TRUE(game.TablePath.isEmpty());
        ASSERT_TRUE(game.Names);
        EXPECT_EQ(game.Names->White, Names[0]);
    }
}

} // namespace
