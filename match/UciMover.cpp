/*
 * Plays one side with an outside UCI program: Prepare connects the client's signals and starts the
 * process, and OnReady counts its readyok answers. The first answer sends the player's options and
 * a new game, and the second one emits Ready. Go turns the player's limit or the clocks into a go
 * command. The best move then becomes Moved, or Failed when the program has no move. Info lines
 * keep FLastScore current, and it becomes FScore at each best move. Stop drops the client, and
 * after that Go does nothing.
 */
#include "match/UciMover.h"

#include "engine/Engine.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

TUciMover::TUciMover(TProgramSettings settings, QObject* parent)
    : TMover(parent), FSettings(std::move(settings)), FEngine(std::make_unique<TUciEngine>()) {}

TUciMover::~TUciMover() {
    Stop();
}

qint64 TUciMover::ProcessId() const {
    return FEngine ? FEngine->ProcessId() : 0;
}

int TUciMover::EngineScale(const TUciScore& score, int fallback) {
    switch (score.Kind) {
    case TUciScore::TKind::Centipawns:
        // Centipawns stay at least 1000 short of the mate score, so no ordinary evaluation reads
        // as a mate.
        return std::clamp(score.Value, -EngineMateScore + 1000, EngineMateScore - 1000);
    case TUciScore::TKind::Mate: {
        // Mate in n moves is 2n - 1 plies away for the winner; mated in n, 2n plies.
        const int n = std::min(std::abs(score.Value), 1000);
        return score.Value > 0 ? EngineMateScore - (2 * n - 1) : -(EngineMateScore - 2 * n);
    }
    case TUciScore::TKind::None:
        break;
    }
    // A score-less info line keeps whatever score came before.
    return fallback;
}

void TUciMover::Prepare() {
    connect(FEngine.get(), &TUciEngine::Ready, this, &TUciMover::OnReady);
    connect(FEngine.get(), &TUciEngine::InfoReceived, this, [this](const TUciInfo& info) {
        // Only the first principal variation's score counts when the program reports several
        // lines.
        if (!info.MultiPv || *info.MultiPv == 1)
            FLastScore = EngineScale(info.Score, FLastScore);
    });
    connect(FEngine.get(), &TUciEngine::BestMove, this, [this](int from, int to, char promotion) {
        FScore = FLastScore;
        // A best move with square 0 means the program has no move. It is reported with the
        // illegal-move flag set.
        if (from == 0 || to == 0) {
            emit Failed(
                u"Программа «%1» ответила, что ходов у нее нет."_s.arg(FEngine->DisplayName()),
                true);
            return;
        }
        emit Moved(from, to, promotion);
    });
    connect(FEngine.get(), &TUciEngine::Faulted, this,
            [this](TUciFault fault, const QString& message) {
                emit Failed(message, fault == TUciFault::MalformedMove);
            });
    FEngine->Start(FSettings.Program, FSettings.Arguments);
}

void TUciMover::OnReady() {
    // Options and the new game wait for the handshake's readyok. The second readyok confirms them,
    // and any later ones are ignored.
    if (++FReadyCount == 1) {
        for (const auto& [name, value] : FSettings.Options)
            FEngine->SetOption(name, value);
        FEngine->NewGame();
        return;
    }
    if (FReadyCount == 2)
        emit Ready();
}

void TUciMover::Go(const TMoveRequest& request) {
    if (!FEngine)
        return;
    QString go;
    switch (FSettings.Limit) {
    case TProgramLimit::Depth:
        go = u"go depth %1"_s.arg(FSettings.LimitValue);
        break;
    case TProgramLimit::MoveTime:
        go = u"go movetime %1"_s.arg(FSettings.LimitValue);
        break;
    case TProgramLimit::GameClock:
        // A clock at zero or below is sent as 1 ms, so the program is never given a zero or
        // negative time.
        go = u"go wtime %1 btime %2"_s.arg(std::max<qint64>(request.WhiteMs, 1))
                 .arg(std::max<qint64>(request.BlackMs, 1));
        break;
    }
    // If the new search reports no score, the previous completed score stands.
    FLastScore = FScore;
    // No deadline of its own: the game's clock is the program's as much as anybody's.
    if (!FEngine->Go(UciPositionCommand(QString(), request.Moves), go, 0))
        emit Failed(u"Программа «%1» не готова принять ход."_s.arg(FEngine->DisplayName()), false);
}

void TUciMover::Stop() {
    if (!FEngine)
        return;
    // Disconnected first, so that nothing the client emits while it shuts down reaches this mover.
    FEngine->disconnect(this);
    // The client's destructor sends "stop" to a search and "quit", waits a little, then
    // kills: no process is left behind.
    FEngine.reset();
}
