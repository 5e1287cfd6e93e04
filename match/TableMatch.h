#pragma once
// A tournament table played through by computer players without the windows: the table
// file is made from the named players or read back, every pairing still to play is played
// with the table's colour rule, a few games at a time if asked, and every result is
// recorded as the windows record it: the player file, the table file and the game archive.

#include "match/MatchGame.h"
#include "match/Mover.h"
#include "tables/TableInPlay.h"

#include <QDir>
#include <QObject>
#include <QStringList>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

// Exit statuses of the table player.
inline constexpr int MatchDone = 0;
inline constexpr int MatchFileError = 1;  // a file could not be read or written
inline constexpr int MatchWrongInput = 2; // a wrong name, player or table: nothing changed
inline constexpr int MatchInterrupted = 130;

struct TMatchSettings {
    QDir Data;         // the data folder: players, book, archive
    QString TablePath; // made when missing
    QStringList Names; // the participants of a new table; of an existing one, optional
    qint64 MsPerSide = 5 * 60000;
    int AtOnce = 1; // games played at the same time
};

// Who plays a side: the built-in engine or the player's outside program.
using TMoverFactory = std::function<std::unique_ptr<TMover>(const PlayerRecord& player)>;

// The built-in engine with the data folder's book, or the player's program.
TMoverFactory DefaultMovers(const QDir& data);

class TTableMatch : public QObject {
    Q_OBJECT
public:
    TTableMatch(TMatchSettings settings, TMoverFactory movers, QObject* parent = nullptr);
    ~TTableMatch() override;

    // Reads the players and the table, or makes the table from the names. On failure
    // answers MatchWrongInput or MatchFileError with a Russian message in error, and no
    // file has changed.
    int Prepare(QString& error);

    // Plays what is left; Done follows (at once when nothing is left).
    void Run();
    // Stops the running games unrecorded; Done(MatchInterrupted) follows.
    void Interrupt();

    // Raised from a signal handler: a game that ends after it is not recorded.
    const volatile std::sig_atomic_t* StopFlag = nullptr;

    const TFixtureTable& Table() const { return FInPlay.Table; }
    int GamesLeft() const { return int(FPending.size()); }
    // The cross-table with scores and places, one row a line.
    QString CrossTable() const;

signals:
    // A game has been recorded: one line saying who played and how it ended.
    void GameRecorded(const QString& line);
    // A problem that ends the run (the line to show).
    void Problem(const QString& message);
    void Done(int status);

private:
    struct TPending {
        int WhiteRow = 0;
        int BlackRow = 0;
    };
    struct TRunning {
        TPending Pairing;
        std::unique_ptr<TMatchGame> Game;
    };

    bool ReadPlayers(std::vector<PlayerRecord>& players, QString& error) const;
    void StartGames();
    bool StartGame(const TPending& pairing, QString& error);
    void GameFinished(TMatchGame* game);
    // Enters the game's result everywhere; false with a message when a file failed.
    bool Record(const TPending& pairing, const TMatchGame& game, QString& error);
    // Stops the running games unrecorded and ends with status.
    void StopAll(int status);
    void Finish(int status);

    TMatchSettings FSettings;
    TMoverFactory FMovers;
    TTableInPlay FInPlay;
    std::vector<TPending> FPending;
    std::vector<TRunning> FRunning;
    int FPlayed = 0;
    int FTotal = 0;
    bool FEnding = false;
};
