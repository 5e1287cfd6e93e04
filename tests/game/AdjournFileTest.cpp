#include "game/AdjournFile.h"
#include "players/FileBytes.h"
#include "players/ShortString.h"
#include "tests/players/FileTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Square numbers as the board counts them: a8 = 1 ... h1 = 64.
uint8_t Sq(const char* name) {
    return uint8_t((8 - (name[1] - '0')) * 8 + (name[0] - 'a') + 1);
}

// The moves of a game after White's 10th move (19 half-moves), as WriteMoves gives them.
QByteArray TenMoves() {
    const char* moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "b5"},
                              {"a7", "a6"}, {"b5", "a4"}, {"g8", "f6"}, {"e1", "g1"}, {"f8", "e7"},
                              {"f1", "e1"}, {"b7", "b5"}, {"a4", "b3"}, {"d7", "d6"}, {"c2", "c3"},
                              {"e8", "g8"}, {"h2", "h3"}, {"c6", "b8"}, {"d2", "d4"}};
    QByteArray bytes;
    for (const auto& m : moves) {
        bytes.append(char(Sq(m[0])));
        bytes.append(char(Sq(m[1])));
    }
    return bytes;
}

constexpr double TwelveMinutes = 12.0 / (24 * 60);

TEST(AdjournFile, AfterWhitesTenthMoveIs142Bytes) {
    const QString table = u"C:\\Турниры\\Кубок.tbl"_s;
    const QByteArray b = EncodeAdjourned(7, 3, TwelveMinutes, 0.25, table, TenMoves());
    ASSERT_EQ(b.size(), 142);
    EXPECT_EQ(GetInt32(b.constData()), 7);
    EXPECT_EQ(GetInt32(b.constData() + 4), 3);
    EXPECT_EQ(GetDouble(b.constData() + 8), TwelveMinutes);
    EXPECT_EQ(b.mid(16, 8), QByteArray("\0\0\0\0\0\0\xD0\x3F", 8)); // 0.25
    const QByteArray path = ToWindows1251(table);
    EXPECT_EQ(b.mid(24, path.size()), path);
    EXPECT_EQ(b.mid(24 + path.size(), 80 - path.size()), QByteArray(80 - path.size(), '\0'));
    EXPECT_EQ(uint8_t(b[104]), 53); // e2
    EXPECT_EQ(uint8_t(b[105]), 37); // e4
    EXPECT_EQ(b.mid(104), TenMoves());
}

TEST(AdjournFile, BeforeAnyMoveIs104BytesWithAnEmptyPath) {
    const QByteArray b = EncodeAdjourned(1, 2, 0.5, 0.5, QString(), {});
    ASSERT_EQ(b.size(), 104);
    EXPECT_EQ(b.mid(24), QByteArray(80, '\0'));
}

TEST(AdjournFile, ReadsBackWhatWasWritten) {
    const QString table = u"/home/игрок/Кубок.tbl"_s;
    const QByteArray b = EncodeAdjourned(-5, 12, TwelveMinutes, 1.0 / 86400, table, TenMoves());
    TAdjournedGame game;
    QString error;
    ASSERT_TRUE(DecodeAdjourned(b, game, error));
    EXPECT_EQ(game.WhiteId, -5);
    EXPECT_EQ(game.BlackId, 12);
    EXPECT_EQ(game.WhiteTime, TwelveMinutes);
    EXPECT_EQ(game.BlackTime, 1.0 / 86400);
    EXPECT_EQ(game.TablePath, table);
    ASSERT_EQ(game.Moves.size(), 19u);
    EXPECT_EQ(game.Moves[0], (TAdjournedMove{53, 37}));
    EXPECT_EQ(game.Moves[18], (TAdjournedMove{Sq("d2"), Sq("d4")}));
}

TEST(AdjournFile, PathsOfEightyBytes) {
    const QString exact(80, u'ж');
    const QString longer = exact + u"ИЙ.tbl"_s;
    EXPECT_TRUE(AdjournPathFits(exact));
    EXPECT_FALSE(AdjournPathFits(longer));
    EXPECT_FALSE(AdjournPathFits(u"C:\\\u4e2d.tbl"_s)); // not in the code page
    EXPECT_TRUE(AdjournPathFits(u"C:\\Игры\\a.tbl"_s));

    for (const QString& path : {exact, longer}) {
        const QByteArray b = EncodeAdjourned(1, 2, 0, 0, path, {});
        ASSERT_EQ(b.size(), 104); // the path never spills into the moves
        TAdjournedGame game;
        QString error;
        ASSERT_TRUE(DecodeAdjourned(b, game, error));
        EXPECT_EQ(game.TablePath, exact); // cut to its first 80 bytes
    }
}

