#pragma once
// Players named in other files: a table and an adjourned game keep each player's PlayerId
// as it was when they were written (and a table the name too). Removing a player lowers
// every larger PlayerId, so an id read back may name somebody else by now; the name tells.

#include "players/PlayerRecord.h"

#include <QString>

#include <optional>
#include <vector>

struct TStoredPlayer {
    int32_t Id = 0;
    std::optional<QString> Name; // none when the file did not keep it
};

enum class TIdentity {
    Found,     // Record is the player meant
    Removed,   // nobody of that name (or, without a name, of that id) is left
    Ambiguous, // several players have the name, and the id cannot be trusted
};

struct TIdentified {
    TIdentity Status = TIdentity::Removed;
    PlayerRecord Record; // the player found, with today's PlayerId
};

// Finds today's records of players stored together: the participants of one table, or the
// two sides of one adjourned game. When every stored id still names a player of the stored
// name, the ids are trusted (even where names repeat). Otherwise the set was written
// before a removal: each player is looked up by name, and a name that several players
// share is not guessed. A player stored without a name is found by id.
std::vector<TIdentified> IdentifyPlayers(const std::vector<PlayerRecord>& players,
                                         const std::vector<TStoredPlayer>& stored);

// Why a stored player cannot be taken, in Russian ("Участник … удален из списка игроков.").
QString IdentityProblem(const TStoredPlayer& stored, TIdentity status);

// The name as a table or an adjourned game stores it: cut to the 20 characters of a name.
QString StoredName(const QString& name);
