// Whole games played through the main window as a user plays them: players chosen, moves
// dragged on the board, questions and messages answered, results in the player file.

#include "../windows/ModalHelper.h"
#include "MainWindowFixture.h"
#include "Screenshots.h"

#include "board/ChessBrd.h"
#include "board/Paste.h"
#include "game/ChessDialog.h"
#include "game/ChessMessage.h"
#include "game/ChessPromotion.h"
#include "game/FormLook.h"
#include "game/ProgramWindows.h"
#include "game/RecordList.h"
#include "game/SetPosition.h"
#include "platform/Settings.h"
#include "players/JpgImage.h"
#include "players/PhotoFrame.h"
#include "players/PlayerFile.h"
#include "players/ResourceLib.h"
#include "players/Select.h"
#include "tables/FixtureTable.h"
#include "tables/TableWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cctype>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Answers every modal window that comes up with the given button text ("Ok", "Отмена", or
// a promotion button's object name), for as long as it lives.
class TAnswerer : public QObject {
public:
    explicit TAnswerer(QString button) : Button(std::move(button)) {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Answer(); });
        Timer.start();
    }
    QString Button;
    QStringList Seen; // the texts of the windows answered
private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        QString text;
        for (QLabel* l : modal->findChildren<QLabel*>())
            text += l->text();
        Seen << modal->objectName() + u": "_s + text;
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && (b->text() == Button || b->objectName() == Button)) {
                b->click();
                return;
            }
        }
        // A message that closes by itself has no button.
    }
    QTimer Timer;
};

struct MainWindowTest : MainWindowTesting::TMainWindowFixture {
    // Two persons and two computer players, one that takes any draw and one that never
    // does, all rated 1900.
    void SetUp() override {
        SeedAndOpen(
            {{u"Белов"_s}, {u"Чернов"_s}, {u"Миролюб"_s, 1, 100000}, {u"Упрямец"_s, 1, -100000}});
    }

    // The pair as the selection window leaves it after "Ok".
    void Choose(const QString& white, const QString& black) {
        QString error;
        ASSERT_TRUE(W.Select->Database.LoadPlayers(error));
        for (const PlayerRecord& p : W.Select->PlayerList) {
            if (p.Name == white)
                W.Select->WhitePlayer = p;
            if (p.Name == black)
                W.Select->BlackPlayer = p;
        }
        W.Main->ShowPlayers();
        W.Main->NNew->setEnabled(true);
        W.Main->NAnalyze->setEnabled(true);
    }
    bool WaitFor(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, 120000);
    }
};

} // namespace

TEST_F(MainWindowTest, FirstStartShowsTheDefaultsAndExitStoresThem) {
    EXPECT_EQ(W.Main->StaticText1->text(), u"1:30:00"_s);
    EXPECT_EQ(W.Main->StaticText2->text(), u"1:30:00"_s);
    EXPECT_FALSE(W.Main->NSound->isChecked());
    EXPECT_FALSE(W.Main->NNew->isEnabled());
    EXPECT_TRUE(W.Main->NSelect->isEnabled());
    SaveScreenshot(W.Main.get(), u"main-window-start"_s);
    W.Main->close();
    W.Main.reset();
    TSettings settings;
    EXPECT_EQ(settings.Sound(), std::optional<bool>(false));
    EXPECT_EQ(settings.TimeControl(), std::optional<int>(90));
}

