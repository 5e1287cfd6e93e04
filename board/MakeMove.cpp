/*
 * Carries out a move that IsLegalMove accepts: records the position before it, animates and
 * redraws, then applies promotion, en passant, the castling rook and lost castling rights.
 * Afterwards it tests for mate, stalemate, too little material, threefold repetition and a full
 * record, sets GameOver and calls each matching callback that is set. PlayMove wraps it with the
 * engine stopped and started again.
 */
#include "board/BoardRules.h"

#include <cctype>

// Repaints the bare square, then the piece unless the square is empty, then the grid lines.
void TBoardRules::PlacePiece(int s, char letter) {
    Cells[s] = letter;
    DrawSquare(s);
    if (letter != ' ')
        DrawPiece(s, letter);
    DrawGridLines();
}

void TBoardRules::ApplyPromotion(int s) {
    if (s < 1 || s > 64)
        return;
    // Rank 8 takes White's uppercase letter; rank 1 adds 32 for Black's lowercase ASCII letter,
    // e.g. 'Q' to 'q'.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(PromotionPiece)));
    if (RankOf(s) == 8)
        Cells[s] = upper;
    else if (RankOf(s) == 1)
        Cells[s] = static_cast<char>(upper + 32);
    PlacePiece(s, Cells[s]);
}

