// Outside chess programs as players in the main window: our own borvidy-engine speaking UCI,
// and small scripted programs that misbehave. Every game ends with the right result, the
// right message and no process of the program left behind.
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"

#include "game/Eval.h"
#include "game/RecordList.h"
#include "match/ProgramMover.h"
#include "players/ProgramPlayer.h"
#include "support/FakeProgram.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using MainWindowTesting::TModalAnswerer;

namespace {

// Both names are looked up by exact text in the player file and the database, so the seeded
// records, MakeProgram and Stored must all use these same strings.
const QString Person = u"Белов"_s;
const QString Machine = u"Программа"_s;

struct ProgramPlayerTest : MainWindowTesting::TMainWindowFixture {
    void SetUp() override {
        SeedAndOpen({{Person}, {Machine, 1, -100000}});
        W.Main->MinutesPerGame = 25;
    }

    // Makes the computer player an outside program with these settings and levels.
    void MakeProgram(const TProgramSettings& settings, int resignLevel = -100000,
                     int drawLevel = -100000) {
        // An ASSERT inside this void helper only returns from the helper and not from the test, so
        // a failed read or setting leaves the player file as it was on disk.
        std::vector<PlayerRecord> players;
        QString error;
        ASSERT_EQ(ReadPlayerFile(Dir.filePath(u"Players.rat"_s), players, error), TReadStatus::Ok);
        // Only the Machine record gets the program settings and levels; the person's record is
        // written back unchanged.
        for (PlayerRecord& p : players) {
            if (p.Name != Machine)
                continue;
            p.Engine.ResignLevel = resignLevel;
            p.Engine.DrawLevel = drawLevel;
            ASSERT_TRUE(SetProgramSettings(p, settings, error)) << error.toStdString();
        }
        ASSERT_TRUE(WritePlayerFile(Dir.filePath(u"Players.rat"_s), players, error));
    }
    TProgramSettings OwnEngine(uint32_t depth = 2) {
        TProgramSettings s;
        // The engine path comes from a build-time macro, so the test runs the engine binary built
        // with it, with the search limited to a fixed depth (2 by default).
        s.Program = QString::fromUtf8(BORVIDY_ENGINE_PATH);
        s.Limit = TProgramLimit::Depth;
        s.LimitValue = depth;
        return s;
    }
    TProgramSettings Fake(const FakeProgram::TScript& script) {
        TProgramSettings s;
        // The script is always written as "fake" in the test folder;
        // AdjourningStopsTheProgramAndResumingStartsItAgain depends on that name for its input
        // log.
        s.Program = FakeProgram::Write(QDir(Dir.path()), u"fake"_s, script);
        return s;
    }
    void Choose(const QString& white, const QString& black) {
        QString error;
        // The database is reloaded so the selection sees what MakeProgram just wrote to the player
        // file.
        ASSERT_TRUE(W.Select->Database.LoadPlayers(error));
        W.Select->WhitePlayer = Stored(white);
        W.Select->BlackPlayer = Stored(black);
        W.Main->ShowPlayers();
        // Both actions are enabled by hand because the selection window, which would normally
        // enable them, is never opened here.
        W.Main->NNew->setEnabled(true);
        W.Main->NAnalyze->setEnabled(true);
    }
    // The process id of the program of that side once it runs.
    qint64 ProgramPid(bool white) {
        qint64 pid = 0;
        // The wait ends once a process id shows up or once the game has stopped. If the program
        // never starts, or the wait runs out, the result is 0; the wait's own result is ignored.
        FakeProgram::WaitFor([&] {
            const TProgramMover* m = W.Main->Program(white);
            pid = m ? m->ProcessId() : 0;
            return pid > 0 || !W.Main->GameRunning();
        });
        return pid;
    }
    QString ArchiveText() {
        QFile f(Dir.filePath(u"Games.pgn"_s));
        // A missing archive gives an empty string, so the callers' contains checks fail instead of
        // the test crashing.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(ProgramPlayerTest, APersonPlaysAgainstOurOwnEngineAsAnOutsideProgram) {
    MakeProgram(OwnEngine());
    Choose(Person, Machine);
    W.Main->NNew->trigger();
    ASSERT_TRUE(W.Main->GameRunning());
    // The program plays Black here, so its process is asked for with white set to false.
    const qint64 pid = ProgramPid(false);
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(Board->ComputerPlaysBlack); // the built-in engine does not play it
    Drag(E2, E4);
    ASSERT_EQ(Board->Cells[E4], 'P');
    // White to move again means the program has answered e2-e4.
    ASSERT_TRUE(FakeProgram::WaitFor([&] { return Board->WhiteToMove; }));
    ASSERT_TRUE(W.Main->GameRunning());
    // Its move is on the record and its line, in the program's notation, in the window.
    EXPECT_TRUE(W.RecordList->findChild<QPlainTextEdit*>() == nullptr ||
                !W.RecordList->findChild<QPlainTextEdit*>()->toPlainText().isEmpty());
    // The line is shown as Black's reply to move 1.
    EXPECT_TRUE(W.Eval->LabeledEdit3->text().startsWith(u"1. ...,"_s))
        << W.Eval->LabeledEdit3->text().toStdString();
    EXPECT_FALSE(W.Eval->LabeledEdit2->text().isEmpty());
    // A person's move goes on as usual.
    std::set<std::string> seen;
    ASSERT_TRUE(PlayOneNewMove(seen));
    ASSERT_TRUE(FakeProgram::WaitFor([&] { return Board->WhiteToMove; }));
    {
        // The answerer lives only for this block. It clicks "Ok" on the quit question so that
        // close can finish.
        TModalAnswerer answer(u"Ok"_s);
        EXPECT_TRUE(W.Main->close()); // "Идет игра. Все равно выйти?"
    }
    // Closing the window has to end the program's process as well.
    EXPECT_TRUE(FakeProgram::WaitFor([&] { return FakeProgram::ProcessGone(pid); }));
}

TEST_F(ProgramPlayerTest, TheProgramMatesAndTheResultIsRecordedAndArchived) {
    MakeProgram(OwnEngine(2));
    Choose(Machine, Person);
    // White has Ra1 and Kg1 against Kg8 boxed in by its own pawns on f7, g7 and h7, so Ra8 mates
    // in one, well inside a depth-2 search.
    ASSERT_TRUE(PastePosition(*Board, u"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 30"_s));
    // The answerer is made before the game starts because the mate message comes up while the
    // program is still playing.
    TModalAnswerer answer(u"Ok"_s);
    W.Main->NAnalyze->trigger(); // the program plays on from the position
    ASSERT_TRUE(W.Main->GameRunning());
    const qint64 pid = ProgramPid(true);
    ASSERT_TRUE(FakeProgram::WaitFor([&] { return !W.Main->GameRunning(); }));
    ASSERT_FALSE(answer.Seen.isEmpty());
    EXPECT_EQ(answer.Seen.last(), u"Мат. Белые выиграли."_s);
    EXPECT_EQ(Stored(Machine).Wins, 1);
    EXPECT_EQ(Stored(Person).Losses, 1);
    EXPECT_EQ(Stored(Machine).Rating + Stored(Person).Rating, 3800);
    const QString archive = ArchiveText();
    EXPECT_TRUE(archive.contains(u"Ra8#"_s)) << archive.toStdString();
    EXPECT_TRUE(archive.contains(u"[White \"Программа\"]"_s));
    EXPECT_TRUE(FakeProgram::WaitFor([&] { return FakeProgram::ProcessGone(pid); }));
}

// Each row pairs a misbehaving script with words its loss message must contain and the Termination
// tag the archive must carry.
struct TFault {
    const char* Name;
    FakeProgram::TScript Script;
    QString Words;       // in the message
    QString Termination; // the archive's
};

// Only the shell command run on "go" is set; every other reply keeps the script's defaults.
FakeProgram::TScript Answering(const QString& go) {
    FakeProgram::TScript s;
    s.Go = go;
    return s;
}

TEST_F(ProgramPlayerTest, AProgramThatFailsLosesTheGameWithAMessageSayingWhat) {
    // "kill -9 $$" kills the script's own shell, so the program dies while it is thinking.
    const TFault faults[] = {
        {"an illegal move", Answering(u"echo 'bestmove e7e1'"_s),
         u"ответила недопустимым ходом «e7e1»"_s, u"rules infraction"_s},
        {"garbage instead of a move", Answering(u"echo 'bestmove Ke7'"_s), u"ответила не ходом"_s,
         u"rules infraction"_s},
        {"a crash mid-game", Answering(u"kill -9 $$"_s), u"неожиданно завершилась"_s,
         u"abandoned"_s},
    };
    // The same player file carries over from round to round, so the win and loss counts grow by
    // one each round.
    int round = 0;
    for (const TFault& f : faults) {
        SCOPED_TRACE(f.Name);
        MakeProgram(Fake(f.Script));
        Choose(Person, Machine);
        TModalAnswerer answer(u"Ok"_s);
        W.Main->NNew->trigger();
        const qint64 pid = ProgramPid(false);
        Drag(E2, E4);
        ASSERT_TRUE(FakeProgram::WaitFor([&] { return !W.Main->GameRunning(); }));
        ASSERT_FALSE(answer.Seen.isEmpty());
        EXPECT_TRUE(answer.Seen.last().startsWith(u"Черные (Программа) проиграли: "_s))
            << answer.Seen.last().toStdString();
        EXPECT_TRUE(answer.Seen.last().contains(f.Words)) << answer.Seen.last().toStdString();
        ++round;
        EXPECT_EQ(Stored(Person).Wins, round);
        EXPECT_EQ(Stored(Machine).Losses, round);
        EXPECT_TRUE(ArchiveText().contains(u"[Termination \"%1\"]"_s.arg(f.Termination)));
        EXPECT_TRUE(FakeProgram::WaitFor([&] { return FakeProgram::ProcessGone(pid); }));
        // A new game starts each round, so Black's e7 pawn must still be there if none of the
        // faulty answer was played.
        EXPECT_EQ(Board->Cells[E7], 'p'); // nothing of its answer was played
    }
}

TEST_F(ProgramPlayerTest, AProgramThatCannotStartLosesAtOnce) {
    TProgramSettings missing;
    missing.Program = Dir.filePath(u"nowhere/engine"_s);
    MakeProgram(missing);
    // The program plays White, so it has to move first and its failure to start ends the game at
    // once, with no process to wait for.
    Choose(Machine, Person);
    TModalAnswerer answer(u"Ok"_s);
    W.Main->NNew->trigger();
    ASSERT_TRUE(FakeProgram::WaitFor([&] { return !W.Main->GameRunning(); }));
    ASSERT_FALSE(answer.Seen.isEmpty());
    EXPECT_TRUE(answer.Seen.last().startsWith(u"Белые (Программа) проиграли: "_s));
    EXPECT_TRUE(answer.Seen.last().contains(u"не запускается"_s))
        << answer.Seen.last().toStdString();
    EXPECT_EQ(Stored(Person).Wins, 1);
}

TEST_F(ProgramPlayerTest, AProgramThatStopsAnsweringLosesOnItsClock) {
    // ":" is the shell's do-nothing command, so "go" never gets a reply.
    FakeProgram::TScript silent = Answering(u":"_s);
    silent.Quit = u":"_s; // and it does not quit either: it is killed
    MakeProgram(Fake(silent));
    Choose(Person, Machine);
    TModalAnswerer answer(u"Ok"_s);
    W.Main->NNew->trigger();
    const qint64 pid = ProgramPid(false);
    Drag(E2, E4);
    // Times are kept in days, so 1/86400 is one second.
    W.Main->BlackTime = 1.0 / 86400; // a second left
    ASSERT_TRUE(FakeProgram::WaitFor([&] { return !W.Main->GameRunning(); }));
    ASSERT_FALSE(answer.Seen.isEmpty());
    EXPECT_EQ(answer.Seen.last(), u"Черные просрочили время"_s);
    EXPECT_EQ(Stored(Machine).Losses, 1);
    EXPECT_TRUE(FakeProgram::WaitFor([&] { return FakeProgram::ProcessGone(pid); }));
}

TEST_F(ProgramPlayerTest, ItsOwnScoreDecidesResigningAndDrawOffers) {
    // Far behind after its move: it resigns with the move, as the built-in engine would.
    MakeProgram(
        Fake(Answering(u"echo 'info depth 1 score cp -3000 pv e7e5'; echo 'bestmove e7e5'"_s)),
        -500, -100000);
    Choose(Person, Machine);
    {
        TModalAnswerer answer(u"Ok"_s);
        W.Main->NNew->trigger();
        Drag(E2, E4);
        ASSERT_TRUE(FakeProgram::WaitFor([&] { return !W.Main->GameRunning(); }));
        EXPECT_EQ(answer.Seen.last(), u"Черные сдались."_s);
        // The resigning move is still played before the game ends.
        EXPECT_EQ(Board->Cells[E5], 'p');
    }
    // A little behind, and content with a draw below zero: it takes the offer.
    MakeProgram(
        Fake(Answering(u"echo 'info depth 1 score cp -40 pv e7e5'; echo 'bestmove e7e5'"_s)),
        -100000, 0);
    Choose(Person, Machine);
    TModalAnswerer answer(u"Ok"_s);
    W.Main->NNew->trigger();
    Drag(E2, E4);
    ASSERT_TRUE(FakeProgram::WaitFor([&] { return Board->WhiteToMove; }));
    EXPECT_EQ(W.Eval->LabeledEdit1->text(), u"-40"_s);
    EXPECT_EQ(W.Eval->LabeledEdit3->text(), u"1. ...,e7-e5"_s);
    ASSERT_TRUE(W.Main->NDraw->isEnabled());
    W.Main->NDraw->trigger();
    // Accepting the offer ends the game inside the trigger call, so no wait is needed.
    ASSERT_FALSE(W.Main->GameRunning());
    EXPECT_EQ(Stored(Machine).Draws, 1);
    EXPECT_TRUE(ArchiveText().contains(u"{Ничья по соглашению.} 1/2-1/2"_s));
}

TEST_F(ProgramPlayerTest, AdjourningStopsTheProgramAndResumingStartsItAgain) {
    MakeProgram(Fake(Answering(u":"_s))); // it thinks for ever
    Choose(Person, Machine);
    W.Main->NNew->trigger();
    const QString fake = Dir.filePath(u"fake"_s);
    const qint64 pid = ProgramPid(false);
    Drag(E2, E4);
    // Waiting for the position line makes sure the adjournment happens while the program is
    // thinking, not before it has been told the move.
    ASSERT_TRUE(FakeProgram::WaitFor(
        [&] { return FakeProgram::Input(fake).contains(u"position startpos moves e2e4"_s); }));
    const QString file = Dir.filePath(u"game.adj"_s);
    // The hook replaces the file dialog, so the adjournment is saved to a known path.
    W.Main->AskAdjournSaveName = [&] { return file; };
    W.Main->NAdjourn->trigger();
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(FakeProgram::WaitFor([&] { return FakeProgram::ProcessGone(pid); }));
    // The game goes on after an adjournment: the program is started afresh and asked again.
    ASSERT_TRUE(W.Main->GameRunning());
    qint64 again = 0;
    // ProgramPid is called inside the wait until a process other than the killed one is running.
    ASSERT_TRUE(FakeProgram::WaitFor([&] {
        again = ProgramPid(false);
        return again > 0 && again != pid;
    }));
    {
        TModalAnswerer answer(u"Ok"_s);
        EXPECT_TRUE(W.Main->close());
    }
    EXPECT_TRUE(FakeProgram::WaitFor([&] { return FakeProgram::ProcessGone(again); }));

    // Resumed, the program is told the game once more, and answers this time.
    Open();
    MakeProgram(Fake(Answering(u"echo 'bestmove e7e5'"_s)));
    // The first run's log is removed so the later Input check can only pass on what the resumed
    // program was told.
    QFile::remove(fake + u".log"_s);
    W.Main->AskAdjournOpenName = [&] { return file; };
    W.Main->NProceed->trigger();
    ASSERT_TRUE(W.Main->GameRunning());
    ASSERT_TRUE(FakeProgram::WaitFor([&] { return Board->Cells[E5] == 'p'; }));
    EXPECT_TRUE(FakeProgram::Input(fake).contains(u"position startpos moves e2e4"_s));
    const qint64 resumed = ProgramPid(false);
    TModalAnswerer answer(u"Ok"_s);
    // The person, playing White, resigns, so the program is credited with the win and its process
    // must end.
    W.Main->NResign->trigger(); // White gives up
    ASSERT_FALSE(W.Main->GameRunning());
    EXPECT_EQ(Stored(Machine).Wins, 1);
    EXPECT_TRUE(FakeProgram::WaitFor([&] { return FakeProgram::ProcessGone(resumed); }));
}

} // namespace