TEST_F(MainWindowTest, QuickestMateBetweenPersons) {
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    EXPECT_TRUE(W.Main->GameRunning());
    EXPECT_FALSE(W.Main->NSelect->isEnabled());
    EXPECT_TRUE(W.Main->NAdjourn->isEnabled());
    TAnswerer answer(u"Ok"_s);
    Drag(F2, F3);
    Drag(E7, E5);
    Drag(G2, G4);
    EXPECT_TRUE(W.Main->NResign->isEnabled()); // Black, a person, is to move
    SaveScreenshot(W.Main.get(), u"main-window-game"_s);
    Drag(D8, H4);
    EXPECT_FALSE(W.Main->GameRunning());
    ASSERT_EQ(answer.Seen.size(), 1);
    EXPECT_TRUE(answer.Seen[0].contains(u"Мат. Черные выиграли."_s));
    EXPECT_EQ(W.RecordList->Lines(),
              (QStringList{u"Белов - Чернов"_s, u"1. f2-f3,e7-e5"_s, u"2. g2-g4,Фd8-h4"_s,
                           u"Мат. Черные выиграли."_s}));
    EXPECT_EQ(Stored(u"Белов"_s).Rating, 1895);
    EXPECT_EQ(Stored(u"Белов"_s).Losses, 1);
    EXPECT_EQ(Stored(u"Чернов"_s).Rating, 1905);
    EXPECT_EQ(Stored(u"Чернов"_s).Wins, 1);
    EXPECT_EQ(W.Main->LabeledEdit[0]->text(), u"1905"_s); // Black's figures at the top
    // After the end: a new choice is needed, the other commands are back.
    EXPECT_TRUE(W.Main->NSelect->isEnabled());
    EXPECT_FALSE(W.Main->NNew->isEnabled());
    EXPECT_TRUE(W.Main->NProceed->isEnabled());
    EXPECT_TRUE(W.Main->NPosition->isEnabled());
    EXPECT_TRUE(W.Main->NSetting->isEnabled());
    EXPECT_FALSE(Board->isEnabled());

    // The record window's "Как &PGN" writes the game in standard notation.
    const QString pgn = Dir.filePath(u"game.pgn"_s);
    W.Main->AskPgnFileName = [&] { return pgn; };
    W.RecordList->NPgn->trigger();
    QFile file(pgn);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(u"[White \"Белов\"]"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"[Result \"0-1\"]"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"1. f3 e5 2. g4 Qh4# 0-1"_s)) << text.toStdString();
}

TEST_F(MainWindowTest, ComputersPlayAGameToItsEnd) {
    Choose(u"Миролюб"_s, u"Упрямец"_s);
    Board->AnimateMoves = false;
    TAnswerer answer(u"Ok"_s);
    W.Main->NNew->trigger();
    ASSERT_TRUE(WaitFor([&] { return !W.Main->GameRunning(); }));
    ASSERT_GE(answer.Seen.size(), 1);
    const PlayerRecord a = Stored(u"Миролюб"_s);
    const PlayerRecord b = Stored(u"Упрямец"_s);
    EXPECT_EQ(a.Wins + a.Draws + a.Losses, 1);
    EXPECT_EQ(b.Wins + b.Draws + b.Losses, 1);
    EXPECT_EQ(a.Rating + b.Rating, 3800); // points move, none appear
    EXPECT_GT(W.RecordList->Lines().size(), 2);
}

TEST_F(MainWindowTest, FlagFallsWithABareKingAndDraws) {
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    TAnswerer answer(u"Ok"_s);
    // White keeps only the king; Black has a queen.
    Board->StopEngine();
    ASSERT_TRUE(PastePosition(*Board, u"3qk3/8/8/8/8/8/8/4K3 w - - 0 1"_s));
    Drag(E1, E2);
    Drag(D8, D7);
    EXPECT_TRUE(Board->WhiteNoMatingMaterial);
    W.Main->WhiteTime = 3 * 0.1 / 86400;
    ASSERT_TRUE(WaitFor([&] { return !W.Main->GameRunning(); }));
    EXPECT_TRUE(answer.Seen.value(0).contains(u"Белые просрочили время"_s));
    EXPECT_EQ(W.RecordList->Lines().last(), u"Белые просрочили время."_s);
    EXPECT_EQ(Stored(u"Белов"_s).Draws, 1);
    EXPECT_EQ(Stored(u"Чернов"_s).Draws, 1);
}

TEST_F(MainWindowTest, BlacksFlagFallsWithMaterialAndWhiteWins) {
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    TAnswerer answer(u"Ok"_s);
    Drag(E2, E4);
    W.Main->BlackTime = 2 * 0.1 / 86400;
    ASSERT_TRUE(WaitFor([&] { return !W.Main->GameRunning(); }));
    EXPECT_EQ(W.RecordList->Lines().last(), u"Черные просрочили время."_s);
    EXPECT_EQ(Stored(u"Белов"_s).Wins, 1);
}

