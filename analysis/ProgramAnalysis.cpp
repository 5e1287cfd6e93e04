/*
 * Drives an external UCI program as an analyser. Start launches it, the first Ready sets the
 * options and a new game, and each Analyse builds a position command that waits in FPending until
 * the second Ready. Info messages become TAnalysisLine entries in FLines, one per MultiPV number.
 * A fault marks the object failed, so later positions and Ready messages are ignored.
 */
#include "analysis/ProgramAnalysis.h"

#include "board/BoardRules.h"
#include "match/ProgramMover.h"
#include "uci/UciMove.h"

#include <algorithm>

using namespace Qt::StringLiterals;

TProgramAnalysis::TProgramAnalysis(QObject* parent)
    : QObject(parent), FEngine(std::make_unique<TUciEngine>()),
      FBoard(std::make_unique<TBoardRules>()) {
    connect(FEngine.get(), &TUciEngine::Ready, this, &TProgramAnalysis::OnReady);
    connect(FEngine.get(), &TUciEngine::InfoReceived, this, &TProgramAnalysis::OnInfo);
    connect(FEngine.get(), &TUciEngine::BestMove, this, &TProgramAnalysis::OnBestMove);
    connect(FEngine.get(), &TUciEngine::Faulted, this, [this](TUciFault, const QString& message) {
        FFailed = true;
        FSearching = false;
        emit Failed(message);
    });
}

TProgramAnalysis::~TProgramAnalysis() {
    Quit();
}

void TProgramAnalysis::Start(const TProgramSettings& settings, const QString& name, int lines) {
    FSettings = settings;
    FName = name;
    // Five is the most lines OnInfo keeps, so the request is clamped to 1..5.
    FWanted = std::clamp(lines, 1, 5);
    FEngine->Start(settings.Program, settings.Arguments);
}

void TProgramAnalysis::OnReady() {
    if (FFailed)
        return;
    ++FReadyCount;
    if (FReadyCount == 1) {
        // The player's own options first, then the number of lines when the program has
        // such an option.
        for (const auto& [name, value] : FSettings.Options)
            FEngine->SetOption(name, value);
        for (const TUciOption& o : FEngine->Options()) {
            if (o.Name.compare(u"MultiPV"_s, Qt::CaseInsensitive) != 0 ||
                o.Type != TUciOptionType::Spin)
                continue;
            FOffersLines = o.Max.value_or(1) > 1;
            // A MultiPV spin with no maximum is sent FWanted as it is; one with a maximum gets the
            // smaller of the two, so a maximum of 3 with 5 wanted sends 3.
            const qint64 most = o.Max.value_or(FWanted);
            FEngine->SetOption(o.Name, QString::number(std::min<qint64>(FWanted, most)));
        }
        FEngine->NewGame();
        return;
    }
    // A position asked for before the program was ready goes out now.
    if (FPending)
        SendPending();
}

void TProgramAnalysis::Analyse(const TBoardRules& board, int moveNumber) {
    if (FFailed)
        return;
    *FBoard = PositionOnly(board);
    // moveNumber sets the move from which the board's notation starts counting.
    if (moveNumber > 0)
        FBoard->CurrentMove = moveNumber;
    const TRecordedGame game = RecordedGame(*FBoard);
    std::vector<TUciMove> moves;
    for (const TGameMove& m : game.Moves)
        moves.push_back({m.From, m.To, m.Promotion});
    FPosition = UciPositionCommand(game.StartFen, moves);
    // The old lines belong to the previous position, so they are cleared at once, before the
    // program answers.
    FLines.clear();
    emit LinesChanged();
    FPending = true;
    if (FReadyCount >= 2)
        SendPending();
}

void TProgramAnalysis::SendPending() {
    FPending = false;
    // The clock gives a line its time when the program's info carries none.
    FClock.start();
    FSearching = FEngine->Go(FPosition, u"go infinite"_s, 0);
    if (!FSearching) {
        FFailed = true;
        emit Failed(u"Программа «%1» не принимает позицию."_s.arg(FName));
    }
}

void TProgramAnalysis::Stop() {
    FPending = false;
    // "stop" is sent only while the program is thinking; a position still pending is simply
    // dropped.
    if (FEngine->State() == TUciEngine::TState::Thinking)
        FEngine->Stop();
}

void TProgramAnalysis::Quit() {
    FPending = false;
    FSearching = false;
    if (!FEngine)
        return;
    // Disconnecting first keeps the faults and infos of the closing process from reaching this
    // object. The null check makes a second Quit, such as the one from the destructor, do nothing.
    disconnect(FEngine.get(), nullptr, this, nullptr);
    FEngine->Stop();
    FEngine->Quit();
    // The client's destructor waits the quit out briefly and kills what is left.
    FEngine.reset();
}

void TProgramAnalysis::OnInfo(const TUciInfo& info) {
    if (info.Pv.isEmpty())
        return;
    const int number = std::clamp(info.MultiPv.value_or(1), 1, 5);
    // Numbers are clamped to 1..5, and any above FWanted are dropped.
    if (number > FWanted)
        return;
    TAnalysisLine line;
    line.MultiPv = number;
    line.Depth = info.Depth.value_or(0);
    line.WhiteToMove = FBoard->WhiteToMove;
    // A bound is not the line's score: the one it had before is kept.
    const auto old = std::find_if(FLines.begin(), FLines.end(),
                                  [number](const TAnalysisLine& l) { return l.MultiPv == number; });
    if (info.Score.Kind != TUciScore::TKind::None && !info.Score.LowerBound &&
        !info.Score.UpperBound) {
        line.Score = TProgramMover::EngineScale(info.Score);
        line.HasScore = true;
    } else if (old != FLines.end()) {
        line.Score = old->Score;
        line.HasScore = old->HasScore;
    }
    // Missing nodes count as 0, and a missing time falls back to the clock started with the
    // position.
    line.Evaluations = info.Nodes.value_or(0);
    line.TimeMs = info.TimeMs.value_or(FClock.isValid() ? FClock.elapsed() : 0);
    for (const QString& text : info.Pv) {
        const auto m = UciMoveFromText(text);
        // The line keeps only the moves before the first one that does not parse.
        if (!m)
            break;
        line.Moves.push_back({m->From, m->To, m->Promotion});
    }
    line.Text = RecordNotationLine(*FBoard, line.Moves);
    if (line.Text.isEmpty())
        return; // not a line of this position
    if (old != FLines.end())
        *old = line;
    else
        FLines.append(line);
    std::sort(FLines.begin(), FLines.end(),
              [](const TAnalysisLine& a, const TAnalysisLine& b) { return a.MultiPv < b.MultiPv; });
    emit LinesChanged();
}

void TProgramAnalysis::OnBestMove() {
    FSearching = false;
    emit SearchEnded();
}