bool TBoardRules::MakeMove(int from, int to) {
    // Cleared first, so a refused move also leaves it false.
    GameOver = false;
    if (!IsLegalMove(from, to))
        return false;

    // Judged after the move; since the mover's king is left safe, true means the opponent is in
    // check.
    bool givesCheck = WhiteKingAttackedAfter(from, to) || BlackKingAttackedAfter(from, to);
    bool draw = false;

    // The entry for this half-move, index 0 for White and 1 for Black, gets the position before
    // the move.
    MoveInfo& played = GameRecord[CurrentMove][WhiteToMove ? 0 : 1];
    played.Board = GetPosition();
    played.Castling = CastlingAllowed;
    played.EnPassant = static_cast<uint8_t>(EnPassant);
    played.FromSq = static_cast<uint8_t>(from);
    played.ToSq = static_cast<uint8_t>(to);

    // The source square is drawn bare before the animation, while Cells still holds the old
    // position.
    DrawSquare(from);
    AnimateMove(from, to);

    const char captured = Cells[to];
    Cells[to] = Cells[from];
    Cells[from] = ' ';
    DrawSquare(to);
    DrawPiece(to, Cells[to]);
    DrawGridLines();

    // The move number grows only after Black's half-move.
    if (!WhiteToMove)
        ++CurrentMove;
    WhiteToMove = !WhiteToMove;
    LastMoveNumber = CurrentMove;
    LastWhiteToMove = WhiteToMove;

    if (OnLegalMove) {
        // A score below ResignLevel ends the game by resignation instead of reporting the move.
        if (EngineScore() < ResignLevel) {
            EngineHold = true;
            GameOver = true;
            if (OnResign)
                OnResign(this);
        } else {
            OnLegalMove(this, from, to);
        }
    }

    if (captured != ' ' && OnCapture)
        OnCapture(this, from, to, captured);

    const char moved = Cells[to];
    // OnPromotion runs before ApplyPromotion reads PromotionPiece; check is judged again because
    // the new piece may give it, and (to, to) leaves the copy unchanged.
    if ((moved == 'P' || moved == 'p') && (RankOf(to) == 8 || RankOf(to) == 1)) {
        if (OnPromotion)
            OnPromotion(this, from, to, PromotionPiece);
        ApplyPromotion(to);
        givesCheck = WhiteKingAttackedAfter(to, to) || BlackKingAttackedAfter(to, to);
    }

    // EnPassant still holds the previous move's square; it is replaced only below. A white pawn
    // taking on d6 clears d5.
    if (to == EnPassant) {
        int victim = None;
        if (RankOf(to) == 6 && Cells[to] == 'P')
            victim = SquareAt(FileOf(to), 5);
        else if (RankOf(to) == 3 && Cells[to] == 'p')
            victim = SquareAt(FileOf(to), 4);
        if (victim != None) {
            if (OnCapture)
                OnCapture(this, from, to, Cells[victim]);
            PlacePiece(victim, ' ');
        }
    }

    // Only a double step leaves an en-passant square, the one passed over.
    if ((Cells[to] == 'P' && RankOf(from) == 2 && RankOf(to) == 4) ||
        (Cells[to] == 'p' && RankOf(from) == 7 && RankOf(to) == 5))
        EnPassant = (from + to) / 2;
    else
        EnPassant = None;

    const auto moveRook = [&](int corner, int target) {
        const char rook = Cells[corner];
        PlacePiece(corner, ' ');
        PlacePiece(target, rook);
        if (OnCastle)
            OnCastle(this, from, to);
    };
    if (Cells[to] == 'K' && from == E1) {
        if (to == G1)
            moveRook(H1, F1);
        else if (to == C1)
            moveRook(A1, D1);
    } else if (Cells[to] == 'k' && from == E8) {
        if (to == G8)
            moveRook(H8, F8);
        else if (to == C8)
            moveRook(A8, D8);
    }

    // A move from a corner or a king's home square drops the rights tied to it.
    switch (from) {
    case A8:
        CastlingAllowed &= ~BlackQueenSide;
        break;
    case E8:
        CastlingAllowed &= ~(BlackQueenSide | BlackKingSide);
        break;
    case H8:
        CastlingAllowed &= ~BlackKingSide;
        break;
    case A1:
        CastlingAllowed &= ~WhiteQueenSide;
        break;
    case E1:
        CastlingAllowed &= ~(WhiteQueenSide | WhiteKingSide);
        break;
    case H1:
        CastlingAllowed &= ~WhiteKingSide;
        break;
    default:
        break;
    }

    // Pushed after the rights change, so the text holds the rights now in force.
    RepetitionList.push_back(PositionText(true));

    const bool hasMove = HasLegalMove();
    if (!IsThreefold()) {
        if (givesCheck) {
            if (OnCheck)
                OnCheck(this, from, to);
            if (!hasMove && OnMate) {
                GameOver = true;
                OnMate(this, from, to);
            }
        } else if (!hasMove) {
            GameOver = true;
            if (OnStaleMate)
                OnStaleMate(this, from, to);
            draw = true;
        }
    }

    // Pawns, queens and rooks count 5, bishops 3, knights 2; a side under 5 has no mating
    // material, e.g. a lone bishop gives 3.
    int whiteMaterial = 0;
    int blackMaterial = 0;
    for (int s = 1; s <= 64; ++s) {
        const char c = Cells[s];
        const int worth = [c] {
            switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'p':
            case 'q':
            case 'r':
                return 5;
            case 'b':
                return 3;
            case 'n':
                return 2;
            default:
                return 0;
            }
        }();
        if (c >= 'A' && c <= 'Z')
            whiteMaterial += worth;
        else if (c >= 'a' && c <= 'z')
            blackMaterial += worth;
    }
    WhiteNoMatingMaterial = whiteMaterial < 5;
    BlackNoMatingMaterial = blackMaterial < 5;
    if (WhiteNoMatingMaterial && BlackNoMatingMaterial) {
        GameOver = true;
        draw = true;
        if (OnNoMatingMaterial)
            OnNoMatingMaterial(this);
    }

    // The entry for the half-move now due gets the position after this move.
    if (CurrentMove <= LastRecordedMove) {
        MoveInfo& now = GameRecord[CurrentMove][WhiteToMove ? 0 : 1];
        now.Board = GetPosition();
        now.Castling = CastlingAllowed;
        now.EnPassant = static_cast<uint8_t>(EnPassant);
    }
    LastMoveNumber = CurrentMove;
    LastWhiteToMove = WhiteToMove;

    if (IsThreefold()) {
        GameOver = true;
        if (OnThreefoldPosition)
            OnThreefoldPosition(this);
        draw = true;
    }

    // The record has room for 256 moves; a game that completes the last of them ends
    // drawn instead of writing past it.
    if (CurrentMove > LastRecordedMove && !GameOver) {
        GameOver = true;
        if (OnMoveLimit)
            OnMoveLimit(this);
        draw = true;
    }

    if (draw) {
        EngineHold = true;
        GameOver = true;
        if (OnDraw)
            OnDraw(this);
    }

    if (OnPaint)
        OnPaint(this);
    return true;
}

// EngineHold is cleared before StartEngine, also after a move that ended the game.
bool TBoardRules::PlayMove(int from, int to) {
    StopEngine();
    const bool r = MakeMove(from, to);
    EngineHold = false;
    StartEngine();
    return r;
}
