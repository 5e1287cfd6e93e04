/*
 * Implements the cross-table. Changing the size rebuilds the matrix, marks the diagonal and clears
 * every result. A result is entered as a pair of mirrored entries. Half points and the all-played
 * flag are computed lazily by UpdateSummary and cached until ResultsChanged, which runs after
 * every change of size or result, marks them stale. CellText maps a grid cell to a header, a
 * result mark, a score or a place.
 */
#include "tables/FixtureTable.h"

#include "players/ShortString.h"

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// assign rewrites every entry, which is why every size change clears the results. resize keeps the
// first records and value-initialises the new ones. For example, n = 3 gives 9 entries with the
// diagonal at 0, 4 and 8.
void TFixtureTable::SetFixtureSize(int32_t n) {
    FSize = std::max<int32_t>(n, 0);
    const auto size = static_cast<size_t>(FSize);
    FResults.assign(size * size, ResultUnplayed);
    for (size_t i = 0; i < size; ++i) {
        FResults[i * size + i] = ResultDiagonal;
    }
    FParticipants.resize(size);
    ResultsChanged();
}

// Calls SetFixtureSize with the unchanged size, so switching the header language also clears the
// results and the cached summary.
void TFixtureTable::SetLanguage(TFixtureLanguage language) {
    FLanguage = language;
    SetFixtureSize(FSize);
}

QString TFixtureTable::ColumnHeader(int column) const {
    const bool russian = FLanguage == TFixtureLanguage::russian;
    if (column < 0 || column >= ColumnCount()) {
        return {};
    }
    if (column == 0) {
        return russian ? u"№"_s : u"#"_s;
    }
    if (column == 1) {
        return russian ? u"имя"_s : u"name"_s;
    }
    // Columns 2..N+1 carry opponent numbers 1..N. With N = 8, column 9 shows "8", column 10 is the
    // score and column 11 the place.
    if (column <= FSize + 1) {
        return QString::number(column - 1);
    }
    if (column == FSize + 2) {
        return russian ? u"о."_s : u"sc."_s;
    }
    return russian ? u"м."_s : u"pl."_s;
}

QString TFixtureTable::RowHeader(int row) const {
    if (row < 1 || row > FSize) {
        return {};
    }
    return QString::number(row) + u'.';
}

int32_t TFixtureTable::Result(int r, int c) const {
    if (r < 0 || c < 0 || r >= FSize || c >= FSize) {
        return ResultUnplayed;
    }
    // Row-major: entry (r, c) sits at r*N + c, computed in size_t.
    return FResults[size_t(r) * size_t(FSize) + size_t(c)];
}

void TFixtureTable::AddParticipant(int32_t playerId, const QString& name) {
    const int32_t n = FSize;
    // Growing first makes back() the new zeroed record, and its inclusion number is the new count
    // n + 1.
    SetFixtureSize(n + 1);
    TParticipant& added = FParticipants.back();
    added.InclusionNumber = n + 1;
    added.PlayerId = playerId;
    added.Name = CutToShortString(name, ParticipantNameLength);
}

void TFixtureTable::DeleteParticipant(int k) {
    if (k < 0 || k >= FSize) {
        return;
    }
    // The record is erased before the shrink, because resize alone would drop the last record
    // rather than record k.
    FParticipants.erase(FParticipants.begin() + k);
    SetFixtureSize(FSize - 1);
}

void TFixtureTable::SwapParticipants(int k) {
    if (k < 0 || k + 1 >= FSize) {
        return;
    }
    // Only the two records change places; the results matrix is not touched.
    std::swap(FParticipants[size_t(k)], FParticipants[size_t(k) + 1]);
}

TParticipant TFixtureTable::GetParticipant(int k) const {
    if (k < 0 || k >= FSize) {
        return {};
    }
    return FParticipants[size_t(k)];
}

int TFixtureTable::IndexOfPlayer(int32_t playerId) const {
    for (int i = 0; i < FSize; ++i) {
        if (FParticipants[size_t(i)].PlayerId == playerId) {
            return i;
        }
    }
    return -1;
}

void TFixtureTable::SetParticipantId(int k, int32_t playerId) {
    if (k >= 0 && k < FSize) {
        FParticipants[size_t(k)].PlayerId = playerId;
    }
}

void TFixtureTable::SetResult(int32_t whiteId, int32_t blackId, int32_t result) {
    // An unknown id yields -1, which SetResultAt rejects.
    SetResultAt(IndexOfPlayer(whiteId), IndexOfPlayer(blackId), result);
}