TEST_F(MainWindowTest, DrawOffersToTheComputer) {
    Choose(u"Белов"_s, u"Упрямец"_s);
    Board->AnimateMoves = false;
    W.Main->NNew->trigger();
    Drag(E2, E4);
    ASSERT_TRUE(WaitFor([&] { return Board->WhiteToMove; })); // the computer answered
    TAnswerer answer(u"Ok"_s);
    W.Main->NDraw->trigger();
    EXPECT_TRUE(W.Main->GameRunning()); // "Поиграем..."
    EXPECT_TRUE(answer.Seen.join(u"|"_s).contains(u"Поиграем..."_s));

    // The other computer takes any draw.
    W.Main->close(); // asks, answered "Ok"
    EXPECT_FALSE(W.Main->GameRunning());
    Choose(u"Белов"_s, u"Миролюб"_s);
    W.Main->NNew->trigger();
    Drag(D2, D4);
    ASSERT_TRUE(WaitFor([&] { return Board->WhiteToMove; }));
    answer.Seen.clear();
    W.Main->NDraw->trigger();
    EXPECT_FALSE(W.Main->GameRunning());
    EXPECT_TRUE(answer.Seen.join(u"|"_s).contains(u"Согласен."_s));
    EXPECT_EQ(W.RecordList->Lines().last(), u"Ничья."_s);
    EXPECT_EQ(Stored(u"Миролюб"_s).Draws, 1);
}

TEST_F(MainWindowTest, APersonResigns) {
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    Drag(E2, E4);
    TAnswerer answer(u"Ok"_s);
    W.Main->NResign->trigger();
    EXPECT_TRUE(answer.Seen.value(0).contains(u"Черные сдаются?"_s));
    EXPECT_EQ(W.RecordList->Lines().last(), u"Черные сдались."_s);
    EXPECT_EQ(Stored(u"Белов"_s).Wins, 1);
}

TEST_F(MainWindowTest, AdjudicationThroughTheMenuOnceMove50IsPassed) {
    Choose(u"Миролюб"_s, u"Упрямец"_s);
    Board->AnimateMoves = false;
    W.Main->NNew->trigger();
    // The computers stand aside while fifty moves are played for them: every move new,
    // no capture and no end, so the game is still running when move 50 is passed.
    Board->StopEngine();
    Board->SetComputerPlaysWhite(false);
    Board->SetComputerPlaysBlack(false);
    std::set<std::string> seen{Board->PositionText(true)};
    const auto playOneNewMove = [&] { return PlayOneNewMove(seen); };
    while (Board->CurrentMove < 50 || !Board->WhiteToMove)
        ASSERT_TRUE(playOneNewMove());
    ASSERT_TRUE(W.Main->GameRunning());
    EXPECT_FALSE(W.Main->NSentence->isEnabled()); // move 50 itself is not enough
    ASSERT_TRUE(playOneNewMove());
    ASSERT_TRUE(playOneNewMove());
    ASSERT_EQ(Board->CurrentMove, 51);
    EXPECT_TRUE(W.Main->NSentence->isEnabled());
    // The computers stay aside: a mate of theirs while the question is open would end the
    // game before the answer.

    // "Отмена" leaves the game as it is; "Ok" gives Black the win.
    // The question is the item's caption with its accelerator mark, which the window
    // shows underlined.
    const QString question = u"Присудить Победу &черным?"_s;
    {
        TAnswerer cancel(u"Отмена"_s);
        W.Main->NSenBlack->trigger();
        ASSERT_EQ(cancel.Seen.size(), 1);
        EXPECT_EQ(cancel.Seen[0], u"FormChessDialog: Присудить Победу <u>ч</u>ерным?"_s);
    }
    EXPECT_EQ(W.Dialog->Panel2->Caption(), question);
    EXPECT_TRUE(W.Main->GameRunning());
    W.Dialog->Panel2->SetCaption({});
    TAnswerer answer(u"Ok"_s);
    W.Main->NSenBlack->trigger();
    ASSERT_EQ(answer.Seen.size(), 1);
    EXPECT_EQ(W.Dialog->Panel2->Caption(), question);
    EXPECT_FALSE(W.Main->GameRunning());
    EXPECT_EQ(W.RecordList->Lines().last(), u"Черные выиграли."_s);
    EXPECT_EQ(Stored(u"Упрямец"_s).Wins, 1);
    EXPECT_EQ(Stored(u"Миролюб"_s).Losses, 1);
}

// Drawn ends reached by moves on the main window's board between two persons.
struct TDrawnEnd {
    const char* Name;
    QString Start; // a pasted position; empty: the initial position
    std::vector<std::pair<int, int>> Moves;
    QString Message;
};

class MainWindowDrawnEnd : public MainWindowTest,
                           public ::testing::WithParamInterface<TDrawnEnd> {};

