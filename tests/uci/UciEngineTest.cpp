// The process client against our own borvidy-engine, and against small /bin/sh programs that
// misbehave on purpose. Every test ends with the program's process gone.
#include "uci/UciEngine.h"
#include "uci/UciMove.h"

#include "board/BoardRules.h"
#include "board/Squares.h"
#include "engine/BoardView.h"
#include "support/FakeProgram.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using FakeProgram::ProcessGone;
using FakeProgram::WaitFor;

// Answers whether the move from..to is legal in the FEN position by loading its placement, side to
// move, castling rights and en passant square into TBoardRules. An unparsable FEN gives false, so
// a bad FEN in a test reads as an illegal move. Promotion is not checked.
bool LegalIn(const char* fen, int from, int to) {
    TEnginePosition p;
    if (!ParseFen(fen, p))
        return false;
    TBoardRules board;
    board.SetPosition(p.Placement());
    board.WhiteToMove = p.WhiteToMove;
    board.CastlingAllowed = p.CastlingAllowed;
    board.EnPassant = p.EnPassant;
    return board.IsLegalMove(from, to);
}

// What one engine said, collected from its signals.
struct TEvents {
    // A running count: the handshake and each answer to a later readiness check add one, so tests
    // compare it with a value taken before the call.
    int Ready = 0;
    int Finished = 0;
    QList<TUciInfo> Infos;
    QList<TUciMove> Moves;
    QList<TUciFault> Faults;
    QStringList Messages;

    void Listen(TUciEngine& e) {
        QObject::connect(&e, &TUciEngine::Ready, [this] { ++Ready; });
        QObject::connect(&e, &TUciEngine::Finished, [this] { ++Finished; });
        QObject::connect(&e, &TUciEngine::InfoReceived,
                         [this](const TUciInfo& i) { Infos.append(i); });
        // A bestmove that names no move arrives as from 0, to 0, promotion 0, as the no-move test
        // below expects.
        QObject::connect(&e, &TUciEngine::BestMove, [this](int from, int to, char promotion) {
            Moves.append({from, to, promotion});
        });
        // Faults and Messages grow together, so Messages[i] is the text of Faults[i].
        QObject::connect(&e, &TUciEngine::Faulted, [this](TUciFault f, const QString& m) {
            Faults.append(f);
            Messages.append(m);
        });
    }
};

