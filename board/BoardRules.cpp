/*
 * Implements square-name conversion and the parts of TBoardRules that set up the position, write
 * it as text, reset the game, hand over to the engine and read back the move record. The position
 * is kept in Cells as one letter per square: cells 1..64 run from a8 to h1, cell 0 is blank and
 * cell 65 is NUL. A setter that changes the position or the side to move stops the engine first,
 * and the computer-side setters start it again afterwards. HistoryForEngine and WriteMoves walk
 * GameRecord in the same way, up to the half-move named by LastMoveNumber and LastWhiteToMove,
 * which they leave out.
 */
#include "board/BoardRules.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view StartPosition = "rnbqkbnrpppppppp                                "
                                           "PPPPPPPPRNBQKBNR";
constexpr std::string_view PieceLetters = " PNBRQKpnbrqk";

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

// The file letter may be in either case, so "E4" and "e4" both give SquareAt(5, 4); text that is
// not exactly two characters long, or that names no board square, gives None.
int SquareFromName(std::string_view text) {
    if (text.size() != 2)
        return None;
    const char f = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    const char r = text[1];
    if (f < 'a' || f > 'h' || r < '1' || r > '8')
        return None;
    return SquareAt(f - 'a' + 1, r - '0');
}

const char* SquareName(int s) {
    static const auto names = [] {
        std::array<std::array<char, 3>, 65> n{};
        for (int sq = 1; sq <= 64; ++sq)
            n[sq] = {static_cast<char>('a' + FileOf(sq) - 1), static_cast<char>('0' + RankOf(sq)),
                     0};
        return n;
    }();
    return (s >= 1 && s <= 64) ? names[s].data() : names[0].data();
}

TBoardRules::TBoardRules() {
    Cells.fill(' ');
    Cells[65] = '\0';
    std::copy(StartPosition.begin(), StartPosition.end(), Cells.begin() + 1);
}

int TBoardRules::PieceColour(int s) const {
    return (s >= 0 && s <= 65) ? PieceColourOf(Cells[s]) : -1;
}

std::string TBoardRules::GetPosition() const {
    std::string r;
    r.reserve(64);
    for (int i = 1; i <= 64 && Cells[i] != '\0'; ++i)
        r.push_back(Cells[i]);
    return r;
}

// Characters past the 64th are ignored, a NUL ends the copy, and a shorter text leaves the
// remaining squares empty. The special words are checked only after the copy, without regard to
// case, so "init" first puts its 'n' on b8 as a black knight and is then overwritten by the start
// position. Side to move, castling rights and the record are not touched.
void TBoardRules::SetPosition(std::string_view text) {
    StopEngine();
    std::fill(Cells.begin() + 1, Cells.begin() + 65, ' ');
    Cells[65] = '\0';
    const size_t n = std::min<size_t>(text.size(), 64);
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\0')
            break;
        if (PieceLetters.find(c) != std::string_view::npos)
            Cells[i + 1] = c;
    }
    const std::string lower = Lower(text);
    if (lower == "init" || lower == "newgame")
        std::copy(StartPosition.begin(), StartPosition.end(), Cells.begin() + 1);
    RepaintBoard();
}

void TBoardRules::SetWhiteToMove(bool value) {
    StopEngine();
    WhiteToMove = value;
}

void TBoardRules::SetEnPassant(int square) {
    if ((square >= A6 && square <= H6) || (square >= A3 && square <= H3)) {
        StopEngine();
        EnPassant = square;
    }
}

void TBoardRules::SetComputerPlaysWhite(bool value) {
    StopEngine();
    ComputerPlaysWhite = value;
    StartEngine();
}

void TBoardRules::SetComputerPlaysBlack(bool value) {
    StopEngine();
    ComputerPlaysBlack = value;
    StartEngine();
}

// Blank or NUL cells on a rank are counted into a single digit, so an empty rank gives "8". The
// key form ends after the en-passant field with a trailing space, as in "... w KQkq - ".
std::string TBoardRules::PositionText(bool keyOnly) const {
    std::string t;
    t.reserve(96);
    for (int rank = 8; rank >= 1; --rank) {
        int run = 0;
        for (int file = 1; file <= 8; ++file) {
            const char c = Cells[SquareAt(file, rank)];
            if (c == ' ' || c == '\0') {
                ++run;
                continue;
            }
            if (run > 0)
                t.push_back(static_cast<char>('0' + run));
            run = 0;
            t.push_back(c);
        }
        if (run > 0)
            t.push_back(static_cast<char>('0' + run));
        if (rank > 1)
            t.push_back('/');
    }
    t += WhiteToMove ? " w " : " b ";
    if (CastlingAllowed & WhiteKingSide)
        t.push_back('K');
    if (CastlingAllowed & WhiteQueenSide)
        t.push_back('Q');
    if (CastlingAllowed & BlackKingSide)
        t.push_back('k');
    if (CastlingAllowed & BlackQueenSide)
        t.push_back('q');
    if (EnPassant != None) {
        t.push_back(' ');
        t += SquareName(EnPassant);
        t.push_back(' ');
    } else {
        t += " - ";
    }
    if (!keyOnly)
        t += std::to_string(HalfMoveClock) + " " + std::to_string(LastMoveNumber);
    return t;
}

