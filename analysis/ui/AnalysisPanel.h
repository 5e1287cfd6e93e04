#pragma once
// TFormAnalysis, "Анализ позиции": a window of its own that analyses the position a board
// shows, with the built-in engine (depth after depth) or an installed program (one to five
// lines), and follows that board: a new position restarts the analysis. It never blocks the
// window it belongs to; "Стоп" and closing it stop the search at once, and closing it also
// ends the program's process. What a line's click means is the owner's to say.

#include "analysis/AnalysisLine.h"
#include "players/ProgramPlayer.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TBoardRules;
class TEngineAnalysis;
class TProgramAnalysis;

// An installed program the panel can analyse with.
struct TAnalysisProgram {
    QString Name;
    TProgramSettings Settings;
};

class TFormAnalysis : public QDialog {
    Q_OBJECT
public:
    explicit TFormAnalysis(QWidget* parent = nullptr);
    ~TFormAnalysis() override;

    QComboBox* EngineChoice = nullptr; // the built-in engine first, then the programs
    QSpinBox* LineCount = nullptr;     // lines of a program that offers several
    QPushButton* BtnStart = nullptr;
    QPushButton* BtnStop = nullptr;
    QLabel* LabelPosition = nullptr;
    QLabel* LabelStatus = nullptr;
    QTreeWidget* Lines = nullptr; // depth, score, positions, time, line

    // The programs to choose from, asked each time the panel opens.
    std::function<std::vector<TAnalysisProgram>()> ListPrograms;
    // Whether an analysis may start now; false with the reason (a game runs).
    std::function<bool(QString& reason)> MayAnalyse;
    // A line was clicked (its moves from the analysed position).
    std::function<void(const TAnalysisLine& line)> OnLineClicked;
    // The best line changed (a depth finished, a program's first line moved on).
    std::function<void(const TAnalysisLine& line)> OnBestLine;
    // The panel was shown or closed: the owner shows or hides its score bar.
    std::function<void(bool open)> OnOpenChanged;

    // Opens the panel on board's position and starts analysing it.
    void Open(const TBoardRules& board, int moveNumber = 0);
    // The board shows another position: the lines go, and an analysis that runs starts over
    // on it. moveNumber numbers the lines (0: the board's own).
    void SetPosition(const TBoardRules& board, int moveNumber = 0);
    void StartAnalysis();
    // Stops the search at once; the lines found so far stay.
    void StopAnalysis();
    bool Analysing() const { return FAnalysing; }
    // The best line shown, if any.
    bool HasLine() const { return FHasBest; }
    const TAnalysisLine& BestLine() const { return FBest; }
    // For the tests: the built-in engine's thread exists, the program's process id.
    bool EngineThreadAlive() const;
    qint64 ProgramProcessId() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillEngineChoice();
    void EngineChanged();
    void ShowDepth(const TAnalysisLine& line);
    void ShowProgramLines();
    void SetBest(const TAnalysisLine& line);
    void SetAnalysing(bool on, const QString& status);
    void EndProgram();
    QString PositionCaption() const;

    std::unique_ptr<TBoardRules> FBoard;
    int FMoveNumber = 1;
    bool FHasPosition = false;
    std::vector<TAnalysisProgram> FPrograms;
    std::unique_ptr<TEngineAnalysis> FEngine;
    std::unique_ptr<TProgramAnalysis> FProgram;
    int FProgramIndex = -1; // which program FProgram runs, with how many lines
    int FProgramLines = 0;
    bool FAnalysing = false;
    bool FHasBest = false;
    TAnalysisLine FBest;
    std::vector<TAnalysisLine> FShown; // the rows, in order
};