class UciEngineTest : public ::testing::Test {
protected:
    // The engine lives on the heap so a test can destroy it mid-run with Engine.reset() and check
    // that its process went with it.
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Engine = std::make_unique<TUciEngine>();
        Events.Listen(*Engine);
    }

    // Waits for either Ready or a fault, so a failed start ends the wait at once instead of
    // running it out. The process id is kept for the ProcessGone check in QuitAndCheck.
    void StartOwnEngine() {
        Engine->Start(QString::fromUtf8(BORVIDY_ENGINE_PATH));
        ASSERT_TRUE(WaitFor([&] { return Events.Ready > 0 || !Events.Faults.isEmpty(); }));
        ASSERT_TRUE(Events.Faults.isEmpty()) << Events.Messages.join(u' ').toStdString();
        Pid = Engine->ProcessId();
        ASSERT_GT(Pid, 0);
    }

    // Ends the engine by Quit and checks that it went cleanly and its process is gone.
    void QuitAndCheck() {
        Engine->Quit();
        ASSERT_TRUE(WaitFor([&] { return Events.Finished > 0; }));
        EXPECT_TRUE(Events.Faults.isEmpty()) << Events.Messages.join(u' ').toStdString();
        // After Finished, the engine no longer reports a process id.
        EXPECT_EQ(Engine->ProcessId(), 0);
        EXPECT_TRUE(ProcessGone(Pid));
    }

    // A scripted program: it writes its process id to <name>.pid, logs every line it reads to
    // <name>.log, and answers them with the given shell commands ("$n" counts the go commands).
    QString Script(const QString& name, const QString& uci, const QString& ready, const QString& go,
                   const QString& quit = u"exit 0"_s, const QString& before = {},
                   const QString& stop = u":"_s) {
        // The path serves both as the script and as the prefix of its .pid and .log files. The pid
        // is written before the before text runs and before any line is read, so even a script
        // that exits at once leaves it. The multi-argument QString::arg replaces %1 to %7 in a
        // single pass, so a % inside an inserted command, as in "echo '%%%'", is not substituted
        // again.
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const QString text =
            u"#!/bin/sh\necho $$ > '%1.pid'\n%2\nn=0\n"
            u"while read -r line; do\n  echo \"$line\" >> '%1.log'\n  case \"$line\" in\n"
            u"    uci) %3 ;;\n    isready) %4 ;;\n"
            u"    go*) n=$((n+1)); %5 ;;\n    stop) %6 ;;\n"
            u"    quit) %7 ;;\n  esac\ndone\n"_s.arg(path, before, uci, ready, go, stop, quit);
        file.write(text.toUtf8());
        file.close();
        // The owner execute bit lets Start run the file directly through its #! line.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // Polls until the pid file holds a positive number. The script writes it only once it runs, so
    // the file may lag behind Start. Returns 0 if WaitFor gives up.
    qint64 ScriptPid(const QString& path) {
        qint64 pid = 0;
        WaitFor([&] {
            QFile f(path + u".pid"_s);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            pid = f.readAll().trimmed().toLongLong();
            return pid > 0;
        });
        return pid;
    }

    // Every line the script read from the engine, in order, or an empty list if it read nothing.
    QStringList ScriptInput(const QString& path) {
        QFile f(path + u".log"_s);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir Dir;
    std::unique_ptr<TUciEngine> Engine;
    TEvents Events;
    // Stays 0 unless a test sets it; QuitAndCheck checks that this id is gone.
    qint64 Pid = 0;
};

// The smallest handshake the engine accepts; after it, fault messages call the program Fake.
const QString Hello = u"echo 'id name Fake'; echo 'id author Nobody'; echo uciok"_s;
const QString Readyok = u"echo readyok"_s;

} // namespace

TEST_F(UciEngineTest, OwnEngineHandshake) {
    StartOwnEngine();
    EXPECT_EQ(Engine->State(), TUciEngine::TState::Ready);
    EXPECT_EQ(Engine->Name(), u"Borvidy"_s);
    EXPECT_EQ(Engine->Author(), u"Mornaval Company"_s);
    const auto& options = Engine->Options();
    auto find = [&](const QString& name) -> const TUciOption* {
        for (const TUciOption& o : options)
            if (o.Name == name)
                return &o;
        return nullptr;
    };
    // Asserted before the dereferences that follow, since find returns nullptr for an option the
    // engine did not announce.
    ASSERT_NE(find(u"MaxPositions"_s), nullptr);
    EXPECT_EQ(find(u"MaxPositions"_s)->Type, TUciOptionType::Spin);
    EXPECT_EQ(find(u"MaxPositions"_s)->Min, 1000000);
    ASSERT_NE(find(u"FirstMoveTruncation"_s), nullptr);
    EXPECT_EQ(find(u"FirstMoveTruncation"_s)->Type, TUciOptionType::Check);
    EXPECT_EQ(find(u"FirstMoveTruncation"_s)->Default, u"true"_s);
    ASSERT_NE(find(u"OwnBook"_s), nullptr);
    // An option announced with no default must keep an empty Default.
    EXPECT_TRUE(find(u"OwnBook"_s)->Default.isEmpty());
    QuitAndCheck();
}