void TFixtureTable::SetResultAt(int r, int c, int32_t result) {
    // A participant never plays itself: its diagonal entry stays as it is.
    if (r < 0 || c < 0 || r >= FSize || c >= FSize || r == c) {
        return;
    }
    const auto n = size_t(FSize);
    FResults[size_t(r) * n + size_t(c)] = result;
    // Negating INT32_MIN is not defined; a game result is -1..1 anyway.
    FResults[size_t(c) * n + size_t(r)] = result == INT32_MIN ? INT32_MAX : -result;
    ResultsChanged();
}

bool TFixtureTable::IsUnplayed(int c, int r) const {
    return c >= 0 && c < FSize && r >= 0 && r < FSize && Result(r, c) == ResultUnplayed;
}

bool TFixtureTable::HasPlayed(int r) const {
    for (int c = 0; c < FSize; ++c) {
        if (c != r && Result(r, c) != ResultUnplayed) {
            return true;
        }
    }
    return false;
}

void TFixtureTable::UpdateSummary() const {
    if (FSummaryValid) {
        return;
    }
    // Recounts from scratch: a win adds 2 and a draw 1. Lost, diagonal and unplayed entries add
    // nothing, since they match neither code.
    FHalfPoints.assign(size_t(FSize), 0);
    for (int r = 0; r < FSize; ++r) {
        for (int c = 0; c < FSize; ++c) {
            const int32_t v = Result(r, c);
            FHalfPoints[size_t(r)] += v == ResultWon ? 2 : v == ResultDraw ? 1 : 0;
        }
    }
    // The diagonal code differs from ResultUnplayed, so it does not count as unplayed. An empty
    // table counts as all played.
    FAllPlayed = std::find(FResults.begin(), FResults.end(), ResultUnplayed) == FResults.end();
    FSummaryValid = true;
}

int64_t TFixtureTable::HalfPoints(int r) const {
    if (r < 0 || r >= FSize) {
        return 0;
    }
    UpdateSummary();
    return FHalfPoints[size_t(r)];
}

bool TFixtureTable::AllPlayed() const {
    UpdateSummary();
    return FAllPlayed;
}

QString TFixtureTable::ResultText(int r, int c) const {
    switch (Result(r, c)) {
    case ResultDiagonal:
        return u"<->"_s;
    case ResultLost:
        return u"0"_s;
    case ResultDraw:
        return u"1/2"_s;
    case ResultWon:
        return u"1"_s;
    default:
        return {};
    }
}

QString TFixtureTable::ScoreText(int r, const QLocale& locale) const {
    if (r < 0 || r >= FSize || !HasPlayed(r)) {
        return {};
    }
    const int64_t points = HalfPoints(r);
    // An even total prints as a whole number. An odd one goes through the locale, for example 5 →
    // "2.5", or "2,5" with Russian settings.
    if (points % 2 == 0) {
        return QString::number(points / 2);
    }
    return locale.toString(double(points) / 2, 'f', 1);
}

QString TFixtureTable::PlaceText(int r) const {
    if (r < 0 || r >= FSize || !AllPlayed()) {
        return {};
    }
    const int64_t mine = HalfPoints(r);
    int higher = 0;
    int same = 0;
    for (int other = 0; other < FSize; ++other) {
        if (other == r) {
            continue;
        }
        const int64_t theirs = HalfPoints(other);
        higher += theirs > mine ? 1 : 0;
        same += theirs == mine ? 1 : 0;
    }
    // The place is 1 plus the number of higher scores, and ties give a range. With half points 6,
    // 4, 4, each 4 has higher = 1 and same = 1, giving "2-3".
    const int place = 1 + higher;
    if (same == 0) {
        return QString::number(place);
    }
    return u"%1-%2"_s.arg(place).arg(place + same);
}

QString TFixtureTable::CellText(int column, int row, const QLocale& locale) const {
    if (row == 0) {
        return ColumnHeader(column);
    }
    // Row 1 is participant 0, and column 2 + k is opponent k.
    const int p = row - 1;
    if (p < 0 || p >= FSize || column < 0 || column >= ColumnCount()) {
        return {};
    }
    if (column == 0) {
        return RowHeader(row);
    }
    if (column == 1) {
        return FParticipants[size_t(p)].Name;
    }
    if (column <= FSize + 1) {
        return ResultText(p, column - 2);
    }
    if (column == FSize + 2) {
        return ScoreText(p, locale);
    }
    return PlaceText(p);
}
