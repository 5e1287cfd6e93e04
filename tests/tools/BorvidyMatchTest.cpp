// borvidy-match run as a process on a data folder of its own with the sample players, as a
// user runs it: whole tables, wrong input, misbehaving programs and Ctrl+C.

#include "players/PlayerFile.h"
#include "tables/FixtureTable.h"

#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// One game of the archive, by its tags.
struct TArchived {
    QString White;
    QString Black;
    QString Result;
    QString Termination;
};

// Reports the process as gone when the id is not positive, when kill with signal 0 fails, when its
// /proc stat file cannot be opened, or when its state is Z.
bool ProcessGone(qint64 pid) {
    // A zombie still answers kill(0): look at its state as well.
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return true;
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may itself hold spaces or ')', so the state letter is found
    // two characters past the last ')'. For example, in "1234 (sh) Z 1", close is 8 and mid(10, 1)
    // is "Z".
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) == "Z";
}

// Each test gets its own temporary directory. Data names the folder inside it that every helper
// reads and writes, and SetUp fills the folder named "data".
class BorvidyMatchTest : public ::testing::Test {
protected:
    void SetUp() override { MakeDataFolder(u"data"_s); }

    // A fresh data folder with the sample players, the book and our own engine as an
    // outside program, "Движок".
    void MakeDataFolder(const QString& name) {
        // An ASSERT in this void helper returns only from the helper. The calling test goes on
        // after a failed setup, with its own checks failing after it.
        ASSERT_TRUE(Dir.isValid());
        // Data is reassigned here, so calling this again points every later Path, Run and file
        // check at a fresh folder. The tests that loop over cases use this.
        Data = Dir.filePath(name);
        ASSERT_TRUE(QDir().mkpath(Data));
        QProcess seed;
        // The seed tool gets the folder as its only argument. Its stderr is printed only if it
        // exits with a nonzero code.
        seed.start(QStringLiteral(BORVIDY_SEEDPLAYERS_PATH), {Data});
        ASSERT_TRUE(seed.waitForFinished(60000));
        ASSERT_EQ(seed.exitCode(), 0) << seed.readAllStandardError().toStdString();
        ASSERT_TRUE(QFile::copy(QStringLiteral(BORVIDY_SOURCE_DIR) + u"/data/Opening.dat"_s,
                                Path(u"Opening.dat"_s)));
        // The built-in engine is registered through the same add-engine command that AddProgram
        // uses for fake programs. Tests that expect it in tables depend on this step.
        AddProgram(u"Движок"_s, QStringLiteral(BORVIDY_ENGINE_PATH));
    }

    QString Path(const QString& name) const { return QDir(Data).filePath(name); }

