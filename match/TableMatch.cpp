/*
 * Builds or reads a round-robin table and plays its unplayed pairings with computer players,
 * recording each result in the player file, the table and the game archive. Prepare must succeed
 * before Run. Prepare loads the players and the table, or makes a new table from the names, checks
 * that everyone with a game left is a known computer player, and fills FPending. Run and
 * GameFinished start games through StartGames, at most AtOnce at a time and never two for one
 * player, moving each pairing from FPending to FRunning. GameFinished records each result and
 * starts the next games, and Finish queues Done once both lists are empty. FEnding shuts off all
 * further starts, recording and reporting.
 */
#include "match/TableMatch.h"

#include "archive/GameArchive.h"
#include "match/EngineMover.h"
#include "match/ProgramSide.h"
#include "players/FileBytes.h"
#include "players/PlayerDatabase.h"
#include "players/ProgramPlayer.h"
#include "tables/ColourRule.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// A table file larger than this is not read at all; anything smaller but wrong is damaged.
constexpr qint64 LargestTableRead = 64 * 1024 * 1024;

// A positive result is a white win and a negative one a black win, so 1 gives "1-0" and 0 gives
// the draw.
QString ResultText(GameResult r) {
    return r > 0 ? u"1-0"_s : r < 0 ? u"0-1"_s : u"1/2-1/2"_s;
}

QString NotComputer(const QString& name) {
    return u"Игрок «%1» — человек, а в таблице без окон играют только компьютерные игроки."_s.arg(
        name);
}

} // namespace

// A player with program settings plays through its outside program. Any other player gets the
// built-in engine, which is handed the book path captured here.
TMoverFactory DefaultMovers(const QDir& data) {
    const QString book = data.filePath(u"Opening.dat"_s);
    return [book](const PlayerRecord& player) -> std::unique_ptr<TMover> {
        if (const auto program = ProgramSettings(player))
            return std::make_unique<TProgramSide>(*program, player.Name);
        return std::make_unique<TEngineMover>(book);
    };
}

TTableMatch::TTableMatch(TMatchSettings settings, TMoverFactory movers, QObject* parent)
    : QObject(parent), FSettings(std::move(settings)), FMovers(std::move(movers)) {
    // With AtOnce at 0 or below, StartGames would start nothing while pairings were left, and Done
    // would never come, so at least one game runs at a time.
    FSettings.AtOnce = std::max(FSettings.AtOnce, 1);
}

TTableMatch::~TTableMatch() {
    // Set first, so that any Finished signal from the games being aborted is ignored by
    // GameFinished and nothing is recorded.
    FEnding = true;
    for (TRunning& running : FRunning)
        running.Game->Abort();
}

// Reads the player file afresh on every call, so each check sees the file as it is at that moment.
bool TTableMatch::ReadPlayers(std::vector<PlayerRecord>& players, QString& error) const {
    TPlayerDatabase db(FSettings.Data.filePath(u"Players.rat"_s));
    if (!db.LoadPlayers(error))
        return false;
    players = db.PlayerList;
    return true;
}

