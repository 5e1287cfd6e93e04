#pragma once
// The rules core of the board: one game's position, its legality test, making moves with
// their events, the move record and its text forms. The board widget derives from it and
// fills the display and engine hooks; here they do nothing, so the core runs without a
// display (tests, tools, the set-up logic).

#include "board/Squares.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One half-move of the game record: the position before it and its squares.
struct MoveInfo {
    std::string Board;      // the 64-character position before the half-move; empty: none
    CastleSet Castling = 0; // castling rights before it
    uint8_t FromSq = None;
    uint8_t ToSq = None;
    uint8_t EnPassant = None; // en-passant square before it
};

// Highest move number the record has room for.
inline constexpr int LastRecordedMove = 256;

class TBoardRules;

using TMoveEvent = std::function<void(TBoardRules* Sender, int oldSq, int newSq)>;
using TCaptureEvent =
    std::function<void(TBoardRules* Sender, int oldSq, int newSq, char CapturedPiece)>;
using TPromotionEvent =
    std::function<void(TBoardRules* Sender, int oldSq, int newSq, char& NewPiece)>;
using TThinkEvent = std::function<void(TBoardRules* Sender, int& oldsq, int& newsq)>;
using TOneSquareEvent = std::function<void(TBoardRules* Sender, int square)>;
using TNotifyEvent = std::function<void(TBoardRules* Sender)>;
using TEvent = TNotifyEvent;

class TBoardRules {
public:
    TBoardRules();
    virtual ~TBoardRules() = default;
    TBoardRules(const TBoardRules&) = default;
    TBoardRules& operator=(const TBoardRules&) = default;

    // --- The position ---------------------------------------------------------------
    // Cell 0 is what an off-board lookup reads, 1..64 are the squares a8..h1, 65 is NUL.
    std::array<char, 66> Cells{};
    bool WhiteToMove = true;
    CastleSet CastlingAllowed = AllCastling;
    int EnPassant = None;
    int CurrentMove = 1;
    char PromotionPiece = 'q'; // keeps the last choice of a promotion handler
    int HalfMoveClock = 0;     // rebuilt by FillMoveRecord, set by a paste
    int FirstMoveNumber = 1;
    int LastMoveNumber = 1;
    bool LastWhiteToMove = true;
    std::array<std::array<MoveInfo, 2>, LastRecordedMove + 1> GameRecord{}; // [n][0] white
    std::vector<std::string> RepetitionList; // key-form position text after each move
    bool GameOver = false;
    bool EngineHold = false;
    bool WhiteNoMatingMaterial = false;
    bool BlackNoMatingMaterial = false;
    int EngineTimeLeft = 100; // whole minutes on the clock of the side to move

    // --- Engine settings the rules read ---------------------------------------------
    bool ComputerPlaysWhite = false;
    bool ComputerPlaysBlack = false;
    bool CustomEngine = false;
    int ResignLevel = -5000;

    // The 64 squares as letters, blank for empty.
    std::string GetPosition() const;
    // Squares from text: letters outside " PNBRQKpnbrqk" become empty, "init"/"newgame"
    // give the start position; only the squares change.
    void SetPosition(std::string_view text);
    void SetWhiteToMove(bool value);
    // Only a6..h6 and a3..h3 are taken; anything else leaves the old square.
    void SetEnPassant(int square);
    void SetComputerPlaysWhite(bool value);
    void SetComputerPlaysBlack(bool value);

    // FEN-like text; the key form leaves out the half-move clock and move number.
    std::string PositionText(bool keyOnly) const;

    void ResetGame();
    void NewGame();

    // 1 white, 0 black, -1 empty (None reads cell 0).
    int PieceColour(int s) const;

    // --- Legality ---------------------------------------------------------------------
    bool IsLegalMove(int from, int to) const;
    bool HasLegalMove() const;
    bool IsThreefold() const;
    bool WhiteKingAttackedAfter(int from, int to) const;
    bool BlackKingAttackedAfter(int from, int to) const;
    bool PawnMoveOk(int from, int to) const;
    bool KnightMoveOk(int from, int to) const;
    bool BishopMoveOk(int from, int to) const;
    bool RookMoveOk(int from, int to) const;
    bool QueenMoveOk(int from, int to) const;
    bool KingMoveOk(int from, int to) const;

    // --- Making moves -----------------------------------------------------------------
    // Validates, records and plays one move, firing the events in their fixed order.
    bool MakeMove(int from, int to);
    // MakeMove between stopping and restarting the engine.
    bool PlayMove(int from, int to);
    void ApplyPromotion(int s);
    // The computer is to move on this position.
    bool ComputerToMove() const;

    // --- Engine hand-over ---------------------------------------------------------------
    void StopEngine();
    void StartEngine();
    // Positions before each half-move of the record, for the engine's repetition test.
    std::vector<std::string> HistoryForEngine() const;

    // --- Record -----------------------------------------------------------------------
    // Appends the record in the program's notation and rebuilds HalfMoveClock.
    void FillMoveRecord(QStringList& List);
    // Appends the from/to bytes of every recorded half-move (the adjourned-game file).
    void WriteMoves(QByteArray& stream) const;

    // --- Events -----------------------------------------------------------------------
    TMoveEvent OnLegalMove;
    TEvent OnResign;
    TCaptureEvent OnCapture;
    TPromotionEvent OnPromotion;
    TMoveEvent OnCastle;
    TMoveEvent OnCheck;
    TMoveEvent OnMate;
    TMoveEvent OnStaleMate;
    TNotifyEvent OnNoMatingMaterial;
    TNotifyEvent OnThreefoldPosition;
    // The record is full (move 256 completed): the game ends drawn.
    TNotifyEvent OnMoveLimit;
    TNotifyEvent OnDraw;
    TNotifyEvent OnPaint;
    TThinkEvent OnCalculateMove;
    TMoveEvent OnCalculationFailed;
    TOneSquareEvent OnIllegalMove;

protected:
    // Display hooks, filled by the widget.
    virtual void DrawSquare(int /*s*/) {}
    virtual void DrawPiece(int /*s*/, char /*letter*/) {}
    virtual void DrawGridLines() {}
    // Glides the piece from from to to unless the move was just dropped there.
    virtual void AnimateMove(int /*from*/, int /*to*/) {}
    virtual void RepaintBoard() {}

    // Engine hooks, filled by the widget that owns the engine thread.
    // Raise the stop flag and wait until the worker has parked itself.
    virtual void StopEngineThread() {}
    // Raise the stop flag without waiting.
    virtual void RaiseEngineStop() {}
    // Clear the stop flag and let the worker run.
    virtual void ResumeEngineThread() {}
    // Last root score of the engine.
    virtual int EngineScore() const { return 0; }

private:
    // The legality test without the repetition and record-limit checks.
    bool MoveFits(int from, int to) const;
    bool KingAttackedAfter(int from, int to, bool white) const;
    bool SlideReaches(int from, int to, const int (*dirs)[2], int count) const;
    void PlacePiece(int s, char letter);
};

// The position of board with nothing else: its squares, side to move, castling, en passant,
// half-move clock and move number; no record, no events. Lines of moves are played on it.
TBoardRules PositionOnly(const TBoardRules& board);
