/*
 * Tests the resource library image: a 12-byte signature, a 32-bit item count at byte 12, a table
 * of 32-bit item offsets from byte 16, then the items back to back. Adding, deleting and replacing
 * rewrite the table and the data together. A damaged table is reported by TableHolds, after which
 * items with sound bounds can still be read while the changing operations refuse. The file tests
 * cover saving, loading and a path that could not be loaded.
 */
#include "players/ResourceLib.h"
#include "players/FileBytes.h"
#include "tests/players/FileTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Item(qsizetype size, char fill) {
    return QByteArray(size, fill);
}

// Reads the count word straight from the image rather than through ItemCount.
int32_t CountOf(const TDCResourceLib& lib) {
    return GetInt32(lib.Image().constData() + 12);
}

std::vector<int32_t> Offsets(const TDCResourceLib& lib) {
    std::vector<int32_t> offsets;
    for (int32_t j = 0; j < CountOf(lib); ++j) {
        offsets.push_back(GetInt32(lib.Image().constData() + 16 + 4 * j));
    }
    return offsets;
}

QByteArray GetOrEmpty(const TDCResourceLib& lib, int32_t i) {
    QByteArray item;
    EXPECT_TRUE(lib.GetItem(item, i)) << i;
    return item;
}

// A library holding items of 100 ('a') and 50 ('b') bytes.
TDCResourceLib TwoItems() {
    TDCResourceLib lib;
    lib.AddItem(Item(100, 'a'));
    lib.AddItem(Item(50, 'b'));
    return lib;
}

TEST(ResourceLib, NewLibraryIsSixteenBytes) {
    const TDCResourceLib lib;
    EXPECT_EQ(lib.Image(), QByteArray("ResLib      \0\0\0\0", 16));
    EXPECT_EQ(lib.ItemCount(), 0);
}

TEST(ResourceLib, AddingTwoItems) {
    TDCResourceLib lib;
    EXPECT_EQ(lib.AddItem(Item(100, 'a')), 1);
    EXPECT_EQ(lib.AddItem(Item(50, 'b')), 2);
    EXPECT_EQ(lib.ItemCount(), 2);
    EXPECT_EQ(CountOf(lib), 2);
    // Two offset words end the table at 16 + 8 = 24, so 'a' starts there and 'b' at 24 + 100 =
    // 124, and the image is 124 + 50 = 174 bytes.
    EXPECT_EQ(Offsets(lib), (std::vector<int32_t>{24, 124}));
    EXPECT_EQ(lib.Image().size(), 174);
    EXPECT_EQ(lib.Image().left(12), QByteArray("ResLib      "));
    EXPECT_EQ(GetOrEmpty(lib, 0), Item(100, 'a'));
    EXPECT_EQ(GetOrEmpty(lib, 1), Item(50, 'b'));
}

TEST(ResourceLib, DeletingTheFirstItem) {
    TDCResourceLib lib = TwoItems();
    EXPECT_TRUE(lib.DeleteItem(0));
    EXPECT_EQ(lib.ItemCount(), 1);
    // With one offset word the data starts at 20, and the image is 20 + 50 = 70 bytes.
    EXPECT_EQ(Offsets(lib), (std::vector<int32_t>{20}));
    EXPECT_EQ(lib.Image().size(), 70);
    EXPECT_EQ(GetOrEmpty(lib, 0), Item(50, 'b'));
}

TEST(ResourceLib, DeletingTheLastItemKeepsTheOthers) {
    TDCResourceLib lib = TwoItems();
    lib.AddItem(Item(10, 'c'));
    EXPECT_TRUE(lib.DeleteItem(2));
    EXPECT_EQ(Offsets(lib), (std::vector<int32_t>{24, 124}));
    EXPECT_EQ(lib.Image(), TwoItems().Image());
}

TEST(ResourceLib, DeletingAMiddleItem) {
    TDCResourceLib lib = TwoItems();
    lib.AddItem(Item(10, 'c'));
    EXPECT_TRUE(lib.DeleteItem(1));
    // The table shrinks from three words to two, so 'a' moves back to 24 and 'c' follows at 124;
    // 24 + 100 + 10 = 134 bytes.
    EXPECT_EQ(Offsets(lib), (std::vector<int32_t>{24, 124}));
    EXPECT_EQ(GetOrEmpty(lib, 0), Item(100, 'a'));
    EXPECT_EQ(GetOrEmpty(lib, 1), Item(10, 'c'));
    EXPECT_EQ(lib.Image().size(), 134);
}

