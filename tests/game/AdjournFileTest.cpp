/*
 * Checks the adjourned-game format through EncodeAdjourned and DecodeAdjourned. The layout is two
 * int32 ids at 0 and 4, two clock doubles at 8 and 16, an 80-byte Windows-1251 path field at 24,
 * then two-byte moves from 104. Player names may hide behind the path's terminating zero; the
 * tests show when they fit, how damage to them drops only the names, and how AdjournTablePath
 * picks an absolute, relative or empty path. The disk tests cover SaveAdjournFile and
 * LoadAdjournFile with missing, damaged, oversized and failed writes. Sq and TenMoves build move
 * bytes directly, with no board.
 */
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
    // 19 from/to pairs give 38 bytes. Castling is the king's two-square step, e1g1 and e8g8.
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

// 12 / 1440 of a day, about 0.008333.
constexpr double TwelveMinutes = 12.0 / (24 * 60);

// 24 header bytes + 80 path bytes + 38 move bytes = 142.
TEST(AdjournFile, AfterWhitesTenthMoveIs142Bytes) {
    const QString table = u"C:\\Турниры\\Кубок.tbl"_s;
    const QByteArray b = EncodeAdjourned(7, 3, TwelveMinutes, 0.25, table, TenMoves());
    ASSERT_EQ(b.size(), 142);
    EXPECT_EQ(GetInt32(b.constData()), 7);
    EXPECT_EQ(GetInt32(b.constData() + 4), 3);
    EXPECT_EQ(GetDouble(b.constData() + 8), TwelveMinutes);
    EXPECT_EQ(b.mid(16, 8), QByteArray("\0\0\0\0\0\0\xD0\x3F", 8)); // 0.25
    // One byte per character in the code page, followed by zeros up to 80 bytes.
    const QByteArray path = ToWindows1251(table);
    EXPECT_EQ(b.mid(24, path.size()), path);
    EXPECT_EQ(b.mid(24 + path.size(), 80 - path.size()), QByteArray(80 - path.size(), '\0'));
    EXPECT_EQ(uint8_t(b[104]), 53); // e2
    EXPECT_EQ(uint8_t(b[105]), 37); // e4
    EXPECT_EQ(b.mid(104), TenMoves());
}

// 24 + an all-zero 80-byte path field gives 104.
TEST(AdjournFile, BeforeAnyMoveIs104BytesWithAnEmptyPath) {
    const QByteArray b = EncodeAdjourned(1, 2, 0.5, 0.5, QString(), {});
    ASSERT_EQ(b.size(), 104);
    EXPECT_EQ(b.mid(24), QByteArray(80, '\0'));
}

TEST(AdjournFile, ReadsBackWhatWasWritten) {
    const QString table = u"/home/игрок/Кубок.tbl"_s;
    // A negative id must round-trip; 1 / 86400 of a day is one second.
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
    // 80 'ж', one byte each in the code page, fill the field exactly; longer adds six more
    // characters.
    const QString exact(80, u'ж');
    const QString longer = exact + u"ИЙ.tbl"_s;
    EXPECT_TRUE(AdjournPathFits(exact));
    EXPECT_FALSE(AdjournPathFits(longer));
    EXPECT_FALSE(AdjournPathFits(u"C:\\\u4e2d.tbl"_s)); // not in the code page
    EXPECT_TRUE(AdjournPathFits(u"C:\\Игры\\a.tbl"_s));

    for (const QString& path : {exact, longer}) {
        // Both paths give 104 bytes, so the longer one is cut rather than spilling into the moves.
        const QByteArray b = EncodeAdjourned(1, 2, 0, 0, path, {});
        ASSERT_EQ(b.size(), 104); // the path never spills into the moves
        TAdjournedGame game;
        QString error;
        ASSERT_TRUE(DecodeAdjourned(b, game, error));
        EXPECT_EQ(game.TablePath, exact); // cut to its first 80 bytes
    }
}

