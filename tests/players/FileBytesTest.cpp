/*
 * Tests the whole-file read and write helpers and the little-endian field codecs.
 * WithFileSizeLimit caps file size so that writes fail partway. After such a failure the old file
 * must be unchanged and the directory must hold only that file, so a failed write leaves no copy
 * behind. The player file and the resource library are checked on the same failure. Reads must
 * tell a missing file apart from one that is too large or is not a file.
 */
#include "players/FileBytes.h"
#include "players/PlayerFile.h"
#include "players/ResourceLib.h"
#include "tests/players/FileTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test gets a fresh temporary directory, and path names a file in it that does not exist yet.
class FileBytesTest : public ::testing::Test {
protected:
    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString path = dir.filePath(u"data.bin"_s);
    QString error;
};

TEST_F(FileBytesTest, WriteReplacesTheFile) {
    ASSERT_TRUE(PutFileBytes(path, "old content"));
    ASSERT_TRUE(WriteWholeFile(path, "new", error));
    EXPECT_EQ(FileBytes(path), "new");
}

TEST_F(FileBytesTest, WriteThatFailsMidwayLeavesTheOldFileWhole) {
    const QByteArray old(3000, 'o');
    ASSERT_TRUE(PutFileBytes(path, old));
    const QByteArray big(200000, 'n');
    // 200000 bytes against a 65536-byte cap makes the write fail partway through.
    EXPECT_FALSE(WithFileSizeLimit(65536, [&] { return WriteWholeFile(path, big, error); }));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(FilesInDir(), QStringList{u"data.bin"_s}); // the half-written copy is gone
}

// A small file stays in the write buffer until the end: its failure shows only when it is
// flushed, and must not be taken for success.
TEST_F(FileBytesTest, WriteThatFailsInTheBufferLeavesTheOldFileWhole) {
    const QByteArray old(5, 'o');
    ASSERT_TRUE(PutFileBytes(path, old));
    const QByteArray small(8252, 'n');
    EXPECT_FALSE(WithFileSizeLimit(8, [&] { return WriteWholeFile(path, small, error); }));
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(FilesInDir(), QStringList{u"data.bin"_s});
}

// Every file of the players goes through the same replace.
TEST_F(FileBytesTest, PlayerFilesSurviveAFailedWrite) {
    const QString rat = dir.filePath(u"Players.rat"_s);
    const QString imi = dir.filePath(u"Players.imi"_s);
    std::vector<PlayerRecord> one = {NewPlayer(u"Один"_s, {}, 1)};
    ASSERT_TRUE(WritePlayerFile(rat, one, error));
    TDCResourceLib lib;
    lib.AddItem(QByteArray(100, 'p'));
    ASSERT_TRUE(lib.SaveLibraryAs(imi, error));
    const QByteArray oldRat = FileBytes(rat);
    const QByteArray oldImi = FileBytes(imi);

    std::vector<PlayerRecord> many(20, NewPlayer(u"Много"_s, {}, 1));
    lib.AddItem(QByteArray(100000, 'q'));
    // Twenty records are 20 x 8252 = 165040 bytes, and the library now holds more than 100000
    // bytes, so both pass the 32768-byte cap.
    EXPECT_FALSE(WithFileSizeLimit(32768, [&] { return WritePlayerFile(rat, many, error); }));
    // SaveLibrary writes back to the path that SaveLibraryAs gave the library.
    EXPECT_FALSE(WithFileSizeLimit(32768, [&] { return lib.SaveLibrary(error); }));
    EXPECT_EQ(FileBytes(rat), oldRat);
    EXPECT_EQ(FileBytes(imi), oldImi);
    EXPECT_EQ(FilesInDir().size(), 2);
}

TEST_F(FileBytesTest, WriteIntoAMissingFolderFails) {
    // The folder does not exist, so the write fails, and the message starts with the prefix
    // checked below.
    EXPECT_FALSE(WriteWholeFile(dir.filePath(u"нет/data.bin"_s), "x", error));
    EXPECT_TRUE(error.startsWith(u"Не удаётся"_s));
}

TEST_F(FileBytesTest, ReadTellsMissingFromFailed) {
    QByteArray data = "stale";
    // A missing file reports Missing and clears data, which held "stale" before.
    EXPECT_EQ(ReadWholeFile(path, 100, data, error), TReadStatus::Missing);
    EXPECT_TRUE(data.isEmpty());

    ASSERT_TRUE(PutFileBytes(path, QByteArray(101, 'x')));
    // The limit includes its own value: 101 bytes fail under 100 and read under 101, and a failed
    // read also clears data.
    EXPECT_EQ(ReadWholeFile(path, 100, data, error), TReadStatus::Failed); // too large
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(ReadWholeFile(path, 101, data, error), TReadStatus::Ok);
    EXPECT_EQ(data.size(), 101);

    // A directory at the path reports Failed, not Missing.
    EXPECT_EQ(ReadWholeFile(dir.path(), 100, data, error), TReadStatus::Failed);
}

TEST(LittleEndian, FieldsRoundTrip) {
    char b[8];
    for (int32_t v : {0, 1, -1, 0x12345678, INT32_MIN, INT32_MAX}) {
        PutInt32(b, v);
        EXPECT_EQ(GetInt32(b), v);
    }
    PutInt32(b, 0x01020304);
    // 0x01020304 is stored lowest byte first.
    EXPECT_EQ(QByteArray(b, 4), QByteArray("\x04\x03\x02\x01", 4));
    PutDouble(b, 1.0);
    // 1.0 as an IEEE 754 double is 0x3FF0000000000000, stored here lowest byte first.
    EXPECT_EQ(QByteArray(b, 8), QByteArray("\0\0\0\0\0\0\xF0\x3F", 8));
    EXPECT_EQ(GetDouble(b), 1.0);
}

} // namespace
