// borvidy-players run as a process on a data folder of its own, as a user runs it.

#include "players/FileBytes.h"
#include "players/JpgImage.h"
#include "players/PlayerFile.h"
#include "players/ProgramPlayer.h"
#include "players/ResourceLib.h"

#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Fixture that gives each test its own data folder holding four players and a photograph library.
// Every item in that library is the UTF-8 name of its player rather than an image, so any
// photograph left at the wrong index after a command reads back as the wrong name.
class BorvidyPlayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // Four players in file order; each photograph names its player, so a photograph
        // that moves to the wrong number shows.
        std::vector<PlayerRecord> players;
        // Sets the rating on the copy and appends it. The order of the add calls is the order
        // written to the file, and the ids 1 to 4 passed to NewPlayer follow the same order.
        auto add = [&](PlayerRecord p, int32_t rating) {
            p.Rating = rating;
            players.push_back(p);
        };
        add(NewPlayer(u"Анна"_s, QString(), 1), 1950);
        PlayerRecord engine = NewPlayer(u"Машина"_s, QString(), 2);
        // The engine player gets depth 4 and a 3/2/1 record so that the list test can see both in
        // its "компьютер 4" line and in its win, draw and loss columns.
        engine.Engine = EngineParameters::DialogDefaults();
        engine.Engine.SearchDepth = 4;
        engine.Wins = 3;
        engine.Draws = 2;
        engine.Losses = 1;
        add(engine, 2010);
        PlayerRecord program = NewPlayer(u"Рыба"_s, QString(), 3);
        TProgramSettings fish;
        fish.Program = u"/usr/games/stockfish"_s;
        fish.Arguments = {u"--uci"_s};
        QString error;
        // Asserted, since without stored program settings the last line of the list test would not
        // describe a program.
        ASSERT_TRUE(SetProgramSettings(program, fish, error));
        add(program, 1800);
        // The only player with a password; the remove tests need it to see a protected player
        // refused and then removed.
        add(NewPlayer(u"Борис"_s, u"секрет"_s, 4), 1900);
        ASSERT_TRUE(WritePlayerFile(Path(u"Players.rat"_s), players, error));
        TDCResourceLib photos;
        // Item i (from 0) names the player added at position i, whose PlayerId is i + 1, so the
        // library starts in step with the ids.
        photos.ResetLibrary();
        for (const PlayerRecord& p : players) {
            photos.AddItem(p.Name.toUtf8());
        }
        ASSERT_TRUE(photos.SaveLibraryAs(Path(u"Players.imi"_s), error));
    }

    QString Path(const QString& name) const { return Dir.filePath(name); }

    // Yields an empty array when the file cannot be opened, so a missing file compares equal to
    // itself before and after a command instead of aborting the test.
    QByteArray Bytes(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The default form names the folder with --data. With inDataFolder the folder is instead
    // RunTool's last argument and no --data is passed, so the tool must find its files on its own.
    TRun Run(const QStringList& args, bool inDataFolder = false) const {
        if (inDataFolder)
            return RunTool(QStringLiteral(BORVIDY_PLAYERS_PATH), args, 60000, Dir.path());
        return RunTool(QStringLiteral(BORVIDY_PLAYERS_PATH),
                       QStringList{u"--data"_s, Dir.path()} + args, 60000);
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. On a failed read, the callers' size checks catch the short list.
    std::vector<PlayerRecord> Players() const {
        std::vector<PlayerRecord> records;
        QString error;
        EXPECT_EQ(ReadPlayerFile(Path(u"Players.rat"_s), records, error), TReadStatus::Ok);
        return records;
    }

    // The photograph of every player, by his PlayerId.
    QStringList PhotoNames() const {
        // The result of LoadLibrary is not checked here; tests that care about the item count
        // assert it themselves.
        TDCResourceLib photos;
        photos.LoadLibrary(Path(u"Players.imi"_s));
        QStringList names;
        for (int32_t i = 0; i < photos.ItemCount(); ++i) {
            QByteArray item;
            photos.GetItem(item, i);
            names.append(QString::fromUtf8(item));
        }
        return names;
    }

    // QTemporaryDir deletes the folder together with the fixture, so no test sees files another
    // one left.
    QTemporaryDir Dir;
};

TEST_F(BorvidyPlayersTest, ListsEveryPlayerWithHisKind) {
    // Runs the same listing both ways of locating the data folder; the output must not depend on
    // which one is used.
    for (const bool inDataFolder : {false, true}) {
        const TRun run = Run({u"list"_s}, inDataFolder);
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        // Lines come out by rating, highest first, not in file order. The columns are name,
        // rating, wins, draws, losses and kind, where a program shows its executable followed by
        // its arguments.
        EXPECT_EQ(run.Out, u"Машина\t2010\t3\t2\t1\tкомпьютер 4\n"
                           u"Анна\t1950\t0\t0\t0\tчеловек\n"
                           u"Борис\t1900\t0\t0\t0\tчеловек\n"
                           u"Рыба\t1800\t0\t0\t0\tпрограмма /usr/games/stockfish --uci\n"_s)
            << (inDataFolder ? "in the data folder" : "with --data");
    }
}

TEST_F(BorvidyPlayersTest, AddsAProgramWithItsOptionsAndAPortrait) {
    // The quoted command must split into a program path that keeps its blank plus one argument. An
    // option is split at its first '=' only, so "Path=a=b" gives the value "a=b".
    const TRun run =
        Run({u"add-engine"_s, u"Гну"_s, u"--command"_s, u"\"/opt/my chess/gnuchess\" --uci"_s,
             u"--option"_s, u"Skill Level=5"_s, u"--option"_s, u"Path=a=b"_s});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());

    const std::vector<PlayerRecord> players = Players();
    ASSERT_EQ(players.size(), 5u);
    const PlayerRecord& added = players.back();
    EXPECT_EQ(added.Name, u"Гну"_s);
    // The new player takes id 5, one past the four ids already in the file.
    EXPECT_EQ(added.PlayerId, 5);
    EXPECT_EQ(added.Rating, NewPlayerRating);
    EXPECT_TRUE(added.Password.isEmpty());
    EXPECT_GT(added.Engine.SearchDepth, 0);
    const auto settings = ProgramSettings(added);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->Program, u"/opt/my chess/gnuchess"_s);
    EXPECT_EQ(settings->Arguments, QStringList{u"--uci"_s});
    const std::vector<std::pair<QString, QString>> options = {{u"Skill Level"_s, u"5"_s},
                                                              {u"Path"_s, u"a=b"_s}};
    EXPECT_EQ(settings->Options, options);
    // With neither --depth nor --movetime, the program plays by the game clock.
    EXPECT_EQ(settings->Limit, TProgramLimit::GameClock);

    // The earlier photographs stay where they were, the new one is a drawn portrait.
    TDCResourceLib photos;
    // LoadLibrary returns the item count, so 5 means exactly one photograph was appended.
    ASSERT_EQ(photos.LoadLibrary(Path(u"Players.imi"_s)), 5);
    QByteArray jpeg;
    ASSERT_TRUE(photos.GetItem(jpeg, 4));
    QImage portrait;
    ASSERT_TRUE(DecodeJpeg(jpeg, portrait));
    EXPECT_EQ(portrait.size(), QSize(150, 200));
    EXPECT_EQ(PhotoNames().mid(0, 4), (QStringList{u"Анна"_s, u"Машина"_s, u"Рыба"_s, u"Борис"_s}));
}