TEST(AdjournFile, PathEndsAtTheFirstZeroByte) {
    // "abc" takes offsets 24..26 with its zero at 27, so offset 29 lies in the padding.
    QByteArray b = EncodeAdjourned(1, 2, 0, 0, u"abc"_s, {});
    b[24 + 5] = 'z'; // garbage behind the terminating zero
    TAdjournedGame game;
    QString error;
    ASSERT_TRUE(DecodeAdjourned(b, game, error));
    EXPECT_EQ(game.TablePath, u"abc"_s);
}

// Varies only White's clock.
QByteArray WithTime(double white) {
    return EncodeAdjourned(1, 2, white, 0.1, QString(), TenMoves());
}

TEST(AdjournFile, DamagedFilesAreRefused) {
    // 104 + 38 = 142 bytes.
    const QByteArray good = EncodeAdjourned(1, 2, 0.1, 0.1, u"t.tbl"_s, TenMoves());
    QByteArray badSquare = good;
    // Offset 107 is the second move's to-square (104 from, 105 to, 106 from); 65 exceeds h1 = 64.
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
        // Preset so the checks below prove a refused file leaves the game untouched.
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

// The players' names ride behind the path's terminating zero, where older files have zero
// padding: an older reader sees the same path, and the names come back only when every
// byte of them is exactly what a writer leaves.
TEST(AdjournFile, NamesBehindThePath) {
    const TAdjournedNames names{u"Белов"_s, u"Чернов Иван"_s};
    const QString table = u"/home/игрок/Кубок.tbl"_s;
    const QByteArray b = EncodeAdjourned(7, 3, TwelveMinutes, 0.25, table, TenMoves(), names);
    ASSERT_EQ(b.size(), 142); // the names take no room of their own
    // Byte by byte: the path, its zero, "Name", then the two short strings, zeros after.
    QByteArray field = ToWindows1251(table) + '\0' + "Name";
    field += char(5) + ToWindows1251(u"Белов"_s);
    field += char(11) + ToWindows1251(u"Чернов Иван"_s);
    // The 21-byte path + 1 + 4 + 6 + 12 give 44 bytes, padded with zeros to 80.
    field += QByteArray(80 - field.size(), '\0');
    EXPECT_EQ(b.mid(24, 80), field);
    // Everything but the path field is what a file without names holds.
    const QByteArray old = EncodeAdjourned(7, 3, TwelveMinutes, 0.25, table, TenMoves());
    EXPECT_EQ(b.left(24), old.left(24));
    EXPECT_EQ(b.mid(104), old.mid(104));

    TAdjournedGame game;
    QString error;
    ASSERT_TRUE(DecodeAdjourned(b, game, error));
    EXPECT_EQ(game.TablePath, table);
    ASSERT_TRUE(game.Names);
    EXPECT_EQ(*game.Names, names);
    // A file written without names reads as before, with none.
    ASSERT_TRUE(DecodeAdjourned(old, game, error));
    EXPECT_EQ(game.TablePath, table);
    EXPECT_FALSE(game.Names);
    // Outside a table the names start right after the empty path.
    const QByteArray noTable = EncodeAdjourned(1, 2, 0.1, 0.1, {}, {}, names);
    EXPECT_EQ(noTable[24], '\0');
    EXPECT_EQ(noTable.mid(25, 4), QByteArray("Name"));
    ASSERT_TRUE(DecodeAdjourned(noTable, game, error));
    EXPECT_TRUE(game.TablePath.isEmpty());
    EXPECT_EQ(game.Names, names);
    // Names of 20 characters fill their fields; longer ones are cut to 20.
    const TAdjournedNames longest{QString(25, u'Ж'), QString(20, u'я')};
    ASSERT_TRUE(DecodeAdjourned(EncodeAdjourned(1, 2, 0, 0, u"a.tbl"_s, {}, longest), game, error));
    ASSERT_TRUE(game.Names);
    EXPECT_EQ(game.Names->White, QString(20, u'Ж'));
    EXPECT_EQ(game.Names->Black, QString(20, u'я'));
}

TEST(AdjournFile, NamesLeftOutWhereThePathLeavesNoRoom) {
    const TAdjournedNames names{QString(20, u'б'), QString(20, u'ч')};
    // 80 - 1 - 4 - 21 - 21 = 33 bytes of path leave room for two names of 20.
    const QString fits(33, u'п');
    const QString tooLong(34, u'п');
    EXPECT_TRUE(AdjournNamesFit(fits, names));
    EXPECT_FALSE(AdjournNamesFit(tooLong, names));
    // Short names need 1 + 4 + 2 + 2 = 9 bytes, and 34 + 9 fits in 80.
    EXPECT_TRUE(AdjournNamesFit(tooLong, {u"А"_s, u"Б"_s}));
    // With no room the names are dropped and the bytes equal a file without names; 90 characters
    // are also cut to 80.
    for (const QString& path : {tooLong, QString(80, u'п'), QString(90, u'п')}) {
        const QByteArray b = EncodeAdjourned(1, 2, 0, 0, path, {}, names);
        EXPECT_EQ(b, EncodeAdjourned(1, 2, 0, 0, path, {})) << path.size();
        TAdjournedGame game;
        QString error;
        ASSERT_TRUE(DecodeAdjourned(b, game, error));
        EXPECT_FALSE(game.Names) << path.size();
    }
}

TEST(AdjournFile, DamagedNamesAreNoNames) {
    const QByteArray good =
        EncodeAdjourned(1, 2, 0.1, 0.1, u"t.tbl"_s, TenMoves(), TAdjournedNames{u"Аб"_s, u"Вг"_s});
    // The field: "t.tbl", zero at 29, "Name" at 30..33, length at 34, "Аб", length at 37, "Вг".
    const auto changed = [&](int offset, char value) {
        QByteArray b = good;
        b[24 + offset] = value;
        return b;
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"tag", changed(6, 'n')},
        {"first length too long", changed(10, char(21))},
        {"first length into the second", changed(10, char(4))},
        {"second length over the padding", changed(13, char(20))},
        {"second length above 20", changed(13, char(200))},
        {"a byte after the names", changed(79, 'x')},
        {"tag cut by the field's end",
         [] {
             // 77 characters end at offset 76 with the zero at 77, so "Na" in 78..79 starts a tag
             // that the field's end cuts.
             QByteArray b = EncodeAdjourned(1, 2, 0, 0, QString(77, u'p'), {});
             b.replace(24 + 78, 2, "Na");
             return b;
         }()},
    };
    for (const auto& c : cases) {
        TAdjournedGame game;
        QString error;
        // Damaged names never refuse the game itself.
        ASSERT_TRUE(DecodeAdjourned(c.bytes, game, error)) << c.what; // the game still reads
        EXPECT_FALSE(game.Names) << c.what;
    }
    // The undamaged bytes do give names, so each case above fails because of its one change.
    TAdjournedGame game;
    QString error;
    ASSERT_TRUE(DecodeAdjourned(good, game, error));
    EXPECT_TRUE(game.Names);
}