TEST(AdjournFile, PathEndsAtTheFirstZeroByte) {
    QByteArray b = EncodeAdjourned(1, 2, 0, 0, u"abc"_s, {});
    b[24 + 5] = 'z'; // garbage behind the terminating zero
    TAdjournedGame game;
    QString error;
    ASSERT_TRUE(DecodeAdjourned(b, game, error));
    EXPECT_EQ(game.TablePath, u"abc"_s);
}

QByteArray WithTime(double white) {
    return EncodeAdjourned(1, 2, white, 0.1, QString(), TenMoves());
}

TEST(AdjournFile, DamagedFilesAreRefused) {
    const QByteArray good = EncodeAdjourned(1, 2, 0.1, 0.1, u"t.tbl"_s, TenMoves());
    QByteArray badSquare = good;
    badSquare[107] = char(65);
    QByteArray badSquareHigh = good;
    badSquareHigh[104] = char(255);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"header cut short", good.left(103)},
        {"header and an odd byte", good.left(105)},
        {"a move and an odd byte", good.left(107)},
        {"square 65", badSquare},
        {"square 255", badSquareHigh},
        {"clock not a number", WithTime(std::numeric_limits<double>::quiet_NaN())},
        {"clock infinite", WithTime(std::numeric_limits<double>::infinity())},
    };
    for (const auto& c : cases) {
        TAdjournedGame game;
        game.WhiteId = 77;
        QString error;
        EXPECT_FALSE(DecodeAdjourned(c.bytes, game, error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_EQ(game.WhiteId, 77) << c.what;
        EXPECT_TRUE(game.Moves.empty()) << c.what;
    }
}

TEST(AdjournFile, SquareZeroIsASquareNumber) {
    // 0 means "no square": the board refuses such a move when it is replayed.
    QByteArray b = EncodeAdjourned(1, 2, 0.1, 0.1, {}, QByteArray("\x00\x40", 2));
    TAdjournedGame game;
    QString error;
    ASSERT_TRUE(DecodeAdjourned(b, game, error));
    EXPECT_EQ(game.Moves[0], (TAdjournedMove{0, 64}));
}

class AdjournFileOnDiskTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u"Партия.adj"_s);
    QString error;
};

TEST_F(AdjournFileOnDiskTest, SaveAndLoad) {
    ASSERT_TRUE(SaveAdjournFile(path, 4, 5, TwelveMinutes, 0.01, u"x.tbl"_s, TenMoves(), error));
    EXPECT_EQ(FileBytes(path).size(), 142);
    TAdjournedGame game;
    ASSERT_TRUE(LoadAdjournFile(path, game, error));
    EXPECT_EQ(game.WhiteTime, TwelveMinutes);
    EXPECT_EQ(game.Moves.size(), 19u);
}

TEST_F(AdjournFileOnDiskTest, OddMovesAreNotWritten) {
    EXPECT_FALSE(SaveAdjournFile(path, 4, 5, 0, 0, {}, QByteArray("\x35", 1), error));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(AdjournFileOnDiskTest, MissingDamagedAndHugeFilesAreErrors) {
    TAdjournedGame game;
    EXPECT_FALSE(LoadAdjournFile(path, game, error));
    ASSERT_TRUE(PutFileBytes(path, QByteArray(50, 'x')));
    EXPECT_FALSE(LoadAdjournFile(path, game, error));
    EXPECT_TRUE(error.contains(path));
    ASSERT_TRUE(PutFileBytes(path, QByteArray(MaxAdjournFileSize + 2, '\x01')));
    EXPECT_FALSE(LoadAdjournFile(path, game, error));
}

TEST_F(AdjournFileOnDiskTest, FailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(SaveAdjournFile(path, 4, 5, 0.1, 0.1, {}, TenMoves(), error));
    const QByteArray old = FileBytes(path);
    const QByteArray longGame(100000, '\x01');
    EXPECT_FALSE(WithFileSizeLimit(
        16384, [&] { return SaveAdjournFile(path, 4, 5, 0.1, 0.1, {}, longGame, error); }));
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
