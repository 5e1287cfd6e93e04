/*
 * Replays an archived game on a fresh board and writes it back as PGN, with the analysis comments
 * merged into the game's own. The board supplies the moves, the header supplies the tags, and a
 * map keyed by half-move supplies the comments.
 */
#include "analysis/AnalysisPgn.h"

#include "board/BoardRules.h"
#include "board/Pgn.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool IsRosterTag(const QString& name) {
    for (const char* own : {"Event", "Site", "Date", "Round", "White", "Black", "Result"})
        if (name == QLatin1String(own))
            return true;
    return false;
}

// Two comments at one place become one.
QString Joined(const QString& first, const QString& second) {
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + u' ' + second;
}

} // namespace

bool AnalysedGamePgn(const TPgnGame& game, const std::map<int, QString>& comments, QString& text,
                     QString& error) {
    // The board records moves only up to LastRecordedMove, two plies each, so a longer game is
    // refused before any replay.
    if (game.Moves.size() >= size_t(2 * LastRecordedMove)) {
        error = u"Партия слишком длинная для записи с анализом."_s;
        return false;
    }
    TBoardRules board;
    if (!SetUpPgnStart(board, game)) {
        error = u"Начальная позиция партии не читается."_s;
        return false;
    }
    board.CurrentMove = std::clamp(game.FirstMoveNumber, 1, LastRecordedMove);
    board.FirstMoveNumber = board.LastMoveNumber = board.CurrentMove;
    board.LastWhiteToMove = board.WhiteToMove;
    for (size_t i = 0; i < game.Moves.size(); ++i) {
        // This is checked before each ply, because a game that starts at a late move number can
        // run past the record even under the length limit.
        if (board.CurrentMove > LastRecordedMove || !PlayPgnMove(board, game.Moves[i])) {
            error = u"Ход %1 партии не воспроизводится."_s.arg(i + 1);
            return false;
        }
    }

    const TPgnGameHeader& h = game.Header;
    TPgnTags tags{h.Event,
                  h.Site,
                  h.Date,
                  h.Round,
                  h.White,
                  h.Black,
                  game.Result.isEmpty() ? h.Result : game.Result};
    TPgnExtras extras;
    // The seven roster tags already travel in tags, so copying them as extras would write them
    // twice.
    for (const TPgnTag& t : h.Tags)
        if (!IsRosterTag(t.Name))
            extras.Tags.push_back({t.Name, t.Value});
    extras.FinalComment = game.FinalComment;
    extras.PlyCount = !h.PlyCount.isEmpty();
    const int plies = int(game.Moves.size());
    // Key n is the comment after the n-th ply, so the comment of the move at index n - 1 goes
    // under n, and key 0 holds the game's opening comment.
    extras.MoveComments[0] = game.StartComment;
    // The last move's own comments are the game's final comment, written after it.
    for (int n = 1; n < plies; ++n)
        extras.MoveComments[n] = game.Moves[size_t(n - 1)].Comment;
    for (const auto& [ply, comment] : comments) {
        // Plies outside 0..plies are dropped. A comment after the last ply joins the final
        // comment, because that is where the game's own last comment is kept.
        if (ply < 0 || ply > plies)
            continue;
        if (ply == plies && plies > 0)
            extras.FinalComment = Joined(game.FinalComment, comment);
        else
            extras.MoveComments[ply] = Joined(extras.MoveComments[ply], comment);
    }
    // Only non-empty comments are left in the map.
    for (auto it = extras.MoveComments.begin(); it != extras.MoveComments.end();)
        it = it->second.isEmpty() ? extras.MoveComments.erase(it) : std::next(it);
    text = GamePgn(board, tags, extras);
    return true;
}