TEST(AdjournFile, TablePathKeptSoThatItIsFoundAgain) {
    const QString data = u"/home/игрок/Борвиды"_s;
    const TAdjournedNames names{u"Белов"_s, u"Чернов"_s};
    const QString deep = data + u"/Турниры/"_s + QString(60, u'т') + u".tbl"_s;
    const QString outside = u"/tmp/"_s + QString(90, u'т') + u".tbl"_s;
    const QString near = u"/home/игрок/Борвиды/Кубок.tbl"_s;
    const QString foreign = u"/home/\u4e2d/Кубок.tbl"_s;
    const struct {
        const char* what;
        QString table, kept;
    } cases[] = {
        {"fits as it is", near, near},
        {"too long: relative to the data folder", deep,
         u"Турниры/"_s + QString(60, u'т') + u".tbl"_s},
        {"too long and outside the data folder", outside, QString()},
        {"beside the data folder is not inside it", u"/home/игрок/"_s + QString(80, u'x'),
         QString()},
        {"not in the code page, outside", foreign, QString()},
        {"no table", QString(), QString()},
    };
    for (const auto& c : cases) {
        // A fitting path is kept as it is. A longer path inside the data folder is kept relative
        // to it; otherwise, as the cases show, the path is empty. "/home/игрок/" is a prefix of
        // the data folder's path but not inside it.
        EXPECT_EQ(AdjournTablePath(c.table, data, names), c.kept) << c.what;
    }
    // Room for the names wins over the absolute path when the relative one leaves it.
    const QString middle = data + u"/"_s + QString(25, u'к') + u".tbl"_s; // 49 bytes
    EXPECT_TRUE(AdjournPathFits(middle));
    EXPECT_FALSE(AdjournNamesFit(middle, {QString(20, u'б'), QString(20, u'ч')}));
    EXPECT_EQ(AdjournTablePath(middle, data, {QString(20, u'б'), QString(20, u'ч')}),
              QString(25, u'к') + u".tbl"_s);

    // A relative path is joined to the data folder, an absolute one is returned as it is, and an
    // empty one stays empty.
    EXPECT_EQ(ResolveAdjournTablePath(u"Турниры/a.tbl"_s, data), data + u"/Турниры/a.tbl"_s);
    EXPECT_EQ(ResolveAdjournTablePath(near, u"/elsewhere"_s), near);
    EXPECT_EQ(ResolveAdjournTablePath(QString(), data), QString());
}

