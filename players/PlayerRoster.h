#pragma once
// Adding and removing a player together with his photograph. A player's PlayerId is also
// the number of his photograph in the photo library, so the two files change in step: the
// photographs first (a player file without its photographs would show empty tiles), then
// the player file; when the player file cannot be written the photographs are put back.

#include "players/PlayerDatabase.h"
#include "players/ResourceLib.h"

#include <QByteArray>
#include <QString>

// Puts jpeg into photos as item index and saves the library. Items missing before index
// (a library that lost some) are added empty, so every photograph stays at the number of
// its player. False with a Russian message when the library is damaged or not saved.
bool StorePlayerPhoto(TDCResourceLib& photos, int32_t index, const QByteArray& jpeg,
                      QString& error);

// Adds record at the end of the player file as player PlayerList.size() + 1 (record's
// PlayerId is set to it), with jpeg as his photograph. PlayerList must be freshly loaded.
bool AddPlayerWithPhoto(TPlayerDatabase& database, TDCResourceLib& photos, PlayerRecord record,
                        const QByteArray& jpeg, QString& error);

// Removes player r and his photograph; the later players and photographs move down by one.
// A player whose photograph is missing is removed all the same; a library whose table does
// not hold is left alone and the player is not removed, so no photograph moves to another.
bool RemovePlayerWithPhoto(TPlayerDatabase& database, TDCResourceLib& photos, int32_t r,
                           QString& error);