// Both cases add to the same folder, so the second player added is the sixth; Players().back() is
// always the one just written.
TEST_F(BorvidyPlayersTest, AProgramMayHaveItsOwnLimit) {
    struct TCase {
        QString Name;
        QString Key;
        QString Value;
        TProgramLimit Limit;
        uint32_t LimitValue;
    } cases[] = {{u"Глубина"_s, u"--depth"_s, u"8"_s, TProgramLimit::Depth, 8},
                 {u"Время"_s, u"--movetime"_s, u"250"_s, TProgramLimit::MoveTime, 250}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key.toStdString());
        const TRun run =
            Run({u"add-engine"_s, c.Name, u"--command"_s, u"/usr/games/x"_s, c.Key, c.Value});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const auto settings = ProgramSettings(Players().back());
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(settings->Limit, c.Limit);
        EXPECT_EQ(settings->LimitValue, c.LimitValue);
    }
}

TEST_F(BorvidyPlayersTest, RemovesAPlayerAndHisPhotograph) {
    // Removes PlayerId 2. The players after it must be renumbered so the ids stay 1 to 3 with no
    // gap.
    const TRun run = Run({u"remove"_s, u"Машина"_s});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const std::vector<PlayerRecord> players = Players();
    ASSERT_EQ(players.size(), 3u);
    // Three empty entries, so each player can be placed at index PlayerId - 1; the bounds checks
    // inside the loop keep that index inside the list.
    QStringList byId(3);
    for (const PlayerRecord& p : players) {
        ASSERT_GE(p.PlayerId, 1);
        ASSERT_LE(p.PlayerId, 3);
        byId[p.PlayerId - 1] = p.Name;
    }
    EXPECT_EQ(byId, (QStringList{u"Анна"_s, u"Рыба"_s, u"Борис"_s}));
    // The photographs must shift down with the ids: item i still names the player whose id is i +
    // 1.
    EXPECT_EQ(PhotoNames(), byId);
    // The program player that moved down keeps his settings.
    const PlayerRecord* fish = FindPlayerByName(players, u"Рыба"_s);
    ASSERT_NE(fish, nullptr);
    // Рыба moved from id 3 to id 2 and must still be a program player.
    EXPECT_TRUE(IsProgramPlayer(*fish));

    // A protected player goes only with his password.
    EXPECT_EQ(Run({u"remove"_s, u"Борис"_s, u"--password"_s, u"секрет"_s}).Status, 0);
    // The protected player, last in the file, goes with his password and takes the last photograph
    // with him.
    EXPECT_EQ(PhotoNames(), (QStringList{u"Анна"_s, u"Рыба"_s}));
}