class AdjournFileOnDiskTest : public ::testing::Test {
protected:
    // Declared before path, which is built from it; the temporary folder goes away with the
    // fixture.
    QTemporaryDir dir;
    QString path = dir.filePath(u"Партия.adj"_s);
    QString error;
};

TEST_F(AdjournFileOnDiskTest, SaveAndLoad) {
    ASSERT_TRUE(SaveAdjournFile(path, 4, 5, TwelveMinutes, 0.01, u"x.tbl"_s, TenMoves(), error));
    // 142 bytes, as in the first test.
    EXPECT_EQ(FileBytes(path).size(), 142);
    TAdjournedGame game;
    ASSERT_TRUE(LoadAdjournFile(path, game, error));
    EXPECT_EQ(game.WhiteTime, TwelveMinutes);
    EXPECT_EQ(game.Moves.size(), 19u);
}

TEST_F(AdjournFileOnDiskTest, OddMovesAreNotWritten) {
    // A single move byte is an odd count, so nothing is saved and no file appears.
    EXPECT_FALSE(SaveAdjournFile(path, 4, 5, 0, 0, {}, QByteArray("\x35", 1), error));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(AdjournFileOnDiskTest, MissingDamagedAndHugeFilesAreErrors) {
    TAdjournedGame game;
    EXPECT_FALSE(LoadAdjournFile(path, game, error));
    // 50 bytes are fewer than the 104-byte header.
    ASSERT_TRUE(PutFileBytes(path, QByteArray(50, 'x')));
    EXPECT_FALSE(LoadAdjournFile(path, game, error));
    EXPECT_TRUE(error.contains(path));
    // The + 2 keeps the size even, so the refusal stems from the size and not from an odd byte.
    ASSERT_TRUE(PutFileBytes(path, QByteArray(MaxAdjournFileSize + 2, '\x01')));
    EXPECT_FALSE(LoadAdjournFile(path, game, error));
}

TEST_F(AdjournFileOnDiskTest, FailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(SaveAdjournFile(path, 4, 5, 0.1, 0.1, {}, TenMoves(), error));
    const QByteArray old = FileBytes(path);
    const QByteArray longGame(100000, '\x01');
    // 100000 move bytes go past the 16384 passed to WithFileSizeLimit.
    EXPECT_FALSE(WithFileSizeLimit(
        16384, [&] { return SaveAdjournFile(path, 4, 5, 0.1, 0.1, {}, longGame, error); }));
    EXPECT_EQ(FileBytes(path), old);
    // A single file remains, so the failed save leaves no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
