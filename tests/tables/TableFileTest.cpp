/*
 * Tests the table's binary form. It starts with a 32-bit little-endian count N, then N*N 32-bit
 * results row by row, then a 32-byte record per participant. The tests cover byte layout, round
 * trips through bytes and files, and refusal of malformed input without touching the loaded table.
 * They also check the bounds of N, cutting an overlong name, and that a failed write leaves the
 * previous file intact.
 */
#include "players/FileBytes.h"
#include "tables/FixtureTable.h"
#include "tests/players/FileTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

TFixtureTable ThreePlayers() {
    TFixtureTable t;
    t.SetFixtureSize(0);
    t.AddParticipant(11, u"Анна"_s);
    t.AddParticipant(22, u"Борис"_s);
    t.AddParticipant(33, u"Вера"_s);
    return t;
}

TEST(TableFile, TableOfThreeIs136Bytes) {
    TFixtureTable t = ThreePlayers();
    t.SetResult(22, 33, 1);
    const QByteArray b = t.SaveToBytes();
    // 4 bytes for N, 3*3 results of 4 bytes and 3 records of 32: 4 + 36 + 96 = 136.
    ASSERT_EQ(b.size(), 4 + 36 + 96);
    EXPECT_EQ(GetInt32(b.constData()), 3);
    // -254 fills the diagonal and -255 the cells of games not played. B's win over C is +1 in row
    // 1, column 2, and -1 in row 2, column 1.
    const int32_t matrix[9] = {-254, -255, -255, -255, -254, 1, -255, -1, -254};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(GetInt32(b.constData() + 4 + 4 * i), matrix[i]) << i;
    }
    EXPECT_EQ(b.mid(4, 4), QByteArray("\x02\xFF\xFF\xFF", 4)); // -254, little-endian

    // A record is the inclusion number, the id, then from offset 8 a length byte followed by one
    // byte per letter; the rest is zero.
    QByteArray anna(32, '\0');
    PutInt32(anna.data(), 1);
    PutInt32(anna.data() + 4, 11);
    anna.replace(8, 5, QByteArray("\x04\xC0\xED\xED\xE0", 5));
    EXPECT_EQ(b.mid(40, 32), anna);
    // The third record starts at 40 + 2 * 32 = 104, its id at 108, its length byte at 112 and its
    // name at 113.
    EXPECT_EQ(GetInt32(b.constData() + 104), 3); // Вера's inclusion number
    EXPECT_EQ(GetInt32(b.constData() + 108), 33);
    EXPECT_EQ(b.mid(113, 4), QByteArray("\xC2\xE5\xF0\xE0")); // "Вера"
}

TEST(TableFile, ReadsBackWhatWasWritten) {
    TFixtureTable t = ThreePlayers();
    t.SetResult(11, 22, 0);
    t.SetResult(33, 11, -1);
    TFixtureTable back;
    QString error;
    ASSERT_TRUE(back.LoadFromBytes(t.SaveToBytes(), error));
    EXPECT_EQ(back.FixtureSize(), 3);
    EXPECT_EQ(back.Results(), t.Results());
    EXPECT_EQ(back.Participants(), t.Participants());
    EXPECT_EQ(back.ScoreText(0), t.ScoreText(0));
}

TEST(TableFile, KeepsTheLanguage) {
    TFixtureTable t;
    t.SetLanguage(TFixtureLanguage::russian);
    QString error;
    // The language is not in the file, so loading keeps the table's Russian headers.
    ASSERT_TRUE(t.LoadFromBytes(ThreePlayers().SaveToBytes(), error));
    EXPECT_EQ(t.ColumnHeader(1), u"имя"_s);
}

// A zeroed buffer of the given length with N at its front, for lengths that do not match N.
QByteArray WithN(int32_t n, qsizetype size) {
    QByteArray b(size, '\0');
    if (size >= 4) {
        PutInt32(b.data(), n);
    }
    return b;
}