TEST_P(MainWindowDrawnEnd, EndsTheGameAsADraw) {
    const TDrawnEnd& end = GetParam();
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    if (!end.Start.isEmpty()) {
        Board->StopEngine();
        ASSERT_TRUE(PastePosition(*Board, end.Start));
    }
    TAnswerer answer(u"Ok"_s);
    for (const auto& [from, to] : end.Moves) {
        ASSERT_TRUE(W.Main->GameRunning());
        Drag(from, to);
    }
    EXPECT_FALSE(W.Main->GameRunning());
    ASSERT_EQ(answer.Seen.size(), 1);
    EXPECT_TRUE(answer.Seen[0].endsWith(end.Message)) << answer.Seen[0].toStdString();
    EXPECT_EQ(W.RecordList->Lines().last(), u"Ничья."_s);
    EXPECT_EQ(Stored(u"Белов"_s).Draws, 1);
    EXPECT_EQ(Stored(u"Чернов"_s).Draws, 1);
    EXPECT_EQ(Stored(u"Белов"_s).Rating, 1900);
    EXPECT_TRUE(W.Main->NSelect->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MainWindowDrawnEnd,
    ::testing::Values(
        TDrawnEnd{"Stalemate", u"7k/4Q3/6K1/8/8/8/8/8 w - - 0 1"_s, {{E7, F7}}, u"Пат. Ничья."_s},
        TDrawnEnd{"ThreefoldRepetition",
                  {},
                  // The start position is not counted: the one after Nf3 comes three times.
                  {{G1, F3},
                   {G8, F6},
                   {F3, G1},
                   {F6, G8},
                   {G1, F3},
                   {G8, F6},
                   {F3, G1},
                   {F6, G8},
                   {G1, F3}},
                  u"Три повторения позиции. Ничья."_s}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainWindowTest, PhotosFollowThePlayersWhenAResultReordersTheList) {
    // Both at 1900, Белов first, and the tiles are built then. Before the game ends the
    // player file changes under them (Чернов's figures were raised by a result recorded
    // elsewhere), so recording this game re-sorts the list with Чернов first while the
    // tiles keep the order they were built in.
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Select->BuildTiles();
    const auto photoOf = [&](const QString& name) {
        for (const TFrame1* tile : W.Select->Tiles())
            if (tile->PlayerName() == name)
                return tile->TilePhoto().convertToFormat(QImage::Format_RGB32);
        return QImage();
    };
    const auto shown = [](QLabel* image) {
        return image->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage white = photoOf(u"Белов"_s);
    const QImage black = photoOf(u"Чернов"_s);
    ASSERT_FALSE(white.isNull());
    ASSERT_NE(white, black);
    EXPECT_EQ(shown(W.Main->Image1), black); // Black at the top
    EXPECT_EQ(shown(W.Main->Image2), white);

    W.Main->NNew->trigger();
    {
        std::vector<PlayerRecord> players;
        QString error;
        ASSERT_EQ(ReadPlayerFile(Dir.filePath(u"Players.rat"_s), players, error), TReadStatus::Ok);
        for (PlayerRecord& p : players)
            if (p.Name == u"Чернов"_s)
                p.Rating = 1950;
        ASSERT_TRUE(WritePlayerFile(Dir.filePath(u"Players.rat"_s), players, error));
    }
    TAnswerer answer(u"Ok"_s);
    Drag(F2, F3);
    Drag(E7, E5);
    Drag(G2, G4);
    Drag(D8, H4);
    ASSERT_FALSE(W.Main->GameRunning());
    ASSERT_EQ(W.Select->PlayerList.front().Name, u"Чернов"_s);
    EXPECT_EQ(W.Main->LabeledEdit[0]->text(), u"1954"_s);
    EXPECT_EQ(shown(W.Main->Image1), black);
    EXPECT_EQ(shown(W.Main->Image2), white);

    // Turning the board swaps the faces with the figures.
    W.Main->NRotate->trigger();
    EXPECT_EQ(shown(W.Main->Image1), white);
    EXPECT_EQ(shown(W.Main->Image2), black);
    EXPECT_EQ(W.Main->LabeledEdit[4]->text(), u"1954"_s);
}

TEST_F(MainWindowTest, TheClockChargesTheTimeThatPassedWhileTheWindowWasBusy) {
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    const double whiteBefore = W.Main->WhiteTime;
    const double blackBefore = W.Main->BlackTime;
    // Nothing ticks while the window is busy; the time is still White's.
    QThread::msleep(1500);
    QTest::qWait(250);
    EXPECT_LE(W.Main->WhiteTime, whiteBefore - 1.5 / 86400);
    EXPECT_EQ(W.Main->BlackTime, blackBefore);
    // A move hands the clock over: from then on Black's time runs, White's stands.
    Drag(E2, E4);
    const double whiteAfterMove = W.Main->WhiteTime;
    QThread::msleep(600);
    QTest::qWait(250);
    EXPECT_EQ(W.Main->WhiteTime, whiteAfterMove);
    EXPECT_LE(W.Main->BlackTime, blackBefore - 0.6 / 86400);
}

TEST_F(MainWindowTest, ThePromotionChoiceIsTimedToThePromotingSide) {
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    Board->StopEngine();
    ASSERT_TRUE(PastePosition(*Board, u"7k/P7/8/8/8/8/8/K7 w - - 0 1"_s));
    const double whiteBefore = W.Main->WhiteTime;
    const double blackBefore = W.Main->BlackTime;
    double whileChoosingWhite = 0;
    double whileChoosingBlack = 0;
    // The picker is answered only after several clock ticks.
    QTimer::singleShot(800, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        whileChoosingWhite = W.Main->WhiteTime;
        whileChoosingBlack = W.Main->BlackTime;
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->objectName() == u"BtnColor1"_s)
                b->click();
    });
    Drag(A7, A8);
    EXPECT_EQ(Board->Cells[A8], 'Q');
    EXPECT_EQ(whileChoosingBlack, blackBefore);
    EXPECT_LT(whileChoosingWhite, whiteBefore);
    EXPECT_TRUE(W.Main->GameRunning());
}

TEST_F(MainWindowTest, AResultThatCannotBeRecordedIsReportedWithTheClocksStopped) {
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    Drag(F2, F3);
    Drag(E7, E5);
    Drag(G2, G4);
    ASSERT_TRUE(QFile::remove(Dir.filePath(u"Players.rat"_s)));
    QStringList seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << (W.Main->GameRunning() ? u"error, clocks running"_s : u"error"_s);
            box->accept();
            return;
        }
        seen << (W.Main->GameRunning() ? u"message, clocks running"_s : u"message"_s);
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == u"Ok"_s)
                b->click();
    });
    poll.start();
    Drag(D8, H4);
    EXPECT_EQ(seen, (QStringList{u"error"_s, u"message"_s}));
    EXPECT_FALSE(W.Main->GameRunning());
    EXPECT_EQ(W.RecordList->Lines().last(), u"Мат. Черные выиграли."_s);
}