int TTableMatch::Prepare(QString& error) {
    std::vector<PlayerRecord> players;
    if (!ReadPlayers(players, error))
        return MatchFileError;

    // The absolute path is what FInPlay keeps, and it becomes the archive's event.
    const QString path = QFileInfo(FSettings.TablePath).absoluteFilePath();
    TFixtureTable table;
    table.SetLanguage(TFixtureLanguage::russian);
    const bool exists = QFileInfo::exists(path);
    if (exists) {
        QByteArray bytes;
        if (ReadWholeFile(path, LargestTableRead, bytes, error) != TReadStatus::Ok)
            return MatchFileError;
        QString why;
        if (!table.LoadFromBytes(bytes, why)) {
            error = u"Файл таблицы «%1» поврежден: %2"_s.arg(path, why);
            return MatchWrongInput;
        }
        // The comparison ignores order: both lists are sorted, and the given names first go
        // through StoredName. So "B, A" matches a table holding A and B.
        if (!FSettings.Names.isEmpty()) {
            QStringList given = FSettings.Names;
            QStringList held;
            for (const TParticipant& p : table.Participants())
                held.append(p.Name);
            for (QString& name : given)
                name = StoredName(name);
            given.sort();
            held.sort();
            if (given != held) {
                error = u"В таблице «%1» другие участники: %2."_s.arg(path, held.join(u", "_s));
                return MatchWrongInput;
            }
        }
    } else {
        if (FSettings.Names.size() < 2) {
            error =
                u"Таблицы «%1» нет; чтобы ее создать, назовите хотя бы двух игроков."_s.arg(path);
            return MatchWrongInput;
        }
        // A new table starts empty and gets one participant per name, in the order the names were
        // given.
        table.SetFixtureSize(0);
        std::set<QString> seen;
        for (const QString& name : FSettings.Names) {
            // The set's insert reports false for a name seen before, so repeating a name is
            // refused rather than seating one player twice.
            if (!seen.insert(name).second) {
                error = u"Игрок «%1» назван дважды."_s.arg(name);
                return MatchWrongInput;
            }
            // The lookup is by name alone, with id 0. The check below also requires the exact
            // stored name, so a match that resolved to a differently written name counts as not
            // found.
            const auto found = IdentifyPlayers(players, {{0, name}});
            if (found[0].Status == TIdentity::Ambiguous) {
                error = u"Игроков с именем «%1» несколько; в таблицу его не взять."_s.arg(name);
                return MatchWrongInput;
            }
            if (found[0].Status != TIdentity::Found || found[0].Record.Name != name) {
                error = u"Игрока «%1» нет."_s.arg(name);
                return MatchWrongInput;
            }
            if (!found[0].Record.IsComputer()) {
                error = NotComputer(name);
                return MatchWrongInput;
            }
            table.AddParticipant(found[0].Record.PlayerId, name);
        }
    }

    // Everybody who has a game left must be there today and be a computer player.
    const int n = table.FixtureSize();
    const std::vector<TIdentified> identified = IdentifyParticipants(table, players);
    std::vector<TPending> pending;
    std::vector<bool> playing(size_t(n), false);
    // Each pair is visited once, with i < j. WhiteOfPairing works with 1-based rows: with n = 4
    // and rows 0 and 2 it is asked about 1 and 3, and an answer of 3 makes row 2 white and row 0
    // black.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (table.IsUnplayed(j, i)) {
                const int white = WhiteOfPairing(n, i + 1, j + 1) - 1;
                pending.push_back({white, white == i ? j : i});
                // Only players with a game still left are checked below. One whose games are all
                // played may be missing from the player file or be a human.
                playing[size_t(i)] = playing[size_t(j)] = true;
            }
    for (int k = 0; k < n; ++k) {
        if (!playing[size_t(k)])
            continue;
        const TIdentified& id = identified[size_t(k)];
        const TParticipant& p = table.Participants()[size_t(k)];
        if (id.Status != TIdentity::Found) {
            error = IdentityProblem({p.PlayerId, p.Name}, id.Status);
            return MatchWrongInput;
        }
        if (!id.Record.IsComputer()) {
            error = NotComputer(id.Record.Name);
            return MatchWrongInput;
        }
    }

    // A new table is written only after every check has passed, so a refused input leaves no file
    // behind. An existing table is not rewritten here.
    if (!exists && !table.SaveToFile(path, error))
        return MatchFileError;
    // FInPlay gets a copy renumbered with the identities just found, together with the path it
    // writes results back to.
    TFixtureTable renumbered = table;
    RenumberParticipants(renumbered, identified);
    FInPlay.Take(renumbered, path);
    FPending = std::move(pending);
    // Fixed here, so the progress lines count against the number of games left at the start.
    FTotal = int(FPending.size());
    return MatchDone;
}

void TTableMatch::Run() {
    StartGames();
    // With nothing left to play, Finish still runs, so the caller always gets Done.
    if (!FEnding && FRunning.empty() && FPending.empty())
        Finish(MatchDone);
}