    // A missing or unreadable file gives an empty array. Byte comparisons therefore treat an
    // absent file the same as an empty one.
    QByteArray Bytes(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Registers a named program in the player file by running the players tool with add-engine and
    // --command. Any nonzero exit fails the calling test's setup.
    void AddProgram(const QString& name, const QString& program) {
        QProcess add;
        add.start(QStringLiteral(BORVIDY_PLAYERS_PATH),
                  {u"--data"_s, Data, u"add-engine"_s, name, u"--command"_s, program});
        ASSERT_TRUE(add.waitForFinished(60000));
        ASSERT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
    }

    // A chess program that knows the handshake and answers "go" with the shell commands
    // given; it writes its process id to <name>.pid.
    QString FakeProgram(const QString& name, const QString& go, const QString& before = {}) {
        // The script lives in the data folder itself. Its pid file is named after the script's
        // full path plus ".pid".
        const QString path = Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes $$ before running `before`, so even a fake that exits at once leaves
        // its pid. Lines other than uci, isready, go… and quit are read and ignored. With go set
        // to ":" it never sends a bestmove. The multi-argument arg fills %1 to %3 in one pass, so
        // a '%' in the inserted shell text is not substituted again.
        file.write(u"#!/bin/sh\necho $$ > '%1.pid'\n%2\n"
                   u"while read -r line; do\n  case \"$line\" in\n"
                   u"    uci) echo 'id name fake'; echo uciok ;;\n"
                   u"    isready) echo readyok ;;\n"
                   u"    go*) %3 ;;\n    quit) exit 0 ;;\n  esac\ndone\n"_s.arg(path, before, go)
                       .toUtf8());
        file.close();
        // The execute bit is added after close so the tool can start the script directly through
        // its #! line.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // Gives 0 when the pid file is absent, meaning the script never ran, or when its content is
    // not a number.
    qint64 FakePid(const QString& path) const {
        QFile f(path + u".pid"_s);
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    }

    // Every match run names the fixture's data folder and the table t.tbl inside it. The caller's
    // options and player names follow.
    QStringList MatchArgs(const QStringList& args) const {
        return QStringList{u"--data"_s, Data, u"--table"_s, Path(u"t.tbl"_s)} + args;
    }

    // RunTool is given the match binary and a limit of 300000.
    TRun Run(const QStringList& args) const {
        return RunTool(QStringLiteral(BORVIDY_MATCH_PATH), MatchArgs(args), 300000);
    }

    // A failed read is recorded as a test failure but still returns whatever records were filled.
    std::vector<PlayerRecord> Players() const {
        std::vector<PlayerRecord> records;
        QString error;
        EXPECT_EQ(ReadPlayerFile(Path(u"Players.rat"_s), records, error), TReadStatus::Ok);
        return records;
    }

    TFixtureTable Table() const {
        TFixtureTable table;
        QString error;
        EXPECT_TRUE(table.LoadFromFile(Path(u"t.tbl"_s), error)) << error.toStdString();
        return table;
    }

    // Each game starts at its Event tag. Tags before the first Event are skipped, and tags other
    // than the four kept are ignored. A tag a game lacks leaves its field default-constructed.
    std::vector<TArchived> Archive() const {
        std::vector<TArchived> games;
        const QString text = QString::fromUtf8(Bytes(u"Games.pgn"_s));
        // MultilineOption makes ^ and $ match at each line. Only whole lines of the form [Name
        // "value"] count as tags.
        static const QRegularExpression tag(u"^\\[(\\w+) \"([^\"]*)\"\\]$"_s,
                                            QRegularExpression::MultilineOption);
        for (auto it = tag.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1) == u"Event"_s)
                games.emplace_back();
            if (games.empty())
                continue;
            if (m.captured(1) == u"White"_s)
                games.back().White = m.captured(2);
            else if (m.captured(1) == u"Black"_s)
                games.back().Black = m.captured(2);
            else if (m.captured(1) == u"Result"_s)
                games.back().Result = m.captured(2);
            else if (m.captured(1) == u"Termination"_s)
                games.back().Termination = m.captured(2);
        }
        return games;
    }

    // The table, the player file and the archive tell the same story of the games played,
    // and the ratings have only moved between the players. Answers the games played.
    int ExpectFilesAgree(int64_t ratingSum) const {
        const TFixtureTable table = Table();
        const std::vector<PlayerRecord> players = Players();
        const std::vector<TArchived> archive = Archive();
        int64_t sum = 0;
        // Maps names to records that stay valid as long as the players vector lives, which covers
        // the whole function.
        std::map<QString, const PlayerRecord*> byName;
        for (const PlayerRecord& p : players) {
            sum += p.Rating;
            byName[p.Name] = &p;
        }
        // Ratings may move between players but their total must equal the sum taken before the
        // run.
        EXPECT_EQ(sum, ratingSum);
        const int n = table.FixtureSize();
        int played = 0;
        for (int r = 0; r < n; ++r) {
            const TParticipant who = table.GetParticipant(r);
            int wins = 0, draws = 0, losses = 0;
            for (int c = 0; c < n; ++c) {
                const int32_t result = table.Result(r, c);
                wins += result == ResultWon;
                draws += result == ResultDraw;
                losses += result == ResultLost;
            }
            played += wins + draws + losses;
            // Every player starts this test with no games: the file counts the table's games.
            const PlayerRecord* p = byName[who.Name];
            EXPECT_TRUE(p) << who.Name.toStdString();
            if (!p)
                continue;
            EXPECT_EQ(p->PlayerId, who.PlayerId);
            EXPECT_EQ(p->Wins, wins) << who.Name.toStdString();
            EXPECT_EQ(p->Draws, draws) << who.Name.toStdString();
            EXPECT_EQ(p->Losses, losses) << who.Name.toStdString();
        }
        played /= 2;
        EXPECT_EQ(int(archive.size()), played);
        for (const TArchived& game : archive) {
            int white = -1, black = -1;
            for (int r = 0; r < n; ++r) {
                if (table.GetParticipant(r).Name == game.White)
                    white = r;
                if (table.GetParticipant(r).Name == game.Black)
                    black = r;
            }
            EXPECT_GE(white, 0) << game.White.toStdString();
            EXPECT_GE(black, 0) << game.Black.toStdString();
            if (white < 0 || black < 0)
                continue;
            // The result is read from White's row. A game that is in the archive but unplayed in
            // the table maps to "unplayed" and fails the comparison.
            const int32_t result = table.Result(white, black);
            const QString expected = result == ResultWon    ? u"1-0"_s
                                     : result == ResultLost ? u"0-1"_s
                                     : result == ResultDraw ? u"1/2-1/2"_s
                                                            : u"unplayed"_s;
            EXPECT_EQ(game.Result, expected)
                << game.White.toStdString() << " - " << game.Black.toStdString();
        }
        // Every file was replaced whole: no half-written copy is left beside it.
        const QStringList left = QDir(Data).entryList(QDir::Files | QDir::Hidden);
        // Only names that begin with the file name plus a dot count as leftovers, for example
        // "t.tbl.tmp". The files themselves never match. Hidden files are included in the listing.
        for (const QString& name : left)
            for (const QString& file : {u"t.tbl."_s, u"Players.rat."_s, u"Games.pgn."_s})
                EXPECT_FALSE(name.startsWith(file)) << name.toStdString();
        return played;
    }

