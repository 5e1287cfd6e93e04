#include "engine/Engine.h"

#include <bit>

namespace {

const char* const BookText = "Библиотека дебютов";
const char* const TruncationText =
    "Режим полного анализа первого хода не включен. Включение этого режима приводит к "
    "существенному увеличению времени расчета;";

} // namespace

std::string SquareText(int square) {
    return {char('A' + square % 8), char('8' - square / 8)};
}

std::string MoveToUci(PackedMove move) {
    std::string text = {FileLetter(MoveFrom(move)), RankDigit(MoveFrom(move)),
                        FileLetter(MoveTo(move)), RankDigit(MoveTo(move))};
    const int promotion = MovePromotion(move);
    if ((MoveFlags(move) & FlagPromotion) && promotion >= 1 && promotion <= 4)
        text += "nbrq"[promotion - 1];
    return text;
}

TEngine::TEngine() : Random(std::random_device{}()) {}

int TEngine::PrepareSearch(const TBoardView& view) {
    Board.Load(view);
    const int men = std::popcount(Board.ColourBits[0] | Board.ColourBits[1]);
    const int bonus = men < 6 ? 2 : men <= 12 ? 1 : 0;
    Evaluation.Prepare(Board, Parameters);
    for (auto& row : Board.History)
        for (auto& h : row)
            h = 0;
    int depth = SearchDepth + bonus;
    const int cap = *view.EngineTimeLeft / 2;
    if (cap < depth)
        depth = cap;
    if (depth < 1)
        depth = 1;
    // The per-ply arrays bound any search; deeper nominal depths add nothing.
    if (depth > EngineMaxPly - 2)
        depth = EngineMaxPly - 2;
    RootHasMove = false;
    LastSearchCut = false;
    return depth;
}

bool TEngine::LookupBook(const TBoardView& view) {
    if (Book.Count() == 0)
        return false;
    char placement[64];
    Board.PositionKey(placement);
    const std::string key = BookKey(std::string_view(placement, 64), Board.Side == ColourWhite,
                                    Board.CastleRights, *view.EnPassant);
    // A book move is played only when the engine finds it among the legal moves here, so
    // that a faulty book cannot keep the computer from ever moving.
    PackedMove found = 0;
    auto playable = [this, &found](const TBookMove& m) {
        Board.GenerateAll();
        for (int i = Board.FirstMove[0]; i < Board.EndMove[0]; ++i) {
            const MoveEntry& e = Board.MoveStack[i];
            if (e.From != m.From || e.To != m.To)
                continue;
            // A promotion from the book becomes a queen; the entries list the queen last.
            if (e.Flags & FlagPromotion && e.Promotion != PieceQueen)
                continue;
            if (Board.MakeMove(e.Packed())) {
                Board.UnmakeMove();
                found = e.Packed();
                return true;
            }
        }
        return false;
    };
    TBookMove move;
    if (!Book.Lookup(key, Random, playable, move))
        return false;
    HasBestMove = true;
    BestMove = found;
    LineText = BookText;
    ScoreListText = std::string(BookText) + ";";
    LastScore = 0;
    return true;
}

void TEngine::Think(const TBoardView& view) {
    if (!view.IsComplete()) {
        HasBestMove = false; // no board to read: nothing to think about
        return;
    }
    const int depth = PrepareSearch(view);
    FromBook = LookupBook(view);
    if (FromBook) {
        LastDepth = 0;
        return;
    }
    EvaluationCount = 0;
    if (StopRequested()) {
        HasBestMove = false;
        return;
    }
    LastDepth = depth;
    FollowVariation = true;
    LastScore = Search(-EngineInfinity, EngineInfinity, depth, 2);

    // The move to hand over: the first of the principal variation; when no root move beat the
    // window, the first legal one; after a root without a legal move, nothing.
    HasBestMove = RootHasMove;
    BestMove = VariationLength[0] > 0 ? PrincipalVariation[0][0] : FirstRootMove;
    WriteTexts();
}

void TEngine::WriteTexts() {
    LineText.clear();
    for (int j = 0; j < VariationLength[0]; ++j) {
        const PackedMove m = PrincipalVariation[0][j];
        LineText += SquareText(MoveFrom(m)) + "-" + SquareText(MoveTo(m)) + " ";
    }

    if (FirstMoveTruncation) {
        ScoreListText = TruncationText;
        return;
    }
    // Exchange sort, highest score first, repeated until a pass swaps nothing.
    TRootScore* list = RootScoreList;
    const int n = RootScoreCount;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                if (list[i].Score < list[j].Score) {
                    const TRootScore t = list[i];
                    list[i] = list[j];
                    list[j] = t;
                    swapped = true;
                }
            }
        }
    }
    ScoreListText.clear();
    for (int i = 0; i < n; ++i) {
        ScoreListText += SquareText(MoveFrom(list[i].Move)) + "-" +
                         SquareText(MoveTo(list[i].Move)) + " " + std::to_string(list[i].Score) +
                         ";";
    }
}