TEST(TableFile, DamagedFilesAreRefused) {
    const QByteArray good = ThreePlayers().SaveToBytes();
    // Each case breaks the rule that the length must be exactly 4 + 4N² + 32N for a non-negative N
    // within MaxFixtureSize. For N = 32768, 4N² is 2^32 and wraps to 0 in 32 bits, so the buffer
    // is exactly the wrapped length.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"shorter than N", good.left(3)},
        {"one byte short", good.left(135)},
        {"one byte long", good + 'x'},
        {"length of another N", WithN(2, 136)},
        {"negative N", WithN(-1, 136)},
        {"N of -2^31", WithN(INT32_MIN, 4)},
        {"huge N", WithN(INT32_MAX, 136)},
        {"N whose size wraps in 32 bits", WithN(32768, 4 + 32 * 32768)},
        {"N above the limit",
         WithN(MaxFixtureSize + 1, 4 + 4 * qsizetype(MaxFixtureSize + 1) * (MaxFixtureSize + 1) +
                                       32 * qsizetype(MaxFixtureSize + 1))},
    };
    for (const auto& c : cases) {
        TFixtureTable t = ThreePlayers();
        t.SetResult(11, 22, 1);
        const QByteArray before = t.SaveToBytes();
        QString error;
        EXPECT_FALSE(t.LoadFromBytes(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // A refused load must leave the earlier table and result unchanged.
        EXPECT_EQ(t.SaveToBytes(), before) << c.what; // the table stays as it was
    }
}

TEST(TableFile, EmptyTableAndLargestTableAreRead) {
    TFixtureTable t;
    QString error;
    // N = 0 with only the four count bytes is a valid empty table.
    ASSERT_TRUE(t.LoadFromBytes(WithN(0, 4), error));
    EXPECT_EQ(t.FixtureSize(), 0);
    TFixtureTable big;
    // The largest allowed size loads; one more is refused in DamagedFilesAreRefused.
    big.SetFixtureSize(MaxFixtureSize);
    ASSERT_TRUE(t.LoadFromBytes(big.SaveToBytes(), error));
    EXPECT_EQ(t.FixtureSize(), MaxFixtureSize);
}

TEST(TableFile, OverlongNamesAreCut) {
    QByteArray b = ThreePlayers().SaveToBytes();
    // Byte 48 is the first record's length byte; a length of 255 is read as the 20 characters that
    // fit, and the next record is read intact.
    b[40 + 8] = char(255); // Анна's length byte
    TFixtureTable t;
    QString error;
    ASSERT_TRUE(t.LoadFromBytes(b, error));
    EXPECT_EQ(t.GetParticipant(0).Name.size(), 20);
    EXPECT_EQ(t.GetParticipant(1).Name, u"Борис"_s);
}

class TableFileOnDiskTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // A Cyrillic file name checks that non-ASCII paths work.
    QString path = dir.filePath(u"Турнир.tbl"_s);
    QString error;
};

TEST_F(TableFileOnDiskTest, SaveAndLoad) {
    TFixtureTable t = ThreePlayers();
    t.SetResult(33, 22, 1);
    ASSERT_TRUE(t.SaveToFile(path, error));
    EXPECT_EQ(FileBytes(path), t.SaveToBytes());
    TFixtureTable back;
    ASSERT_TRUE(back.LoadFromFile(path, error));
    EXPECT_EQ(back.Results(), t.Results());
}

TEST_F(TableFileOnDiskTest, MissingOrDamagedFileIsAnError) {
    TFixtureTable t = ThreePlayers();
    // The file does not exist yet in the fresh temporary folder.
    EXPECT_FALSE(t.LoadFromFile(path, error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(PutFileBytes(path, ThreePlayers().SaveToBytes().left(100)));
    EXPECT_FALSE(t.LoadFromFile(path, error));
    // The error names the file, and the table keeps its three participants.
    EXPECT_TRUE(error.contains(path));
    EXPECT_EQ(t.FixtureSize(), 3);
}

TEST_F(TableFileOnDiskTest, FailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(ThreePlayers().SaveToFile(path, error));
    const QByteArray old = FileBytes(path);
    TFixtureTable big;
    big.SetFixtureSize(200); // 166 404 bytes
    // With the file size capped at 65536 bytes the save must fail, the old bytes must stay, and no
    // second file may remain in the folder.
    EXPECT_FALSE(WithFileSizeLimit(65536, [&] { return big.SaveToFile(path, error); }));
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
