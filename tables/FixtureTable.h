#pragma once
// The data of an all-play-all cross-table: the participants in table order and the N x N
// results matrix, with what the grid shows of them (headers, result marks, scores and
// places). The grid component draws it; the table file stores it.

#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

enum class TFixtureLanguage { english, russian };

// Codes of the results matrix, from the side of the row's participant.
inline constexpr int32_t ResultWon = 1;
inline constexpr int32_t ResultDraw = 0;
inline constexpr int32_t ResultLost = -1;
inline constexpr int32_t ResultDiagonal = -254;
inline constexpr int32_t ResultUnplayed = -255;

inline constexpr int ParticipantNameLength = 20;
inline constexpr int ParticipantRecordSize = 32;
// The largest table a file may hold (a file of about 4 MB).
inline constexpr int32_t MaxFixtureSize = 1000;

struct TParticipant {
    int32_t InclusionNumber = 0; // the participant count right after it was added
    int32_t PlayerId = 0;
    QString Name; // at most 20 characters

    bool operator==(const TParticipant&) const = default;
};

class TFixtureTable {
public:
    TFixtureTable() { SetFixtureSize(8); }

    int32_t FixtureSize() const { return FSize; }
    // N participants (a negative N counts as 0): existing records are kept, new ones are
    // zeroed, and every result is cleared.
    void SetFixtureSize(int32_t n);

    TFixtureLanguage Language() const { return FLanguage; }
    // Changes the header language; like every change of the size it clears the results.
    void SetLanguage(TFixtureLanguage language);

    // Grid geometry: N + 1 rows, N + 4 columns (number, name, opponents, score, place).
    int RowCount() const { return FSize + 1; }
    int ColumnCount() const { return FSize + 4; }
    QString ColumnHeader(int column) const; // empty outside the grid
    QString RowHeader(int row) const;       // "1.", "2.", ...; empty for row 0

    // Entry (r, c) of the matrix; ResultUnplayed outside the table.
    int32_t Result(int r, int c) const;
    const std::vector<int32_t>& Results() const { return FResults; }

    // A new last participant (size N + 1, results cleared).
    void AddParticipant(int32_t playerId, const QString& name);
    // Removes participant k (0-based); the results are cleared. No change outside 0..N-1.
    void DeleteParticipant(int k);
    // Exchanges participants k and k + 1, inclusion numbers included; results stay.
    void SwapParticipants(int k);
    // A copy of participant k, or an empty record outside the table.
    TParticipant GetParticipant(int k) const;
    const std::vector<TParticipant>& Participants() const { return FParticipants; }
    // Gives participant k another player id (the player's number today); nothing else
    // changes. No change outside 0..N-1.
    void SetParticipantId(int k, int32_t playerId);

    // Enters a game: White's row gets result, Black's row -result. Nothing changes when an
    // id is not in the table or both ids are the same participant.
    void SetResult(int32_t whiteId, int32_t blackId, int32_t result);
    // The same by rows: White's row gets result, Black's row -result. Nothing changes
    // outside the table or when both rows are the same.
    void SetResultAt(int whiteRow, int blackRow, int32_t result);

    // Whether the pairing of column c and row r (0-based participants) is still to play.
    bool IsUnplayed(int c, int r) const;
    // Index of the first participant with this player id, or -1.
    int IndexOfPlayer(int32_t playerId) const;

    // Whether participant r has played at least one game.
    bool HasPlayed(int r) const;
    // Score of participant r in half points (a win 2, a draw 1).
    int64_t HalfPoints(int r) const;
    // Whether every pairing has been played.
    bool AllPlayed() const;

    // What the grid shows in a cell of a participant row (row >= 1) or of the header row:
    // result marks "<->", "0", "1/2", "1"; the score ("3", "2,5" with Russian settings)
    // once the participant has played; the place ("2", "1-2") once every game is played.
    QString ResultText(int r, int c) const;
    QString ScoreText(int r, const QLocale& locale = QLocale()) const;
    QString PlaceText(int r) const;
    QString CellText(int column, int row, const QLocale& locale = QLocale()) const;

    // The table file: N, the matrix row by row, then the participants, 4 + 4N² + 32N
    // bytes. A file of any other length for its own N, or with an N below 0 or above
    // MaxFixtureSize, is refused with a Russian message and leaves the table unchanged.
    QByteArray SaveToBytes() const;
    bool LoadFromBytes(const QByteArray& bytes, QString& error);
    bool SaveToFile(const QString& path, QString& error) const;
    bool LoadFromFile(const QString& path, QString& error);

private:
    // Half points of every participant and whether all is played, kept until the results
    // change, so that drawing the score and place columns stays linear in the cells.
    void UpdateSummary() const;
    void ResultsChanged() { FSummaryValid = false; }

    int32_t FSize = 0;
    TFixtureLanguage FLanguage = TFixtureLanguage::english;
    std::vector<int32_t> FResults; // row-major, N x N
    std::vector<TParticipant> FParticipants;
    mutable bool FSummaryValid = false;
    mutable std::vector<int64_t> FHalfPoints;
    mutable bool FAllPlayed = false;
};
