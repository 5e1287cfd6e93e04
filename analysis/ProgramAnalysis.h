#pragma once
// An installed chess program analysing one position: started once with a player's settings,
// told each new position with "go infinite", and read for its lines (one per MultiPV number
// when it offers several). It runs on the calling thread's event loop like any program the
// game plays; Stop sends "stop", and the destructor ends the process (quit, then the kill).

#include "analysis/AnalysisLine.h"
#include "players/ProgramPlayer.h"
#include "uci/UciEngine.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <memory>

class TBoardRules;

class TProgramAnalysis : public QObject {
    Q_OBJECT
public:
    explicit TProgramAnalysis(QObject* parent = nullptr);
    ~TProgramAnalysis() override;

    // Starts the program; lines (1..5) is how many lines to ask for when it offers MultiPV.
    void Start(const TProgramSettings& settings, const QString& name, int lines);
    // Analyses board's position (the game before it is not told) until Stop or the next
    // position; moveNumber numbers the lines (0: the board's own).
    void Analyse(const TBoardRules& board, int moveNumber = 0);
    // "stop": the program ends its search; its lines so far stay.
    void Stop();
    // Ends the program; nothing is reported afterwards.
    void Quit();

    // The lines so far, best first.
    const QList<TAnalysisLine>& Lines() const { return FLines; }
    // Whether the program offers several lines, once it has started.
    bool OffersLines() const { return FOffersLines; }
    QString Name() const { return FName; }
    bool HasFailed() const { return FFailed; }
    qint64 ProcessId() const { return FEngine ? FEngine->ProcessId() : 0; }
    bool Searching() const { return FSearching; }

signals:
    void LinesChanged();
    // The program has stopped its search (after Stop, or by itself).
    void SearchEnded();
    void Failed(const QString& message);

private:
    void OnReady();
    void OnInfo(const TUciInfo& info);
    void OnBestMove();
    void SendPending();

    std::unique_ptr<TUciEngine> FEngine;
    TProgramSettings FSettings;
    QString FName;
    int FWanted = 1;
    int FReadyCount = 0; // 1 after the handshake, 2 once the options and new game are set
    bool FOffersLines = false;
    bool FFailed = false;
    bool FPending = false;
    bool FSearching = false;
    QString FPosition;
    std::unique_ptr<TBoardRules> FBoard;
    QList<TAnalysisLine> FLines;
    QElapsedTimer FClock;
};