    // Taken before a run so that ExpectFilesAgree can check that the total stayed the same.
    int64_t RatingSum() const {
        int64_t sum = 0;
        for (const PlayerRecord& p : Players())
            sum += p.Rating;
        return sum;
    }

    QTemporaryDir Dir;
    QString Data;
};

// Every pairing is played once, so n players give n(n-1)/2 games: 3 for three players and 6 for
// four. This equals the size of Colours.
TEST_F(BorvidyMatchTest, PlaysAWholeTableAndEveryFileAgrees) {
    struct TCase {
        QStringList Names;
        QString AtOnce;
        // White and black of every pairing by the colour rule of tables.
        std::vector<std::pair<QString, QString>> Colours;
    };
    const TCase cases[] = {
        {{u"Новичок"_s, u"Любитель"_s, u"Движок"_s},
         u"1"_s,
         {{u"Новичок"_s, u"Любитель"_s},
          {u"Движок"_s, u"Новичок"_s},
          {u"Любитель"_s, u"Движок"_s}}},
        {{u"Новичок"_s, u"Любитель"_s, u"Мастер"_s, u"Движок"_s},
         u"2"_s,
         {{u"Новичок"_s, u"Любитель"_s},
          {u"Мастер"_s, u"Новичок"_s},
          {u"Новичок"_s, u"Движок"_s},
          {u"Любитель"_s, u"Мастер"_s},
          {u"Любитель"_s, u"Движок"_s},
          {u"Движок"_s, u"Мастер"_s}}},
    };
    int k = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Names.join(u' ').toStdString());
        // The second case and any later one get a fresh folder, data2 and so on. Games from the
        // previous case are therefore not counted.
        if (k++ > 0)
            MakeDataFolder(u"data%1"_s.arg(k));
        const int64_t sum = RatingSum();
        // AtOnce is passed as --at-once. The second case passes 2.
        const TRun run =
            Run(QStringList{u"--seconds"_s, u"20"_s, u"--at-once"_s, c.AtOnce} + c.Names);
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const int games = int(c.Colours.size());
        EXPECT_EQ(ExpectFilesAgree(sum), games);
        EXPECT_TRUE(Table().AllPlayed());
        // A line per game, then the cross-table with its places.
        EXPECT_EQ(run.Out.count(QRegularExpression(u"^\\[\\d+/%1\\] "_s.arg(games),
                                                   QRegularExpression::MultilineOption)),
                  games)
            << run.Out.toStdString();
        // Checks for two fragments that the cross-table printout is expected to contain.
        EXPECT_TRUE(run.Out.contains(u"о."_s) && run.Out.contains(u"м."_s))
            << run.Out.toStdString();
        std::vector<std::pair<QString, QString>> colours;
        for (const TArchived& game : Archive())
            colours.emplace_back(game.White, game.Black);
        // Both lists are sorted, so the order in which games finish, which may vary when games run
        // at once, does not matter.
        std::sort(colours.begin(), colours.end());
        std::vector<std::pair<QString, QString>> expected = c.Colours;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(colours, expected);

        // A finished table is played again as nothing: every file stays as it is.
        const QByteArray players = Bytes(u"Players.rat"_s);
        const QByteArray table = Bytes(u"t.tbl"_s);
        const QByteArray archive = Bytes(u"Games.pgn"_s);
        // Run with no names, only the existing finished table: no progress line may appear and all
        // three files must keep their bytes.
        const TRun again = Run({});
        EXPECT_EQ(again.Status, 0) << again.Err.toStdString();
        EXPECT_FALSE(again.Out.contains(u"/%1] "_s.arg(games)));
        EXPECT_EQ(Bytes(u"Players.rat"_s), players);
        EXPECT_EQ(Bytes(u"t.tbl"_s), table);
        EXPECT_EQ(Bytes(u"Games.pgn"_s), archive);
    }
}