TEST_F(MainWindowTest, APersonPromotesThroughThePicker) {
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    Board->StopEngine();
    ASSERT_TRUE(PastePosition(*Board, u"7k/P7/8/8/8/8/8/K7 w - - 0 1"_s));
    TAnswerer answer(u"BtnColor2"_s); // the rook
    Drag(A7, A8);
    EXPECT_EQ(Board->Cells[A8], 'R');
    EXPECT_TRUE(W.Main->GameRunning());
}

TEST_F(MainWindowTest, ClosingDuringAGameAsks) {
    Choose(u"Белов"_s, u"Чернов"_s);
    W.Main->NNew->trigger();
    {
        TAnswerer answer(u"Отмена"_s);
        EXPECT_FALSE(W.Main->close());
        EXPECT_TRUE(answer.Seen.value(0).contains(u"Идет игра. Все равно выйти?"_s));
    }
    EXPECT_TRUE(W.Main->GameRunning());
    const QString before = W.Main->StaticText2->text();
    QTest::qWait(1200);
    EXPECT_NE(W.Main->StaticText2->text(), before); // White's clock runs on
}

TEST_F(MainWindowTest, AdjournAndResumeInAFreshWindow) {
    Choose(u"Белов"_s, u"Чернов"_s);
    // The game belongs to a table of the two players.
    const QString tablePath = Dir.filePath(u"cup.tbl"_s);
    PlayChosenPairInTable(tablePath);
    W.Main->NNew->trigger();
    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4",
                           "g8f6", "e1g1", "f8e7", "f1e1", "b7b5", "a4b3", "d7d6",
                           "c2c3", "e8g8", "h2h3", "c6a5", "b3c2"};
    for (const char* m : moves)
        Drag(SquareFromName(std::string(m, 2)), SquareFromName(std::string(m + 2, 2)));
    ASSERT_FALSE(Board->WhiteToMove);
    ASSERT_EQ(Board->CurrentMove, 10);
    W.Main->WhiteTime = 12 * 60 / 86400.0;
    const QString file = Dir.filePath(u"game.adj"_s);
    W.Main->AskAdjournSaveName = [&] { return file; };
    W.Main->NAdjourn->trigger();
    EXPECT_TRUE(W.Main->GameRunning());         // adjourning does not end the game
    EXPECT_EQ(QFileInfo(file).size(), 142 + 0); // 104 + 19 half-moves
    EXPECT_EQ(W.Tables->TablePathForAdjourn(), tablePath);
    const std::string position = Board->PositionText(true);
    W.Main->Timer1->stop();
    W.Main.reset();

    W = CreateProgramWindows(Dir.path());
    Board = W.Main->ChessBrd1;
    Board->AnimationDelay = 0;
    W.Main->PlayMoveSound = nullptr;
    W.Main->show();
    W.Main->AskAdjournOpenName = [&] { return file; };
    W.Main->NProceed->trigger();
    EXPECT_EQ(Board->PositionText(true), position);
    EXPECT_TRUE(W.Main->GameRunning());
    EXPECT_EQ(W.Main->StaticText2->text(), u"0:12:00"_s); // White's clock as it was saved
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(W.Main->NNew->isEnabled());
    EXPECT_TRUE(W.Main->NAdjourn->isEnabled());
    EXPECT_TRUE(W.Main->NAnalyze->isEnabled());
    SaveScreenshot(W.Main.get(), u"main-window-resumed"_s);
    // The table came back with the game: after Black's move White resigns, and the result
    // lands in the table.
    EXPECT_TRUE(W.Select->TableGame);
    Drag(C7, C5);
    {
        TAnswerer yes(u"Ok"_s);
        W.Main->NResign->trigger();
    }
    TFixtureTable after;
    QString error;
    ASSERT_TRUE(after.LoadFromFile(tablePath, error));
    EXPECT_EQ(after.Result(0, 1), ResultLost); // White's row
    EXPECT_EQ(after.Result(1, 0), ResultWon);  // Black's row

    // The same file again, and a damaged one: the message, and no game starts.
    TAnswerer answer(u"Ok"_s);
    W.Main->NProceed->trigger();
    EXPECT_TRUE(answer.Seen.value(0).contains(u"Ошибка загрузки позиции."_s));
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(50, '\1'));
    damaged.close();
    W.Main->NProceed->trigger();
    EXPECT_EQ(answer.Seen.size(), 2);
    EXPECT_FALSE(W.Main->GameRunning());
    EXPECT_TRUE(QFileInfo::exists(file)); // a failed resume keeps the file
}