// The computer-side and custom-engine settings, ResignLevel and PromotionPiece keep their values.
void TBoardRules::ResetGame() {
    StopEngine();
    std::copy(StartPosition.begin(), StartPosition.end(), Cells.begin() + 1);
    Cells[65] = '\0';
    EngineTimeLeft = 100;
    WhiteToMove = true;
    CurrentMove = 1;
    FirstMoveNumber = 1;
    LastMoveNumber = 1;
    LastWhiteToMove = true;
    EnPassant = None;
    HalfMoveClock = 0;
    CastlingAllowed = AllCastling;
    GameOver = false;
    RepetitionList.clear();
    // Nothing of an earlier game may show up in this game's record: a game that starts
    // with Black's half-move leaves White's entry of its first move unplayed.
    GameRecord.fill({});
    // A board on screen shows the start position at once, not the last game's.
    RepaintBoard();
}

// The reset repaints the board already.
void TBoardRules::NewGame() {
    ResetGame();
}

bool TBoardRules::ComputerToMove() const {
    return (ComputerPlaysWhite && WhiteToMove) || (ComputerPlaysBlack && !WhiteToMove);
}

void TBoardRules::StopEngine() {
    // The thread is stopped only for the built-in engine during a running game, but EngineHold is
    // set in every case; it holds back the custom-engine path of StartEngine until something
    // clears it.
    if (!CustomEngine && !GameOver)
        StopEngineThread();
    EngineHold = true;
}

void TBoardRules::StartEngine() {
    if (GameOver) {
        RaiseEngineStop();
        return;
    }
    if (!CustomEngine) {
        ResumeEngineThread();
        return;
    }
    if (!ComputerToMove() || !OnCalculateMove || EngineHold)
        return;
    int oldsq = None;
    int newsq = None;
    OnCalculateMove(this, oldsq, newsq);
    // EngineHold is read again because the handler may have stopped the engine while it was
    // calculating; a move that MakeMove refuses is reported with the squares the handler gave.
    if (!EngineHold && !MakeMove(oldsq, newsq) && OnCalculationFailed)
        OnCalculationFailed(this, oldsq, newsq);
}

std::vector<std::string> TBoardRules::HistoryForEngine() const {
    std::vector<std::string> list;
    // Example: with FirstMoveNumber 1, LastMoveNumber 3 and LastWhiteToMove false, this gives the
    // positions before White's and Black's first and second moves and before White's third, and
    // stops at Black's third half-move, which has not been played yet. Move numbers above 256 are
    // never read.
    for (int n = FirstMoveNumber; n <= std::min(LastMoveNumber, LastRecordedMove); ++n) {
        for (int side = 0; side < 2; ++side) {
            if (n == LastMoveNumber && LastWhiteToMove == (side == 0))
                return list;
            if (n < 0)
                continue;
            list.push_back(GameRecord[n][side].Board.substr(0, 64));
        }
    }
    return list;
}

void TBoardRules::WriteMoves(QByteArray& stream) const {
    // Every entry in the range is written. This includes the unplayed White entry of a game that
    // starts with Black, which holds None for both squares after ResetGame.
    for (int n = FirstMoveNumber; n <= std::min(LastMoveNumber, LastRecordedMove); ++n) {
        for (int side = 0; side < 2; ++side) {
            if (n == LastMoveNumber && LastWhiteToMove == (side == 0))
                return;
            if (n < 0)
                continue;
            stream.append(static_cast<char>(GameRecord[n][side].FromSq));
            stream.append(static_cast<char>(GameRecord[n][side].ToSq));
        }
    }
}

TBoardRules PositionOnly(const TBoardRules& board) {
    // Because it starts from a default board, FirstMoveNumber, LastMoveNumber and EngineTimeLeft
    // keep their default values rather than the source's, and no event handler is carried over.
    TBoardRules p;
    p.Cells = board.Cells;
    p.WhiteToMove = board.WhiteToMove;
    p.CastlingAllowed = board.CastlingAllowed;
    p.EnPassant = board.EnPassant;
    p.HalfMoveClock = board.HalfMoveClock;
    p.CurrentMove = board.CurrentMove;
    return p;
}