TEST_F(BorvidyPlayersTest, RefusedCommandsChangeNothing) {
    // Snapshots of both files taken before any command. Each case is compared with these, so a
    // case that writes anything also shows as a failure in every case after it.
    const QByteArray players = Bytes(u"Players.rat"_s);
    const QByteArray photos = Bytes(u"Players.imi"_s);
    const struct {
        QStringList Args;
        QString Message; // a part of what stderr says
    } cases[] = {
        {{u"add-engine"_s, u"Рыба"_s, u"--command"_s, u"x"_s}, u"уже есть"_s},
        {{u"add-engine"_s, u"Очень длинное имя игрока"_s, u"--command"_s, u"x"_s}, u"длиннее 20"_s},
        {{u"add-engine"_s, u"Фишер ♔"_s, u"--command"_s, u"x"_s}, u"нельзя сохранить"_s},
        {{u"add-engine"_s, u"Новый"_s}, u"--command"_s},
        {{u"add-engine"_s, u"Новый"_s, u"--command"_s, u"  "_s}, u"пуста"_s},
        {{u"add-engine"_s, u"Новый"_s, u"--command"_s, u"x"_s, u"--option"_s, u"=1"_s},
         u"ИМЯ=ЗНАЧЕНИЕ"_s},
        {{u"add-engine"_s, u"Новый"_s, u"--command"_s, QString(7000, u'x')}, u"не помещаются"_s},
        {{u"add-engine"_s, u"Новый"_s, u"--command"_s, u"x"_s, u"--depth"_s, u"0"_s},
         u"от 1 до 99"_s},
        {{u"add-engine"_s, u"Новый"_s, u"--command"_s, u"x"_s, u"--movetime"_s, u"-5"_s},
         u"от 1 до 3600000"_s},
        {{u"add-engine"_s, u"Новый"_s, u"--command"_s, u"x"_s, u"--depth"_s, u"3"_s,
          u"--movetime"_s, u"100"_s},
         u"задано неверно"_s},
        {{u"remove"_s, u"Никто"_s}, u"нет"_s},
        {{u"remove"_s, u"Очень длинное имя игрока"_s}, u"длиннее 20"_s},
        {{u"remove"_s, u"Борис"_s}, u"паролем"_s},
        {{u"remove"_s, u"Борис"_s, u"--password"_s, u"не тот"_s}, u"паролем"_s},
        {{u"rename"_s, u"Анна"_s}, u"использование"_s},
        {{}, u"использование"_s},
    };
    // Every refusal must exit with 2, print a message containing the given part to stderr, print
    // nothing to stdout and leave both files byte for byte. The cases cover a duplicate name, a
    // name over 20 characters, a character the file cannot store, a missing or blank command, an
    // option without a name, a command too long to fit, depth or move time out of range or given
    // together, an unknown or protected player, an unknown command and no arguments.
    for (const auto& c : cases) {
        const TRun run = Run(c.Args);
        const std::string what = c.Args.join(u' ').toStdString();
        EXPECT_EQ(run.Status, 2) << what;
        EXPECT_TRUE(run.Err.contains(c.Message)) << what << ": " << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty()) << what;
        EXPECT_EQ(Bytes(u"Players.rat"_s), players) << what;
        EXPECT_EQ(Bytes(u"Players.imi"_s), photos) << what;
    }
}

// Runs the tool directly on an empty folder, without the fixture's files, so add-engine must
// create both the player file and the photograph library.
TEST(BorvidyPlayersFolderTest, AnEmptyFolderGetsItsFirstPlayer) {
    QTemporaryDir dir;
    QProcess process;
    process.start(QStringLiteral(BORVIDY_PLAYERS_PATH), {u"--data"_s, dir.path(), u"add-engine"_s,
                                                         u"Первый"_s, u"--command"_s, u"engine"_s});
    // waitForFinished returns false if the process is still running when the wait ends.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<PlayerRecord> records;
    QString error;
    ASSERT_EQ(ReadPlayerFile(dir.filePath(u"Players.rat"_s), records, error), TReadStatus::Ok);
    ASSERT_EQ(records.size(), 1u);
    // The first player in a new file gets id 1, and the library holds just his photograph.
    EXPECT_EQ(records[0].PlayerId, 1);
    TDCResourceLib photos;
    EXPECT_EQ(photos.LoadLibrary(dir.filePath(u"Players.imi"_s)), 1);
}

} // namespace