TEST_F(MainWindowTest, CopyPasteAndAnalysis) {
    Choose(u"Миролюб"_s, u"Чернов"_s);
    Board->AnimateMoves = false;
    ASSERT_TRUE(PastePosition(*Board, u"4k3/8/8/3pP3/8/8/8/4K3 w - d6 5 30"_s));
    W.Main->NCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"4k3/8/8/3pP3/8/8/8/4K3 w  d6 5 0"_s);
    Board->NewGame();
    W.Main->NPaste->trigger();
    EXPECT_EQ(Board->PositionText(true), "4k3/8/8/3pP3/8/8/8/4K3 w  d6 ");
    EXPECT_EQ(Board->HalfMoveClock, 5);

    // Analysis from here: the computer has White and is to move.
    W.Main->NAnalyze->trigger();
    EXPECT_TRUE(W.Main->GameRunning());
    ASSERT_TRUE(WaitFor([&] { return !Board->WhiteToMove; }));

    TAnswerer answer(u"Ok"_s);
    QGuiApplication::clipboard()->setText(u"rnbqkbnr/pppppppp"_s);
    W.Main->StopGame();
    W.Main->NPaste->trigger();
    EXPECT_TRUE(answer.Seen.value(0).contains(u"Неверный формат буфера обмена."_s));
}

TEST_F(MainWindowTest, PositionSetUpTakenOnOk) {
    W.Set->ChessBrd1->SetPosition(std::string(4, ' ') + "k" + std::string(55, ' ') + "K");
    W.Set->CheckBox5->setChecked(false); // "Ход белых" off
    {
        TAnswerer cancel(u"Отмена"_s);
        W.Main->NPosition->trigger();
    }
    EXPECT_TRUE(Board->WhiteToMove); // "Отмена" changes nothing
    EXPECT_EQ(Board->Cells[E2], 'P');
    {
        TAnswerer ok(u"Ok"_s);
        W.Main->NPosition->trigger();
    }
    EXPECT_FALSE(Board->WhiteToMove);
    EXPECT_EQ(Board->PositionText(true), "4k3/8/8/8/8/8/8/4K3 b KQkq - ");
}