void TTableMatch::StartGames() {
    while (!FEnding && int(FRunning.size()) < FSettings.AtOnce) {
        // Nobody plays two games at once: the next pairing whose players are both free.
        const auto busy = [this](int row) {
            return std::any_of(FRunning.begin(), FRunning.end(), [row](const TRunning& r) {
                return r.Pairing.WhiteRow == row || r.Pairing.BlackRow == row;
            });
        };
        // Takes the first pending pairing in order whose two players are both free. For example,
        // while row 0 plays, (0,2) and (1,0) are passed over for (2,3). If none fits, the loop
        // waits for a game to finish.
        const auto next = std::find_if(FPending.begin(), FPending.end(), [&](const TPending& p) {
            return !busy(p.WhiteRow) && !busy(p.BlackRow);
        });
        if (next == FPending.end())
            return;
        // Copied before the erase, because the erase invalidates the iterator.
        const TPending pairing = *next;
        FPending.erase(next);
        QString error;
        // The pairing has already left FPending, so a failed start ends the whole run with a file
        // error instead of being retried.
        if (!StartGame(pairing, error)) {
            emit Problem(error);
            StopAll(MatchFileError);
            return;
        }
    }
}

bool TTableMatch::StartGame(const TPending& pairing, QString& error) {
    std::vector<PlayerRecord> players;
    if (!ReadPlayers(players, error))
        return false;
    // The player file is read again at each start, so a player removed or changed since Prepare is
    // caught before the game.
    const std::vector<TIdentified> identified = IdentifyParticipants(FInPlay.Table, players);
    for (const int row : {pairing.WhiteRow, pairing.BlackRow}) {
        const TIdentified& id = identified[size_t(row)];
        if (id.Status != TIdentity::Found) {
            const TParticipant& p = FInPlay.Table.Participants()[size_t(row)];
            error = IdentityProblem({p.PlayerId, p.Name}, id.Status);
            return false;
        }
    }
    const PlayerRecord& white = identified[size_t(pairing.WhiteRow)].Record;
    const PlayerRecord& black = identified[size_t(pairing.BlackRow)].Record;
    // The factory is called once per side, and the game takes ownership of both movers.
    auto game = std::make_unique<TMatchGame>(white, black, FMovers(white), FMovers(black),
                                             FSettings.MsPerSide);
    TMatchGame* raw = game.get();
    connect(raw, &TMatchGame::Finished, this, [this, raw] { GameFinished(raw); });
    // Put into FRunning before Start, so that a Finished emitted while starting finds its entry in
    // GameFinished.
    FRunning.push_back({pairing, std::move(game)});
    raw->Start();
    return true;
}

void TTableMatch::GameFinished(TMatchGame* game) {
    const auto it = std::find_if(FRunning.begin(), FRunning.end(),
                                 [game](const TRunning& r) { return r.Game.get() == game; });
    // Finished signals from games no longer tracked, or arriving once the run is ending, are
    // ignored.
    if (it == FRunning.end() || FEnding)
        return;
    // When the stop flag is raised, this game is dropped unrecorded along with all the others.
    if (StopFlag && *StopFlag) {
        Interrupt();
        return;
    }
    const TPending pairing = it->Pairing;
    // Its own signal is running: the game goes once that is over.
    it->Game.release()->deleteLater();
    FRunning.erase(it);

    QString error;
    if (!Record(pairing, *game, error)) {
        emit Problem(error);
        StopAll(MatchFileError);
        return;
    }
    ++FPlayed;
    const TGameVerdict& v = game->Verdict();
    // For example "[3/10] A — B: 1-0." followed by the verdict's comment: the played count, the
    // total from Prepare, the players, the result and the comment.
    emit GameRecorded(u"[%1/%2] %3 — %4: %5. %6"_s.arg(FPlayed).arg(FTotal).arg(
        game->White().Name, game->Black().Name, ResultText(v.Result), v.ArchiveComment()));
    StartGames();
    if (!FEnding && FRunning.empty() && FPending.empty())
        Finish(MatchDone);
}

