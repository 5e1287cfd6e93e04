/*
 * Checks that adding and removing a player keeps the player file and the photo library in step,
 * with each player's photograph at library index PlayerId - 1. SetUp writes three players and
 * three photographs into a temporary directory, and Reload reads both files back, so checks made
 * after it see what reached the disk rather than what is in memory. A failed write must leave both
 * files and the loaded library image as they were.
 */
#include "players/PlayerRoster.h"
#include "players/PlayerFile.h"
#include "tests/players/FileTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

class PlayerRosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        std::vector<PlayerRecord> players = {NewPlayer(u"Первый"_s, {}, 1),
                                             NewPlayer(u"Второй"_s, {}, 2),
                                             NewPlayer(u"Третий"_s, {}, 3)};
        ASSERT_TRUE(WritePlayerFile(playerPath, players, error));
        // The library starts empty, so the three photographs take indexes 0 to 2 in the order they
        // are added.
        photos.ResetLibrary();
        for (const char* photo : {"photo 1", "photo 2", "photo 3"}) {
            photos.AddItem(QByteArray(photo));
        }
        ASSERT_TRUE(photos.SaveLibraryAs(photoPath, error));
        Reload();
    }

    void Reload() {
        // The path is set first because LoadPlayers is given no path of its own.
        db.PlayerFilePath = playerPath;
        ASSERT_TRUE(db.LoadPlayers(error));
        photos.LoadLibrary(photoPath);
    }

    QTemporaryDir dir;
    QString playerPath = dir.filePath(u"Players.rat"_s);
    QString photoPath = dir.filePath(u"Players.imi"_s);
    TPlayerDatabase db;
    TDCResourceLib photos;
    QString error;
};

TEST_F(PlayerRosterTest, AddAndRemoveKeepPhotographsAtTheirPlayersNumbers) {
    ASSERT_TRUE(AddPlayerWithPhoto(db, photos, NewPlayer(u"Четвертый"_s, {}, 0), "photo 4", error));
    Reload();
    ASSERT_EQ(photos.ItemCount(), 4);
    ASSERT_TRUE(RemovePlayerWithPhoto(db, photos, 2, error));
    Reload();
    ASSERT_EQ(db.PlayerList.size(), 3u);
    for (const PlayerRecord& p : db.PlayerList) {
        QByteArray photo;
        // Whatever ids the removal leaves, each remaining player's photograph must still sit at
        // PlayerId - 1.
        ASSERT_TRUE(photos.GetItem(photo, p.PlayerId - 1));
        const char* expected = p.Name == u"Первый"_s   ? "photo 1"
                               : p.Name == u"Третий"_s ? "photo 3"
                                                       : "photo 4";
        EXPECT_EQ(photo, QByteArray(expected)) << p.Name.toStdString();
    }
}

TEST_F(PlayerRosterTest, APlayerFileThatCannotBeWrittenPutsThePhotographsBack) {
    const QByteArray players = FileBytes(playerPath);
    const QByteArray library = FileBytes(photoPath);
    // The photo library, a few bytes, is written; the player file cannot grow.
    const auto limit = rlim_t(players.size() + 64);
    EXPECT_FALSE(WithFileSizeLimit(limit, [&] {
        return AddPlayerWithPhoto(db, photos, NewPlayer(u"Лишний"_s, {}, 0), "photo 4", error);
    }));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(playerPath), players);
    EXPECT_EQ(FileBytes(photoPath), library);
    // The loaded image must be put back too, not only the file on disk.
    EXPECT_EQ(photos.Image(), library);
}

TEST_F(PlayerRosterTest, ADamagedLibraryKeepsThePlayer) {
    // An offset past the end of the image: no photograph can be taken out of it safely.
    QByteArray damaged = FileBytes(photoPath);
    // Three 7-byte photographs give offsets 28, 35 and 42 in a 49-byte image; byte 20 is the first
    // byte of the second offset word, which held 35.
    damaged[20] = char(0x7F);
    ASSERT_TRUE(PutFileBytes(photoPath, damaged));
    Reload();
    const QByteArray players = FileBytes(playerPath);
    EXPECT_FALSE(RemovePlayerWithPhoto(db, photos, 1, error));
    EXPECT_TRUE(error.contains(u"поврежден"_s)) << error.toStdString();
    // Neither file changes, so the damage is found before the player file is written.
    EXPECT_EQ(FileBytes(playerPath), players);
    EXPECT_EQ(FileBytes(photoPath), damaged);
}

} // namespace