TEST_F(UciEngineTest, OwnEngineAnswersALegalMoveAtDepthTwo) {
    struct Case {
        QString StartFen;
        std::vector<TUciMove> Moves;
        const char* FenAfter;
    };
    // An empty start FEN stands for the start position. FenAfter is the position after the listed
    // moves, against which the answer is checked.
    const Case cases[] = {
        {u""_s,
         {{E2, E4, 0}, {E7, E5, 0}, {G1, F3, 0}},
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"},
        {u"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"_s,
         {{F1, C4, 0}, {G8, F6, 0}},
         "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"},
    };
    StartOwnEngine();
    Engine->SetOption(u"OwnBook"_s, QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FenAfter);
        Events.Moves.clear();
        Events.Infos.clear();
        // NewGame ends with a fresh readiness check, so the next Ready shows the new game was
        // taken before Go is sent.
        const int readyBefore = Events.Ready;
        Engine->NewGame();
        ASSERT_TRUE(WaitFor([&] { return Events.Ready > readyBefore; }));
        // Depth 2 keeps each search short, and the last info must then carry depth 2.
        Engine->Go(UciPositionCommand(c.StartFen, c.Moves), u"go depth 2"_s, 60000);
        ASSERT_TRUE(WaitFor([&] { return !Events.Moves.isEmpty() || !Events.Faults.isEmpty(); }));
        ASSERT_TRUE(Events.Faults.isEmpty()) << Events.Messages.join(u' ').toStdString();
        ASSERT_EQ(Events.Moves.size(), 1);
        EXPECT_TRUE(LegalIn(c.FenAfter, Events.Moves[0].From, Events.Moves[0].To))
            << SquareName(Events.Moves[0].From) << SquareName(Events.Moves[0].To);
        ASSERT_FALSE(Events.Infos.isEmpty());
        EXPECT_EQ(Events.Infos.last().Depth, 2);
        // After its bestmove the engine is back in Ready, so the next case can start.
        EXPECT_EQ(Engine->State(), TUciEngine::TState::Ready);
    }
    QuitAndCheck();
}

