/*
 * Drives an outside UCI program for one side. Start launches the program. OnReady counts its ready
 * answers: on the first it sends the options and a new game, and on the second it emits Ready and
 * then sends any move already asked for. Think turns the board's game into a position command and
 * a go command with a deadline, and holds them until the program is ready. OnInfo keeps the score,
 * node count and line for display, and OnBestMove checks the answer against the board. Fail
 * reports only the first failure and quits the program.
 */
#include "match/ProgramMover.h"

#include "board/BoardRules.h"
#include "engine/Engine.h"
#include "uci/UciMove.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {} // namespace

TProgramMover::TProgramMover(QObject* parent) : QObject(parent) {
    connect(&FEngine, &TUciEngine::Ready, this, &TProgramMover::OnReady);
    connect(&FEngine, &TUciEngine::InfoReceived, this, &TProgramMover::OnInfo);
    connect(&FEngine, &TUciEngine::BestMove, this, &TProgramMover::OnBestMove);
    connect(&FEngine, &TUciEngine::Faulted, this, &TProgramMover::OnFault);
}

TProgramMover::~TProgramMover() {
    // Once quitting is set, the handlers ignore whatever the engine still emits.
    FQuitting = true;
}

int TProgramMover::EngineScale(const TUciScore& score) {
    switch (score.Kind) {
    case TUciScore::TKind::Centipawns:
        // Centipawn scores are clamped into the engine's range so that no ordinary score reaches
        // the mate scale.
        return std::clamp(score.Value, -EngineMateThreshold, EngineMateThreshold);
    case TUciScore::TKind::Mate: {
        // "mate 3": it mates with its third move, the fifth ply from now.
        const int moves = std::clamp(std::abs(score.Value), 1, 400);
        // "mate 3" gives EngineMateScore - 5, and "mate -3", being mated on the sixth ply, gives
        // -(EngineMateScore - 6). The move count is clamped to 1..400, so "mate 0" counts as 1.
        return score.Value > 0 ? EngineMateScore - (2 * moves - 1) : -(EngineMateScore - 2 * moves);
    }
    case TUciScore::TKind::None:
        break;
    }
    return 0;
}

void TProgramMover::Start(const TProgramSettings& settings, const QString& playerName) {
    FSettings = settings;
    FPlayerName = playerName;
    FEngine.StartTimeoutMs = StartTimeoutMs;
    FEngine.Start(settings.Program, settings.Arguments);
}

void TProgramMover::OnReady() {
    if (FFailed || FQuitting)
        return;
    ++FReadyCount;
    // Ready is emitted only on the second answer, which comes after the options and NewGame were
    // sent on the first.
    if (FReadyCount == 1) {
        for (const auto& [name, value] : FSettings.Options)
            FEngine.SetOption(name, value);
        FEngine.NewGame();
        return;
    }
    if (FReadyCount == 2)
        emit Ready();
    // A Think that arrived before the program was ready is sent now.
    if (FPending)
        SendPending();
}

void TProgramMover::Think(const TBoardRules& board, qint64 whiteMs, qint64 blackMs) {
    if (FFailed || FQuitting)
        return;
    FBoard = &board;
    FHasScore = false;
    FLine.clear();
    FNodes = 0;
    const TRecordedGame game = RecordedGame(board);
    std::vector<TUciMove> moves;
    moves.reserve(game.Moves.size());
    for (const TGameMove& m : game.Moves)
        moves.push_back({m.From, m.To, m.Promotion});
    FPosition = UciPositionCommand(game.StartFen, moves);
    // The side's own clock, never below zero, bounds the deadline in every limit mode.
    const qint64 own = std::max<qint64>(board.WhiteToMove ? whiteMs : blackMs, 0);
    switch (FSettings.Limit) {
    case TProgramLimit::Depth:
        FGo = u"go depth %1"_s.arg(FSettings.LimitValue);
        // With a depth limit, the deadline is the side's whole clock plus GraceMs, capped at
        // INT_MAX.
        FDeadline = int(std::min<qint64>(own + GraceMs, INT_MAX));
        break;
    case TProgramLimit::MoveTime:
        FGo = u"go movetime %1"_s.arg(FSettings.LimitValue);
        // The deadline is the smaller of the move time and the clock, plus grace. With 5000 ms per
        // move and 3000 ms left, it is 3000 + GraceMs.
        FDeadline =
            int(std::min<qint64>(std::min<qint64>(FSettings.LimitValue, own) + GraceMs, INT_MAX));
        break;
    case TProgramLimit::GameClock:
        // Both clocks are sent as at least 1 ms, so the program never receives zero or a negative
        // time.
        FGo = u"go wtime %1 btime %2"_s.arg(std::max<qint64>(whiteMs, 1))
                  .arg(std::max<qint64>(blackMs, 1));
        FDeadline = int(std::min<qint64>(own + GraceMs, INT_MAX));
        break;
    }
    FAsked = true;
    if (FPosition.isEmpty()) {
        Fail(u"Партию нельзя передать программе «%1»."_s.arg(FPlayerName), false);
        return;
    }
    FPending = true;
    // Before the second ready answer, the command waits under FPending until OnReady sends it.
    if (FReadyCount >= 2)
        SendPending();
}

