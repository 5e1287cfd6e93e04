/*
 * Keeps the photo library and the player file in step when a player is added or removed. Each
 * function takes a copy of the library's whole image before changing it, and loads that copy back
 * when a later step fails.
 */
#include "players/PlayerRoster.h"

using namespace Qt::StringLiterals;

bool StorePlayerPhoto(TDCResourceLib& photos, int32_t index, const QByteArray& jpeg,
                      QString& error) {
    bool stored = false;
    if (index < photos.ItemCount()) {
        stored = photos.ReplaceItem(jpeg, index);
    } else {
        stored = true;
        // An index past the end is reached by appending empty items first: with 3 items and index
        // 5, items 3 and 4 are added empty and the photograph becomes item 5.
        while (stored && photos.ItemCount() < index) {
            stored = photos.AddItem({}) >= 0;
        }
        stored = stored && photos.AddItem(jpeg) >= 0;
    }
    if (!stored) {
        error = u"Файл фотографий «%1» поврежден; фотография не сохранена."_s.arg(photos.FileName);
        return false;
    }
    return photos.SaveLibraryAs(photos.FileName, error);
}

bool AddPlayerWithPhoto(TPlayerDatabase& database, TDCResourceLib& photos, PlayerRecord record,
                        const QByteArray& jpeg, QString& error) {
    // The new id is one past the list's size: with 4 players the id is 5 and the photograph goes
    // to item 4.
    record.PlayerId = int32_t(database.PlayerList.size() + 1);
    const QByteArray oldLibrary = photos.Image();
    if (!StorePlayerPhoto(photos, record.PlayerId - 1, jpeg, error)) {
        // StorePlayerPhoto may have changed the library in memory before failing, so the copy
        // taken above is loaded back.
        photos.LoadImage(oldLibrary);
        return false;
    }
    if (!database.AppendPlayer(record, error)) {
        // Without its record the photograph would belong to nobody: take it out again.
        QString ignored;
        photos.LoadImage(oldLibrary);
        photos.SaveLibrary(ignored);
        return false;
    }
    return true;
}

bool RemovePlayerWithPhoto(TPlayerDatabase& database, TDCResourceLib& photos, int32_t r,
                           QString& error) {
    const QByteArray oldLibrary = photos.Image();
    // A player whose number lies outside the library has no photograph; nothing is deleted and
    // only the record is removed.
    if (r >= 1 && r - 1 < photos.ItemCount()) {
        if (!photos.DeleteItem(r - 1)) {
            error = u"Файл фотографий «%1» поврежден; игрок не удален."_s.arg(photos.FileName);
            return false;
        }
        if (!photos.SaveLibrary(error)) {
            photos.LoadImage(oldLibrary);
            return false;
        }
    }
    if (!database.RemovePlayer(r, error)) {
        // The photographs must stay in step with the records that are still there.
        QString ignored;
        photos.LoadImage(oldLibrary);
        photos.SaveLibrary(ignored);
        return false;
    }
    return true;
}