// Every case must exit with status 2, print nothing to stdout, leave the player file and any given
// table byte for byte, and create no archive.
TEST_F(BorvidyMatchTest, WrongInputChangesNothing) {
    // A table of two that another run made, to damage and to name wrongly.
    struct TCase {
        const char* What;
        QStringList Args;
        QByteArray Table; // written as t.tbl first; empty: no table
        QString Says;
    };
    // The correct table's bytes come from the library's own SaveToBytes. The damaged cases are
    // derived from those bytes.
    TFixtureTable two;
    two.SetFixtureSize(0);
    two.AddParticipant(2, u"Новичок"_s);
    two.AddParticipant(3, u"Любитель"_s);
    const QByteArray good = two.SaveToBytes();
    TFixtureTable withPerson;
    withPerson.SetFixtureSize(0);
    withPerson.AddParticipant(1, u"Игрок"_s);
    withPerson.AddParticipant(2, u"Новичок"_s);
    const TCase cases[] = {
        {"a person", {u"Новичок"_s, u"Игрок"_s}, {}, u"человек"_s},
        {"an unknown name", {u"Новичок"_s, u"Никто"_s}, {}, u"Никто"_s},
        {"a name twice", {u"Новичок"_s, u"Новичок"_s}, {}, u"дважды"_s},
        {"one player", {u"Новичок"_s}, {}, u"двух"_s},
        {"a damaged table", {}, good.left(good.size() - 3), u"поврежден"_s},
        {"a table of nonsense", {}, QByteArray(200, '\xff'), u"поврежден"_s},
        {"other names for a table", {u"Новичок"_s, u"Мастер"_s}, good, u"другие участники"_s},
        {"a person in a table", {}, withPerson.SaveToBytes(), u"человек"_s},
        {"minutes that are no number",
         {u"--minutes"_s, u"пять"_s, u"Новичок"_s, u"Мастер"_s},
         {},
         u"минут"_s},
        {"nothing played at once",
         {u"--at-once"_s, u"0"_s, u"Новичок"_s, u"Мастер"_s},
         {},
         u"одновременных"_s},
    };
    // Read once before the loop: every case is compared with the player file as it stood before
    // any run.
    const QByteArray players = Bytes(u"Players.rat"_s);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // All cases share one folder, so the table is removed first. Only cases with bytes get a
        // t.tbl.
        QFile::remove(Path(u"t.tbl"_s));
        if (!c.Table.isEmpty()) {
            QFile f(Path(u"t.tbl"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Table);
        }
        const TRun run = Run(c.Args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Err.contains(c.Says)) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
        EXPECT_EQ(Bytes(u"Players.rat"_s), players);
        EXPECT_EQ(QFile::exists(Path(u"t.tbl"_s)), !c.Table.isEmpty());
        if (!c.Table.isEmpty()) {
            EXPECT_EQ(Bytes(u"t.tbl"_s), c.Table);
        }
        EXPECT_FALSE(QFile::exists(Path(u"Games.pgn"_s)));
    }
    // Without a table there is nothing to do at all.
    QProcess process;
    // Without --table the tool must also refuse with status 2, even for two valid names.
    process.start(QStringLiteral(BORVIDY_MATCH_PATH),
                  {u"--data"_s, Data, u"Новичок"_s, u"Мастер"_s});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
}