bool TTableMatch::Record(const TPending& pairing, const TMatchGame& game, QString& error) {
    // The players as they stand in the file now, checked to be the two who played.
    TPlayerDatabase db(FSettings.Data.filePath(u"Players.rat"_s));
    if (!db.LoadPlayers(error))
        return false;
    // Looks up both players by the id and name the game started with, so a player changed or
    // removed in the meantime stops the recording.
    const auto found = IdentifyPlayers(db.PlayerList, {{game.White().PlayerId, game.White().Name},
                                                       {game.Black().PlayerId, game.Black().Name}});
    for (size_t k = 0; k < 2; ++k)
        if (found[k].Status != TIdentity::Found) {
            const PlayerRecord& p = k == 0 ? game.White() : game.Black();
            error = IdentityProblem({p.PlayerId, p.Name}, found[k].Status) +
                    u" Результат партии не записан."_s;
            return false;
        }

    const TGameVerdict& v = game.Verdict();
    // Taken before the result moves the ratings: the archive keeps what they brought.
    TArchivedGame archived;
    archived.Event = ArchiveEvent(FInPlay.Path);
    archived.Date = game.Date();
    archived.White = found[0].Record.Name;
    archived.Black = found[1].Record.Name;
    archived.WhiteElo = found[0].Record.Rating;
    archived.BlackElo = found[1].Record.Rating;
    archived.Result = v.Result;
    archived.TimeControl = int(game.MsPerSide() / 1000);
    archived.Termination = v.Termination;
    archived.Comment = v.ArchiveComment();
    const QString text = ArchivedGamePgn(game.Board(), archived);

    db.WhitePlayer = found[0].Record;
    db.BlackPlayer = found[1].Record;
    db.TableGame = true;
    // The hook points FInPlay at this pairing's rows before entering the result in the table. It
    // captures db by reference, so it may only run while db lives in this function.
    db.TableResultHook = [this, &db, pairing](int32_t, int32_t, GameResult r, QString& e) {
        FInPlay.WhiteRow = pairing.WhiteRow;
        FInPlay.BlackRow = pairing.BlackRow;
        return FInPlay.RecordTableGame(db.WhitePlayer, db.BlackPlayer, r, e);
    };
    const bool recorded = db.RecordResult(v.Result, error);
    // The archive is written whatever became of the other files, as the windows do.
    QString archiveError;
    if (!AppendToArchive(FSettings.Data.filePath(ArchiveFileName()), text, archiveError)) {
        // If the player file was recorded, only the archive's error is reported. Otherwise both
        // messages are kept, one per line.
        error = recorded ? archiveError : error + u'\n' + archiveError;
        return false;
    }
    return recorded;
}

void TTableMatch::Interrupt() {
    StopAll(MatchInterrupted);
}

void TTableMatch::StopAll(int status) {
    // A second call does nothing: once FEnding is set, the run has already been given its status.
    if (FEnding)
        return;
    for (TRunning& running : FRunning)
        running.Game->Abort();
    // Clearing FRunning destroys the aborted games, so nothing is recorded for them.
    FRunning.clear();
    Finish(status);
}

void TTableMatch::Finish(int status) {
    FEnding = true;
    // Done is queued, so it arrives only after the current call returns. For example, Run with
    // nothing left returns to its caller before Done is delivered. FEnding is set at once so that
    // nothing else starts meanwhile.
    QMetaObject::invokeMethod(
        this, [this, status] { emit Done(status); }, Qt::QueuedConnection);
}

QString TTableMatch::CrossTable() const {
    const TFixtureTable& t = FInPlay.Table;
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The first pass finds each column's widest cell, and the second pads every cell to that
    // width. For example, with a width of 3, the cell "7" becomes "  7".
    std::vector<qsizetype> widths(size_t(t.ColumnCount()), 0);
    for (int r = 0; r < t.RowCount(); ++r)
        for (int c = 0; c < t.ColumnCount(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], t.CellText(c, r, russian).size());
    QString out;
    for (int r = 0; r < t.RowCount(); ++r) {
        QString line;
        for (int c = 0; c < t.ColumnCount(); ++c) {
            const QString cell = t.CellText(c, r, russian);
            // Names to the left, everything else to the right.
            line += c == 1 ? cell.leftJustified(widths[size_t(c)])
                           : cell.rightJustified(widths[size_t(c)]);
            line += u"  "_s;
        }
        // Trailing padding is trimmed, so the lines end at the last column's text.
        while (line.endsWith(u' '))
            line.chop(1);
        out += line + u'\n';
    }
    return out;
}
