/*
 * Matches players kept in tables and adjourned games against today's list: the stored ids are used
 * as they stand when each one still carries its stored name, and otherwise every player is sought
 * by stored name. Names are compared only after StoredName cuts them, as the files hold them.
 * IdentityProblem turns a lookup that failed into a Russian message.
 */
#include "players/StoredPlayer.h"

#include "players/ShortString.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

QString StoredName(const QString& name) {
    return CutToShortString(name, PlayerNameLength);
}

namespace {

const PlayerRecord* ById(const std::vector<PlayerRecord>& players, int32_t id) {
    const auto it = std::find_if(players.begin(), players.end(),
                                 [id](const PlayerRecord& p) { return p.PlayerId == id; });
    // The first record with the id, or null when none has it.
    return it == players.end() ? nullptr : &*it;
}

bool StillThere(const std::vector<PlayerRecord>& players, const TStoredPlayer& stored) {
    // An id of 0 or below never matches, so a record kept with PlayerId 0 is never taken as still
    // there.
    const PlayerRecord* p = stored.Id > 0 ? ById(players, stored.Id) : nullptr;
    // A player stored without a name needs only the id to exist.
    return p != nullptr && (!stored.Name || StoredName(p->Name) == *stored.Name);
}

TIdentified ByName(const std::vector<PlayerRecord>& players, const TStoredPlayer& stored) {
    TIdentified found;
    if (!stored.Name) {
        // Without a name the id is all there is to go on; when it names nobody the default Removed
        // status stays.
        if (const PlayerRecord* p = stored.Id > 0 ? ById(players, stored.Id) : nullptr) {
            found = {TIdentity::Found, *p};
        }
        return found;
    }
    int count = 0;
    for (const PlayerRecord& p : players) {
        // Records with PlayerId 0 are left out of the name search.
        if (p.PlayerId > 0 && StoredName(p.Name) == *stored.Name) {
            // Only the first match is kept; the count alone tells one match from several.
            if (++count == 1) {
                found.Record = p;
            }
        }
    }
    found.Status = count == 0   ? TIdentity::Removed
                   : count == 1 ? TIdentity::Found
                                : TIdentity::Ambiguous;
    // Removed and Ambiguous come back with an empty record, so no guessed player is handed on.
    if (found.Status != TIdentity::Found) {
        found.Record = PlayerRecord();
    }
    return found;
}

} // namespace

std::vector<TIdentified> IdentifyPlayers(const std::vector<PlayerRecord>& players,
                                         const std::vector<TStoredPlayer>& stored) {
    // One check for the whole set: a single stale id sends every player, even one whose id still
    // fits, to the name search. An empty set gives an empty result.
    const bool asWritten = std::all_of(stored.begin(), stored.end(), [&](const TStoredPlayer& s) {
        return StillThere(players, s);
    });
    std::vector<TIdentified> result;
    result.reserve(stored.size());
    for (const TStoredPlayer& s : stored) {
        if (asWritten) {
            // ById cannot be null here, since the check above found every id.
            result.push_back({TIdentity::Found, *ById(players, s.Id)});
        } else {
            result.push_back(ByName(players, s));
        }
    }
    return result;
}

QString IdentityProblem(const TStoredPlayer& stored, TIdentity status) {
    switch (status) {
    case TIdentity::Found:
        return {};
    case TIdentity::Ambiguous:
        return u"Имя %1 носят несколько игроков, и неясно, кто из них участник партии. "
               u"Дайте им разные имена."_s.arg(stored.Name.value_or(QString()));
    case TIdentity::Removed:
        break;
    }
    if (stored.Name) {
        return u"Участник %1 удален из списка игроков."_s.arg(*stored.Name);
    }
    // With no name kept, only the number can be named.
    return u"Участник под номером %1 удален из списка игроков."_s.arg(stored.Id);
}