void TProgramMover::SendPending() {
    FPending = false;
    if (!FEngine.Go(FPosition, FGo, FDeadline))
        Fail(u"Программа «%1» не может принять ход."_s.arg(FPlayerName), false);
}

void TProgramMover::Cancel() {
    FPending = false;
    // Stop is sent only while the program is thinking on a move that was asked for. Clearing
    // FPending keeps OnReady from sending the command later.
    if (FAsked && FEngine.State() == TUciEngine::TState::Thinking)
        FEngine.Stop();
    FAsked = false;
}

void TProgramMover::Quit() {
    FQuitting = true;
    FAsked = false;
    FPending = false;
    FEngine.Stop();
    FEngine.Quit();
}

void TProgramMover::OnInfo(const TUciInfo& info) {
    if (!FAsked || FQuitting || !FBoard)
        return;
    // Only the first line of a program that shows several is the one it plays.
    if (info.MultiPv && *info.MultiPv != 1)
        return;
    bool changed = false;
    if (info.Score.Kind != TUciScore::TKind::None && !info.Score.LowerBound &&
        !info.Score.UpperBound) {
        FScore = EngineScale(info.Score);
        FHasScore = true;
        changed = true;
    }
    if (info.Nodes) {
        FNodes = *info.Nodes;
        changed = true;
    }
    if (!info.Pv.isEmpty()) {
        std::vector<TGameMove> line;
        for (const QString& text : info.Pv) {
            const auto m = UciMoveFromText(text);
            if (!m)
                break;
            line.push_back({m->From, m->To, m->Promotion});
        }
        FLine = RecordNotationLine(*FBoard, line);
        changed = true;
    }
    if (changed)
        emit Searched();
}

void TProgramMover::OnBestMove(int from, int to, char promotion) {
    if (!FAsked || FQuitting || !FBoard)
        return;
    // FAsked is cleared first, so a second bestmove for the same request is ignored.
    FAsked = false;
    const TBoardRules& board = *FBoard;
    // A bestmove with from 0 is shown as "0000", the UCI null move, and is refused as illegal.
    const QString said = from == 0 ? u"0000"_s : UciMoveText({from, to, promotion});
    if (from == 0 || !board.IsLegalMove(from, to)) {
        Fail(u"Программа «%1» ответила недопустимым ходом «%2»."_s.arg(FPlayerName, said), true);
        return;
    }
    const char piece = board.Cells[from];
    const bool promotes = (piece == 'P' || piece == 'p') && (RankOf(to) == 8 || RankOf(to) == 1);
    if (promotes && promotion == 0)
        promotion = 'q'; // a program that leaves the piece out means the queen
    // A promotion piece is passed only for a pawn that promotes; for any other move it is replaced
    // by 0.
    emit Moved(from, to, promotes ? promotion : char(0));
}

void TProgramMover::OnFault(TUciFault fault, const QString& message) {
    if (FQuitting)
        return;
    // Only a malformed move counts as illegal; every other fault is a plain failure.
    Fail(message, fault == TUciFault::MalformedMove);
}

void TProgramMover::Fail(const QString& message, bool illegalMove) {
    // The first failure stands, and later ones are neither stored nor emitted.
    if (FFailed)
        return;
    FFailed = true;
    FFailureMessage = message;
    FFailedIllegal = illegalMove;
    FAsked = false;
    FPending = false;
    FEngine.Quit();
    emit Failed(message, illegalMove);
}