TEST_F(UciEngineTest, StopEndsAnEndlessSearchWithAMove) {
    StartOwnEngine();
    Engine->Go(u"position startpos"_s, u"go infinite"_s, 0);
    // A predicate that is never true turns WaitFor into a fixed pause.
    WaitFor([] { return false; }, 200); // let it think a little
    // Stop must end the endless search with exactly one move, legal in the start position.
    Engine->Stop();
    ASSERT_TRUE(WaitFor([&] { return !Events.Moves.isEmpty() || !Events.Faults.isEmpty(); }));
    ASSERT_TRUE(Events.Faults.isEmpty()) << Events.Messages.join(u' ').toStdString();
    ASSERT_EQ(Events.Moves.size(), 1);
    EXPECT_TRUE(LegalIn("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                        Events.Moves[0].From, Events.Moves[0].To));
    QuitAndCheck();
}

TEST_F(UciEngineTest, DestroyingASearchingEngineLeavesNoProcess) {
    StartOwnEngine();
    Engine->Go(u"position startpos"_s, u"go infinite"_s, 0);
    // Destroyed while searching. ProcessGone is checked at once with no waiting, so the destructor
    // itself must have ended the process.
    Engine.reset();
    EXPECT_TRUE(ProcessGone(Pid));
}

TEST_F(UciEngineTest, DestroyingAProgramThatIgnoresQuitKillsIt) {
    // The script ignores TERM, INT and quit, so only a kill can end it; the destructor must get
    // that far.
    const QString path = Script(u"deaf"_s, Hello, Readyok, u":"_s, u":"_s, u"trap '' TERM INT"_s);
    Engine->Start(path);
    ASSERT_TRUE(WaitFor([&] { return Events.Ready > 0; }));
    const qint64 pid = ScriptPid(path);
    Engine.reset();
    EXPECT_TRUE(ProcessGone(pid));
}

TEST_F(UciEngineTest, QuitKillsAProgramThatIgnoresIt) {
    const QString path = Script(u"deaf"_s, Hello, Readyok, u":"_s, u":"_s, u"trap '' TERM INT"_s);
    // Shortens the wait after quit before the engine kills the script that ignores it.
    Engine->QuitTimeoutMs = 200;
    Engine->Start(path);
    ASSERT_TRUE(WaitFor([&] { return Events.Ready > 0; }));
    Pid = ScriptPid(path);
    QuitAndCheck();
}

TEST_F(UciEngineTest, HandshakeSkipsGarbageAndReadsWindowsLineEnds) {
    // The banner and the line of control bytes are skipped, and the CR of the Windows line end is
    // dropped from the name. The option with no type is not counted, so one option remains.
    const QString uci = u"echo 'Fake engine 1.0 ready to serve'; printf 'id name Fake Two\\r\\n';"
                        u" echo 'option name Skill Level type spin default 5 min 0 max 20';"
                        u" echo 'option name oops'; printf '\\001\\002 \\n'; echo uciok"_s;
    const QString path = Script(u"chatty"_s, uci, u"echo 'info string hello'; echo readyok"_s,
                                u"echo 'bestmove e2e4 ponder e7e5'"_s);
    Engine->Start(path);
    ASSERT_TRUE(WaitFor([&] { return Events.Ready > 0 || !Events.Faults.isEmpty(); }));
    ASSERT_TRUE(Events.Faults.isEmpty()) << Events.Messages.join(u' ').toStdString();
    EXPECT_EQ(Engine->Name(), u"Fake Two"_s);
    ASSERT_EQ(Engine->Options().size(), 1);
    EXPECT_EQ(Engine->Options()[0].Name, u"Skill Level"_s);
    Engine->Go(u"position startpos"_s, u"go movetime 100"_s, 60000);
    ASSERT_TRUE(WaitFor([&] { return !Events.Moves.isEmpty(); }));
    // The ponder part after e2e4 does not change the reported move.
    EXPECT_EQ(Events.Moves[0], (TUciMove{E2, E4, 0}));
    Pid = ScriptPid(path);
    QuitAndCheck();
}

TEST_F(UciEngineTest, WritesWaitForTheStartAndKeepTheirOrder) {
    const QString path = Script(u"log"_s, Hello, Readyok, u"echo 'bestmove e7e5'"_s);
    Engine->Start(path);
    // Sent before the process runs: kept, then written after "uci".
    Engine->SetOption(u"Skill Level"_s, u"3"_s);
    Engine->SetOption(u"Clear Hash"_s, QString());
    ASSERT_TRUE(WaitFor([&] { return Events.Ready > 0; }));
    Engine->NewGame();
    ASSERT_TRUE(WaitFor([&] { return Events.Ready > 1; }));
    // With no start FEN, the command becomes "position startpos moves e2e4".
    Engine->Go(UciPositionCommand({}, {{E2, E4, 0}}), u"go wtime 300000 btime 300000"_s, 60000);
    ASSERT_TRUE(WaitFor([&] { return !Events.Moves.isEmpty(); }));
    EXPECT_EQ(Events.Moves[0], (TUciMove{E7, E5, 0}));
    Pid = ScriptPid(path);
    QuitAndCheck();
    // The full log proves the order: nothing before uci, the options after it, each readiness
    // check where expected, and quit last.
    EXPECT_EQ(ScriptInput(path),
              (QStringList{u"uci"_s, u"setoption name Skill Level value 3"_s,
                           u"setoption name Clear Hash"_s, u"isready"_s, u"ucinewgame"_s,
                           u"isready"_s, u"position startpos moves e2e4"_s,
                           u"go wtime 300000 btime 300000"_s, u"quit"_s}));
}

TEST_F(UciEngineTest, AReplacedSearchsAnswerIsDropped) {
    // The first go is answered only by its stop; the second at once.
    const QString path =
        Script(u"late"_s, Hello, Readyok, u"[ $n -ge 2 ] && echo 'bestmove h2h4'"_s, u"exit 0"_s,
               {}, u"echo 'bestmove a2a3'"_s);
    Engine->Start(path);
    ASSERT_TRUE(WaitFor([&] { return Events.Ready > 0; }));
    // The second Go must stop the endless search first. The script answers that stop with a2a3,
    // which belongs to the replaced search and must not be reported. It answers the second go (n =
    // 2) with h2h4.
    Engine->Go(u"position startpos"_s, u"go infinite"_s, 0);
    Engine->Go(u"position startpos"_s, u"go depth 3"_s, 60000);
    ASSERT_TRUE(WaitFor([&] { return !Events.Moves.isEmpty() || !Events.Faults.isEmpty(); }));
    WaitFor([] { return false; }, 100); // a second answer, if any, would arrive now
    ASSERT_EQ(Events.Moves.size(), 1);
    EXPECT_EQ(Events.Moves[0], (TUciMove{H2, H4, 0}));
    Pid = ScriptPid(path);
    QuitAndCheck();
}

TEST_F(UciEngineTest, NoMoveIsReportedAsEmptySquares) {
    const QString path = Script(u"mated"_s, Hello, Readyok, u"echo 'bestmove (none)'"_s);
    Engine->Start(path);
    // Not ready yet: nothing is sent.
    EXPECT_FALSE(Engine->Go(u"position startpos"_s, u"go depth 1"_s, 60000));
    ASSERT_TRUE(WaitFor([&] { return Events.Ready > 0; }));
    // A game that could not be written is not sent as an empty line.
    EXPECT_FALSE(Engine->Go(UciPositionCommand({}, {{0, E4, 0}}), u"go depth 1"_s, 60000));
    // The script answers (none) to whatever it is sent, and the engine must report that as the
    // all-zero move rather than as a fault.
    Engine->Go(u"position fen 7k/5QQ1/8/8/8/8/8/K7 b - - 0 1"_s, u"go depth 1"_s, 60000);
    ASSERT_TRUE(WaitFor([&] { return !Events.Moves.isEmpty() || !Events.Faults.isEmpty(); }));
    ASSERT_EQ(Events.Moves.size(), 1);
    EXPECT_EQ(Events.Moves[0], (TUciMove{0, 0, 0}));
    Pid = ScriptPid(path);
    QuitAndCheck();
    // Exactly one go line reached the script, so neither refused Go wrote anything.
    EXPECT_EQ(ScriptInput(path).count(u"go depth 1"_s), 1);
}

// Every way a program can fail ends in one typed fault with its Russian message, and the
// process is gone before the engine object is.
TEST_F(UciEngineTest, FaultsAreTypedAndLeaveNoProcess) {
    // Searches says whether the case waits for Ready and sends a go before the fault. Before runs
    // ahead of the read loop, and Quit is the answer to quit.
    struct Case {
        const char* Name;
        QString Uci, Ready, Go;
        bool Searches;
        TUciFault Fault;
        QString Message;
        QString Before = {};
        QString Quit = u"exit 0"_s;
    };
    // Before the id name arrives, the message names the program by its file name; after it, by
    // Fake, as never_ready shows. exits_at_start and killed_at_start end before the loop.
    // exits_in_search is a crash even with code 0, since no move came. garbage_then_nothing prints
    // no bestmove or usable info, so the wait for a move runs out. The last three answer with text
    // that is not a coordinate move, quoted back in the message.
    const Case cases[] = {
        {"silent", u":"_s, Readyok, u":"_s, false, TUciFault::NoHandshake,
         u"Программа «silent» не ответила на приветствие UCI вовремя."_s},
        {"never_ready", Hello, u":"_s, u":"_s, false, TUciFault::NoHandshake,
         u"Программа «Fake» не ответила на приветствие UCI вовремя."_s},
        {"exits_at_start", Hello, Readyok, u":"_s, false, TUciFault::Crashed,
         u"Программа «exits_at_start» неожиданно завершилась (код выхода 3)."_s, u"exit 3"_s},
        {"killed_at_start", Hello, Readyok, u":"_s, false, TUciFault::Crashed,
         u"Программа «killed_at_start» неожиданно завершилась (аварийно)."_s, u"kill -KILL $$"_s},
        {"crashes_in_search", Hello, Readyok, u"echo 'info depth 1'; kill -SEGV $$"_s, true,
         TUciFault::Crashed, u"Программа «Fake» неожиданно завершилась (аварийно)."_s},
        {"exits_in_search", Hello, Readyok, u"exit 0"_s, true, TUciFault::Crashed,
         u"Программа «Fake» неожиданно завершилась (код выхода 0)."_s},
        {"garbage_then_nothing", Hello, Readyok,
         u"echo 'bestmovee2e4'; echo 'info depth x'; echo '%%%'"_s, true, TUciFault::NoAnswer,
         u"Программа «Fake» не ответила ходом вовремя."_s},
        {"deaf_and_stuck", Hello, Readyok, u":"_s, true, TUciFault::NoAnswer,
         u"Программа «Fake» не ответила ходом вовремя."_s, u"trap '' TERM INT"_s, u":"_s},
        {"off_the_board", Hello, Readyok, u"echo 'bestmove e9e4'"_s, true, TUciFault::MalformedMove,
         u"Программа «Fake» ответила не ходом: «e9e4»."_s},
        {"bare_bestmove", Hello, Readyok, u"echo 'bestmove'"_s, true, TUciFault::MalformedMove,
         u"Программа «Fake» ответила не ходом: «»."_s},
        {"san_move", Hello, Readyok, u"echo 'bestmove Nf3'"_s, true, TUciFault::MalformedMove,
         u"Программа «Fake» ответила не ходом: «Nf3»."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TUciEngine engine;
        // Short timeouts keep the handshake and stuck cases fast. deaf_and_stuck ignores quit and
        // signals, so its process ends only after the quit wait runs out.
        engine.StartTimeoutMs = 500;
        engine.QuitTimeoutMs = 200;
        TEvents events;
        events.Listen(engine);
        const QString path =
            Script(QString::fromUtf8(c.Name), c.Uci, c.Ready, c.Go, c.Quit, c.Before);
        engine.Start(path);
        if (c.Searches) {
            ASSERT_TRUE(WaitFor([&] { return events.Ready > 0; }));
            engine.Go(u"position startpos"_s, u"go wtime 1000 btime 1000"_s, 500);
        }
        ASSERT_TRUE(WaitFor([&] { return !events.Faults.isEmpty(); }));
        // The pid file is written when the script starts, so it exists even for a script that
        // exited at once.
        const qint64 pid = ScriptPid(path);
        // The engine must clear its process id, and the process must be gone, before the engine
        // object is destroyed at the end of the loop body.
        ASSERT_TRUE(WaitFor([&] { return engine.ProcessId() == 0; }));
        EXPECT_TRUE(ProcessGone(pid));
        ASSERT_EQ(events.Faults.size(), 1);
        EXPECT_EQ(events.Faults[0], c.Fault);
        EXPECT_EQ(events.Messages[0], c.Message);
        EXPECT_EQ(engine.Fault(), c.Fault);
        EXPECT_TRUE(events.Moves.isEmpty());
        // A faulted engine stays Failed and reports the same fault through Fault().
        EXPECT_EQ(engine.State(), TUciEngine::TState::Failed);
    }
}

TEST_F(UciEngineTest, ProgramsThatCannotStart) {
    // A file that exists and even holds uciok, but lacks the execute bit.
    const QString notExecutable = Dir.filePath(u"plain.txt"_s);
    {
        QFile f(notExecutable);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("uciok\n");
    }
    struct Case {
        QString Program;
        QString Message;
    };
    // A missing path, a file that cannot be executed and a bare name that names no program each
    // give CannotStart. The message names the file without its folder.
    const Case cases[] = {
        {Dir.filePath(u"no-such-engine"_s),
         u"Программа «no-such-engine» не запускается: файл не найден."_s},
        {notExecutable, u"Программа «plain.txt» не запускается: файл нельзя выполнить."_s},
        {u"borvidy-no-such-program-anywhere"_s,
         u"Программа «borvidy-no-such-program-anywhere» не запускается: программа не найдена."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program.toStdString());
        TUciEngine engine;
        TEvents events;
        events.Listen(engine);
        engine.Start(c.Program);
        ASSERT_TRUE(WaitFor([&] { return !events.Faults.isEmpty(); }));
        // A fixed pause after the first fault, during which a second fault, such as a crash
        // report, would arrive.
        WaitFor([] { return false; }, 50); // no second fault may follow
        ASSERT_EQ(events.Faults.size(), 1);
        EXPECT_EQ(events.Faults[0], TUciFault::CannotStart);
        EXPECT_EQ(events.Messages[0], c.Message);
        // No process was ever started, so the id stays 0.
        EXPECT_EQ(engine.ProcessId(), 0);
    }
}