TEST(ResourceLib, ReplacingTheFirstItem) {
    TDCResourceLib lib = TwoItems();
    EXPECT_TRUE(lib.ReplaceItem(Item(30, 'z'), 0));
    EXPECT_EQ(lib.ItemCount(), 2);
    // 'b' now starts right after the 30 new bytes, at 54, and the image is 54 + 50 = 104 bytes.
    EXPECT_EQ(Offsets(lib), (std::vector<int32_t>{24, 54}));
    EXPECT_EQ(lib.Image().size(), 104);
    EXPECT_EQ(GetOrEmpty(lib, 0), Item(30, 'z'));
    EXPECT_EQ(GetOrEmpty(lib, 1), Item(50, 'b'));
}

TEST(ResourceLib, ReplacingTheLastItem) {
    TDCResourceLib lib = TwoItems();
    EXPECT_TRUE(lib.ReplaceItem(Item(7, 'y'), 1));
    EXPECT_EQ(Offsets(lib), (std::vector<int32_t>{24, 124}));
    EXPECT_EQ(GetOrEmpty(lib, 0), Item(100, 'a'));
    EXPECT_EQ(GetOrEmpty(lib, 1), Item(7, 'y'));
}

TEST(ResourceLib, EmptyItemsAreItemsToo) {
    TDCResourceLib lib;
    // AddItem returns the new item count, and an empty item still takes a table entry.
    EXPECT_EQ(lib.AddItem({}), 1);
    EXPECT_EQ(lib.AddItem(Item(3, 'q')), 2);
    EXPECT_EQ(GetOrEmpty(lib, 0), QByteArray());
    EXPECT_EQ(GetOrEmpty(lib, 1), Item(3, 'q'));
}

TEST(ResourceLib, IndexesOutsideTheLibraryAreRefused) {
    TDCResourceLib lib = TwoItems();
    const QByteArray before = lib.Image();
    // Only 0 and 1 are valid here; each call is refused without writing the target or changing the
    // image.
    for (int32_t i : {-1, 2, 1000, INT32_MIN, INT32_MAX}) {
        QByteArray target = "untouched";
        EXPECT_FALSE(lib.GetItem(target, i)) << i;
        EXPECT_EQ(target, "untouched");
        EXPECT_FALSE(lib.DeleteItem(i)) << i;
        EXPECT_FALSE(lib.ReplaceItem(Item(5, 'x'), i)) << i;
    }
    EXPECT_EQ(lib.Image(), before);
}

// Images of a damaged "Players.imi": no read outside the image, the item operations refuse
// a table that does not hold, and an item whose bounds are wrong simply cannot be read.
struct DamageCase {
    const char* what;
    int32_t count;             // the count word
    std::vector<int32_t> offs; // the offset words that follow
    qsizetype dataBytes;       // item bytes after them
    std::vector<int> readable; // items GetItem still gives
};

QByteArray DamagedImage(const DamageCase& c) {
    QByteArray image("ResLib      ");
    AppendInt32(image, c.count);
    for (int32_t o : c.offs) {
        AppendInt32(image, o);
    }
    image.append(QByteArray(c.dataBytes, 'd'));
    return image;
}

