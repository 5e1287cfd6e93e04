// The engine's priority levels as the nice value of its own thread: what the board holds
// is what the kernel reports for that thread, at once, and a level the user may not have
// is lowered to the nearest allowed one without any error.

#include "board/ChessBrd.h"
#include "engine/ChessThread.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The nice value of one thread of this process as the kernel shows it (field 19 of its
// stat line, counted after the command name in parentheses).
int KernelNice(long threadId) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(threadId));
    if (!stat.open(QIODevice::ReadOnly))
        return 1000;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // After the name: state is field 3, so nice (field 19) is the 17th here.
    return fields.size() > 16 ? fields[16].toInt() : 1000;
}

int MainThreadNice() {
    return KernelNice(long(getpid()));
}

// Starts the worker and waits until it has run far enough to know its own id.
long StartWorker(TNewChessBrd& board) {
    board.StartEngine();
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.EngineThread()->NativeThreadId() != 0; }));
    return board.EngineThread()->NativeThreadId();
}

bool Privileged() {
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, 0);
    if (setpriority(PRIO_PROCESS, 0, before - 1) != 0)
        return false;
    setpriority(PRIO_PROCESS, 0, before);
    return true;
}

// Leaves the calling thread (and the threads it starts) as an ordinary user is: no
// capability to raise priorities and no nice limit to spend.
void BecomeOrdinaryUser() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) == 0) {
        const unsigned bit = 1u << (CAP_SYS_NICE % 32);
        data[CAP_SYS_NICE / 32].effective &= ~bit;
        data[CAP_SYS_NICE / 32].permitted &= ~bit;
        data[CAP_SYS_NICE / 32].inheritable &= ~bit;
        syscall(SYS_capset, &header, data);
    }
    const rlimit none{0, 0};
    setrlimit(RLIMIT_NICE, &none);
}

} // namespace

TEST(EnginePriority, ALevelSetBeforeTheWorkerRunsIsTakenWhenItStarts) {
    const int base = MainThreadNice();
    TNewChessBrd board;
    board.SetThinkingPriority(tpLower);
    const long worker = StartWorker(board);
    ASSERT_NE(worker, long(getpid()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return KernelNice(worker) == std::min(base + 5, 19); }));
    EXPECT_EQ(MainThreadNice(), base); // only the engine's thread is touched
    board.StopEngine();
}

TEST(EnginePriority, TheMenuLevelsBecomeTheThreadsNiceValueAtOnce) {
    const int base = MainThreadNice();
    const bool privileged = Privileged();
    TNewChessBrd board;
    StartWorker(board);
    board.StopEngine(); // parked, and nothing wakes it: each change must land by itself
    ASSERT_TRUE(board.EngineThread()->Parked());

    // The three levels of the menu, in the order a user may pick them.
    struct TCase {
        int Level;
        int Nice;       // what it asks for
        int OrdinaryAt; // what a user without privileges gets
    } const cases[] =
        {
            {tpNormal, base, base},
            {tpHigher, base - 5, base}, // no privilege: stays at the program's own
            {tpLower, base + 5, base + 5},
            {tpNormal, base, base}, // back up: a fresh thread starts at the program's own
            {tpHigher, base - 5, base},
            {tpLower, base + 5, base + 5},
            {tpHigher, base - 5, base},
        };
    for (const TCase& c : cases) {
        board.SetThinkingPriority(c.Level);
        const int expected = std::clamp(privileged ? c.Nice : c.OrdinaryAt, -20, 19);
        const long worker = board.EngineThread()->NativeThreadId();
        EXPECT_NE(worker, 0) << "level " << c.Level;
        EXPECT_EQ(KernelNice(worker), expected) << "level " << c.Level;
        EXPECT_EQ(board.ThinkingPriority(), c.Level);
        EXPECT_TRUE(board.EngineThread()->Parked());
    }
    EXPECT_EQ(MainThreadNice(), base);

    // Whichever thread now runs the engine plays.
    board.AnimateMoves = false;
    board.SetSearchDepth(1);
    bool moved = false;
    board.OnLegalMove = [&](TBoardRules*, int, int) { moved = true; };
    board.SetComputerPlaysWhite(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return moved; }, 60000));
    board.StopEngine();
}

TEST(EnginePriority, ARunningSearchGetsANewLevelImmediately) {
    const int base = MainThreadNice();
    TNewChessBrd board;
    board.AnimateMoves = false;
    board.SetSearchDepth(12);
    board.SetMaxPositions(200000000);
    bool moved = false;
    board.OnLegalMove = [&](TBoardRules*, int, int) { moved = true; };
    board.SetComputerPlaysWhite(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.Thinking(); }, 60000));
    const long worker = board.EngineThread()->NativeThreadId();
    board.SetThinkingPriority(tpLower);
    const int niceNow = KernelNice(worker);
    const bool stillThinking = board.Thinking() && !moved;
    board.StopEngine();
    if (!stillThinking)
        GTEST_SKIP() << "the search ended before its priority could be looked at";
    EXPECT_EQ(niceNow, std::min(base + 5, 19));
}

TEST(EnginePriorityDeathTest, AnOrdinaryUsersHigherLevelIsClampedWithoutError) {
    // Run as root too: the child gives up the privilege first, so the clamp is what an
    // ordinary user sees, and the program neither fails nor stops.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            BecomeOrdinaryUser();
            const int base = MainThreadNice();
            TNewChessBrd board;
            const long worker = StartWorker(board);
            board.StopEngine();
            bool fine = true;
            const auto niceIs = [&](int expected) {
                return KernelNice(board.EngineThread()->NativeThreadId()) == expected;
            };
            board.SetThinkingPriority(tpHigher);
            fine = fine && niceIs(base);
            board.SetThinkingPriority(tpTimeCritical);
            fine = fine && niceIs(base);
            board.SetThinkingPriority(tpLower);
            fine = fine && niceIs(std::min(base + 5, 19));
            // Back up from "lower": the host refuses, so a fresh thread takes the worker's
            // place at the program's own value.
            board.SetThinkingPriority(tpNormal);
            fine = fine && niceIs(base) && board.EngineThread()->NativeThreadId() != worker;
            // A worker that is running (polling, with nobody to move for) is replaced at the
            // end of its cycle, without anyone stopping it.
            board.StartEngine();
            fine = fine && QTest::qWaitFor([&] { return !board.EngineThread()->Parked(); });
            board.SetThinkingPriority(tpLower);
            fine = fine && niceIs(std::min(base + 5, 19));
            const long polling = board.EngineThread()->NativeThreadId();
            board.SetThinkingPriority(tpNormal);
            fine = fine && QTest::qWaitFor([&] {
                       const long id = board.EngineThread()->NativeThreadId();
                       return id != 0 && id != polling && niceIs(base);
                   });
            // The engine still plays at the level it has.
            board.AnimateMoves = false;
            board.SetSearchDepth(1);
            bool moved = false;
            board.OnLegalMove = [&](TBoardRules*, int, int) { moved = true; };
            board.SetComputerPlaysWhite(true);
            fine = fine && QTest::qWaitFor([&] { return moved; }, 60000);
            board.StopEngine();
            std::_Exit(fine ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