// Each fake plays Black against a built-in player and must lose 1-0. Its game line gives the
// reason, the archive gives the Termination tag, and its process must be gone afterwards.
TEST_F(BorvidyMatchTest, AMisbehavingProgramLosesAndIsStopped) {
    struct TCase {
        const char* What;
        QString Go;     // the fake's answer to "go"
        QString Before; // what it does before reading anything
        QString Says;   // in the game's line
        QString Termination;
    };
    // With Before set to "exit 0", the script writes its pid and exits before reading the
    // handshake. In the never-answers case, trap '' TERM INT makes the shell ignore those signals,
    // so it must still be stopped despite them.
    const TCase cases[] = {
        {"exits at once", u":"_s, u"exit 0"_s, u"завершилась"_s, u"abandoned"_s},
        {"answers an illegal move",
         u"echo 'bestmove e2e5'"_s,
         {},
         u"недопустимым ходом"_s,
         u"rules infraction"_s},
        {"answers garbage", u"echo 'bestmove Ка-ра-ул'"_s, {}, u"fake"_s, u"rules infraction"_s},
        {"never answers", u":"_s, u"trap '' TERM INT"_s, u"просрочили время"_s, u"time forfeit"_s},
    };
    int k = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A new name and script per case, so each run plays a new two-player table.
        const QString name = u"Сбой%1"_s.arg(++k);
        const QString fake = FakeProgram(u"fake%1"_s.arg(k), c.Go, c.Before);
        AddProgram(name, fake);
        // Removing the table and the archive makes each run start a fresh table of two, with
        // exactly one archived game.
        QFile::remove(Path(u"t.tbl"_s));
        QFile::remove(Path(u"Games.pgn"_s));
        const std::vector<PlayerRecord> before = Players();
        // In a table of two the first plays White: the fake has Black.
        const TRun run = Run({u"--seconds"_s, u"3"_s, u"Новичок"_s, name});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.contains(u"Новичок — %1: 1-0. "_s.arg(name))) << run.Out.toStdString();
        EXPECT_TRUE(run.Out.contains(c.Says)) << run.Out.toStdString();
        const std::vector<TArchived> archive = Archive();
        ASSERT_EQ(archive.size(), 1u);
        EXPECT_EQ(archive[0].Result, u"1-0"_s);
        EXPECT_EQ(archive[0].Termination, c.Termination);
        // Row 0 is the first named player, Новичок, and this checks that player's result against
        // the fake.
        EXPECT_EQ(Table().Result(0, 1), ResultWon);
        const qint64 pid = FakePid(fake);
        EXPECT_GT(pid, 0);
        EXPECT_TRUE(ProcessGone(pid)) << "the fake program still runs";
        // Kills a leftover fake so that it does not outlive the test.
        if (!ProcessGone(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
    // A program that cannot be started at all loses the same way.
    AddProgram(u"Нет такой"_s, Path(u"no-such-program"_s));
    QFile::remove(Path(u"t.tbl"_s));
    const TRun run = Run({u"--seconds"_s, u"3"_s, u"Нет такой"_s, u"Новичок"_s});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(u"Нет такой — Новичок: 0-1. "_s)) << run.Out.toStdString();
}

// The interrupted run must exit with 130, keep only the games it reported, and leave the files
// agreeing. A second run without names must finish the table.
TEST_F(BorvidyMatchTest, CtrlCStopsTheRunningGameUnrecordedAndARunAgainFinishes) {
    // The fake never answers: its game with White runs until its flag falls, long enough for
    // the interruption to find it running.
    const QString fake = FakeProgram(u"slow"_s, u":"_s);
    AddProgram(u"Тугодум"_s, fake);
    const int64_t sum = RatingSum();

    QProcess process;
    process.start(QStringLiteral(BORVIDY_MATCH_PATH),
                  MatchArgs({u"--seconds"_s, u"4"_s, u"Новичок"_s, u"Любитель"_s, u"Тугодум"_s}));
    ASSERT_TRUE(process.waitForStarted());
    QString out;
    // The first game is between the two built-in players; the second has the fake.
    while (!out.contains(u"[1/3]"_s) && process.state() == QProcess::Running) {
        process.waitForReadyRead(1000);
        out += QString::fromUtf8(process.readAllStandardOutput());
    }
    ASSERT_TRUE(out.contains(u"[1/3]"_s)) << out.toStdString();
    // SIGINT goes straight to the tool's process, as Ctrl+C in a terminal would.
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGINT), 0);
    ASSERT_TRUE(process.waitForFinished(60000));
    out += QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(u"Прервано"_s));
    // Only what was reported as played is in the files, and they agree.
    const int reported =
        int(out.count(QRegularExpression(u"^\\[\\d/3\\] "_s, QRegularExpression::MultilineOption)));
    EXPECT_EQ(ExpectFilesAgree(sum), reported);
    EXPECT_LT(reported, 3);
    const qint64 pid = FakePid(fake);
    // The pid file exists only if the fake was started. If its game had not begun, there is
    // nothing to check.
    if (pid > 0) {
        EXPECT_TRUE(ProcessGone(pid));
    }

    // With no names, the run continues the table on disk. Together with the interrupted run, all
    // three games end up played and the rating total is kept.
    const TRun again = Run({u"--seconds"_s, u"4"_s});
    ASSERT_EQ(again.Status, 0) << again.Err.toStdString();
    EXPECT_EQ(ExpectFilesAgree(sum), 3);
    EXPECT_TRUE(Table().AllPlayed());
}

} // namespace