TEST(ResourceLib, DamagedTablesAreNeverTrusted) {
    // The readable lists follow each item's own bounds, start and end in order between the table's
    // end and the image's end: with offsets 4 and 30 in a 44-byte image item 1 spans 30 to 44
    // while item 0 starts in the header; with 24 and 45, item 1 starts past the end and item 0
    // ends there.
    const DamageCase cases[] = {
        {"count beyond the image", 1000000, {24, 30}, 10, {}},
        {"count of INT32_MAX", INT32_MAX, {}, 0, {}},
        {"negative count", -3, {20}, 4, {}},
        {"offset past the end", 2, {24, 5000}, 20, {}},
        {"offset into the header", 2, {4, 30}, 20, {1}},
        {"offsets going backwards", 3, {40, 30, 35}, 30, {1, 2}},
        {"negative offset", 2, {-8, 30}, 20, {1}},
        {"offset one past the end", 2, {24, 45}, 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDCResourceLib lib;
        lib.LoadImage(DamagedImage(c));
        // ItemCount reports the count word as stored, even when negative or beyond the image.
        EXPECT_EQ(lib.ItemCount(), c.count);
        EXPECT_FALSE(lib.TableHolds());
        // At most 8 indexes are tried, and none for a negative count.
        const int32_t tries = std::min<int32_t>(std::max<int32_t>(c.count, 0), 8);
        for (int32_t i = 0; i < tries; ++i) {
            QByteArray item = "untouched";
            const bool readable =
                std::find(c.readable.begin(), c.readable.end(), i) != c.readable.end();
            EXPECT_EQ(lib.GetItem(item, i), readable) << i;
            if (!readable) {
                EXPECT_EQ(item, "untouched");
            }
        }
        const QByteArray before = lib.Image();
        // With a damaged table AddItem returns -1 and, like deleting and replacing, leaves the
        // image unchanged.
        EXPECT_EQ(lib.AddItem(Item(5, 'n')), -1);
        EXPECT_FALSE(lib.DeleteItem(0));
        EXPECT_FALSE(lib.ReplaceItem(Item(5, 'n'), 0));
        EXPECT_EQ(lib.Image(), before);
    }
}

TEST(ResourceLib, SignatureIsNotCompared) {
    TDCResourceLib source = TwoItems();
    QByteArray image = source.Image();
    image.replace(0, 12, "Something!!!");
    TDCResourceLib lib;
    lib.LoadImage(image);
    // Only the count and offsets are read, so a different signature loads normally.
    EXPECT_EQ(lib.ItemCount(), 2);
    EXPECT_EQ(GetOrEmpty(lib, 1), Item(50, 'b'));
    lib.AddItem(Item(1, 'c'));
    EXPECT_EQ(lib.Image().left(12), QByteArray("Something!!!")); // copied as it was
}

TEST(ResourceLib, ImageTooShortForACountIsAnEmptyLibrary) {
    for (qsizetype size : {0, 1, 12, 15}) {
        TDCResourceLib lib = TwoItems();
        // Below 16 bytes there is no whole count word; the earlier items are dropped for a fresh
        // 16-byte image.
        lib.LoadImage(QByteArray("ResLib      \x05\x00\x00\x00", 16).left(size));
        EXPECT_EQ(lib.ItemCount(), 0) << size;
        EXPECT_EQ(lib.Image().size(), 16);
    }
}

class ResourceLibFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u"Players.imi"_s);
    QString error;
};

TEST_F(ResourceLibFileTest, SavesAndLoadsTheImage) {
    TDCResourceLib lib = TwoItems();
    ASSERT_TRUE(lib.SaveLibraryAs(path, error));
    // Saving under a name also makes it the library's file name.
    EXPECT_EQ(lib.FileName, path);
    EXPECT_EQ(FileBytes(path), lib.Image());

    TDCResourceLib loaded;
    EXPECT_EQ(loaded.LoadLibrary(path), 2);
    EXPECT_EQ(loaded.Image(), lib.Image());
}

TEST_F(ResourceLibFileTest, MissingFileIsAnEmptyLibraryUnderThatName) {
    TDCResourceLib lib = TwoItems();
    // LoadLibrary returns the item count; a missing file gives an empty library that still takes
    // the path.
    EXPECT_EQ(lib.LoadLibrary(path), 0);
    EXPECT_EQ(lib.FileName, path);
    EXPECT_EQ(lib.Image().size(), 16);
    ASSERT_TRUE(lib.SaveLibrary(error)); // the first save creates it
    EXPECT_EQ(FileBytes(path).size(), 16);
}

TEST_F(ResourceLibFileTest, AFileThatCouldNotBeLoadedIsNotOverwritten) {
    ASSERT_TRUE(QDir(path).mkpath(u"."_s)); // stands for a file that cannot be read
    TDCResourceLib lib;
    EXPECT_EQ(lib.LoadLibrary(path), 0);
    lib.AddItem(Item(10, 'p'));
    // A path that failed to load is refused as a save target, so the unread file is not replaced.
    EXPECT_FALSE(lib.SaveLibraryAs(path, error));
    EXPECT_FALSE(error.isEmpty());
    // Under another name it saves.
    EXPECT_TRUE(lib.SaveLibraryAs(dir.filePath(u"other.imi"_s), error));
}

TEST_F(ResourceLibFileTest, SettingTheFileNameLoadsNothing) {
    ASSERT_TRUE(PutFileBytes(path, TwoItems().Image()));
    TDCResourceLib lib;
    // Assigning FileName only records the path; LoadLibrary is what reads the file.
    lib.FileName = path;
    EXPECT_EQ(lib.ItemCount(), 0);
}

} // namespace
