/*
 * A modeless window that shows the analysis of one board position and lets the player pick the
 * built-in engine or one of the installed programs. SetPosition keeps a position-only copy of the
 * board, and StartAnalysis sends it to a TEngineAnalysis or a TProgramAnalysis. Their signals fill
 * the tree of lines through ShowDepth or ShowProgramLines, while FShown holds the same lines in
 * the same row order. The owner plugs in through the callbacks ListPrograms, MayAnalyse,
 * OnBestLine, OnLineClicked and OnOpenChanged. Starting either analyser stops or ends the other.
 */
#include "analysis/ui/AnalysisPanel.h"

#include "analysis/EngineAnalysis.h"
#include "analysis/ProgramAnalysis.h"
#include "board/BoardRules.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The column order matches the header labels set in the constructor.
enum TColumn { ColumnDepth, ColumnScore, ColumnCount, ColumnTime, ColumnLine };
} // namespace

TFormAnalysis::TFormAnalysis(QWidget* parent)
    : QDialog(parent), FBoard(std::make_unique<TBoardRules>()) {
    setObjectName(u"FormAnalysis"_s);
    setWindowTitle(u"Анализ позиции"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);

    // Item 0 is always the built-in engine; item i > 0 is FPrograms[i - 1].
    EngineChoice = new QComboBox(this);
    EngineChoice->setMinimumContentsLength(22);
    EngineChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* engineLabel = new QLabel(u"&Программа:"_s, this);
    engineLabel->setBuddy(EngineChoice);
    LineCount = new QSpinBox(this);
    // The range matches the 1..5 lines that TProgramAnalysis asks for.
    LineCount->setRange(1, 5);
    LineCount->setValue(1);
    LineCount->setToolTip(u"Сколько вариантов показывать, если программа это умеет"_s);
    auto* linesLabel = new QLabel(u"&Линий:"_s, this);
    linesLabel->setBuddy(LineCount);
    BtnStart = new QPushButton(u"&Анализ"_s, this);
    BtnStop = new QPushButton(u"&Стоп"_s, this);
    BtnStart->setAutoDefault(false);
    BtnStop->setAutoDefault(false);

    LabelPosition = new QLabel(this);
    QFont bold = LabelPosition->font();
    bold.setBold(true);
    LabelPosition->setFont(bold);
    LabelStatus = new QLabel(this);
    LabelStatus->setTextInteractionFlags(Qt::NoTextInteraction);

    Lines = new QTreeWidget(this);
    Lines->setRootIsDecorated(false);
    Lines->setUniformRowHeights(true);
    Lines->setAlternatingRowColors(true);
    Lines->setSelectionMode(QAbstractItemView::SingleSelection);
    Lines->setHeaderLabels({u"Глуб."_s, u"Оценка"_s, u"Позиций"_s, u"Время"_s, u"Вариант"_s});
    Lines->headerItem()->setToolTip(ColumnScore, u"Оценка в пешках за белых"_s);
    Lines->header()->setStretchLastSection(true);
    Lines->header()->setSectionResizeMode(ColumnDepth, QHeaderView::ResizeToContents);
    Lines->setColumnWidth(ColumnScore, 84);
    Lines->setColumnWidth(ColumnCount, 96);
    Lines->setColumnWidth(ColumnTime, 56);
    Lines->setWordWrap(false);
    Lines->setTextElideMode(Qt::ElideRight);
    for (int c : {ColumnScore, ColumnCount, ColumnTime})
        Lines->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(engineLabel);
    top->addWidget(EngineChoice, 1);
    top->addSpacing(8);
    top->addWidget(linesLabel);
    top->addWidget(LineCount);
    top->addSpacing(8);
    top->addWidget(BtnStart);
    top->addWidget(BtnStop);
    auto* status = new QHBoxLayout;
    status->addWidget(LabelPosition);
    status->addStretch();
    status->addWidget(LabelStatus);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(status);
    layout->addWidget(Lines, 1);
    resize(620, 260);

    connect(BtnStart, &QPushButton::clicked, this, &TFormAnalysis::StartAnalysis);
    connect(BtnStop, &QPushButton::clicked, this, &TFormAnalysis::StopAnalysis);
    connect(EngineChoice, &QComboBox::currentIndexChanged, this, &TFormAnalysis::EngineChanged);
    // Only a program uses the line count, so the built-in engine is not restarted when it changes.
    connect(LineCount, &QSpinBox::valueChanged, this, [this] {
        if (FAnalysing && EngineChoice->currentIndex() > 0)
            StartAnalysis(); // a program is started again with the new number of lines
    });
    connect(Lines, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The rows and FShown are kept in the same order, so a row index picks its line.
        const int row = Lines->indexOfTopLevelItem(item);
        if (row >= 0 && row < int(FShown.size()) && OnLineClicked)
            OnLineClicked(FShown[size_t(row)]);
    });
    FillEngineChoice();
    SetAnalysing(false, {});
}

TFormAnalysis::~TFormAnalysis() {
    // The engine is destroyed first; its destructor stops and joins the worker, so no thread
    // outlives the panel.
    FEngine.reset();
    EndProgram();
}

void TFormAnalysis::FillEngineChoice() {
    // Blocked so that clearing and refilling the list do not fire EngineChanged and restart an
    // analysis.
    const QSignalBlocker block(EngineChoice);
    const QString chosen = EngineChoice->currentText();
    FPrograms = ListPrograms ? ListPrograms() : std::vector<TAnalysisProgram>();
    EngineChoice->clear();
    EngineChoice->addItem(u"Встроенная программа"_s);
    for (const TAnalysisProgram& p : FPrograms)
        EngineChoice->addItem(p.Name);
    // The previous choice is found again by its name; if that program has disappeared, the choice
    // falls back to the built-in engine.
    const int again = EngineChoice->findText(chosen);
    EngineChoice->setCurrentIndex(again >= 0 ? again : 0);
    LineCount->setEnabled(EngineChoice->currentIndex() > 0);
}

void TFormAnalysis::EngineChanged() {
    LineCount->setEnabled(EngineChoice->currentIndex() > 0);
    // A running analysis switches to the new choice at once; an idle one waits for Start.
    if (FAnalysing)
        StartAnalysis();
}

void TFormAnalysis::Open(const TBoardRules& board, int moveNumber) {
    // The program list is refilled only when the window was hidden, so reopening it picks up
    // programs added since.
    if (!isVisible())
        FillEngineChoice();
    show();
    raise();
    activateWindow();
    if (OnOpenChanged)
        OnOpenChanged(true);
    SetPosition(board, moveNumber);
    StartAnalysis();
}

QString TFormAnalysis::PositionCaption() const {
    if (!FHasPosition)
        return {};
    return u"Позиция: %1-й ход %2"_s.arg(FMoveNumber)
        .arg(FBoard->WhiteToMove ? u"белых"_s : u"черных"_s);
}

void TFormAnalysis::SetPosition(const TBoardRules& board, int moveNumber) {
    // A moveNumber of 0 takes the board's current move, and never less than 1.
    const int number = moveNumber > 0 ? moveNumber : std::max(board.CurrentMove, 1);
    // The same position again (a game that ended where it stood): nothing starts over.
    if (FHasPosition && number == FMoveNumber && board.HalfMoveClock == FBoard->HalfMoveClock &&
        board.PositionText(true) == FBoard->PositionText(true))
        return;
    const bool wasRunning = FAnalysing;
    // Only the built-in engine is stopped here; a running program gets the new position when
    // StartAnalysis calls Analyse.
    if (FEngine)
        FEngine->Stop();
    *FBoard = PositionOnly(board);
    FMoveNumber = number;
    // FBoard is a position-only copy, with CurrentMove set to the number shown in the caption.
    FBoard->CurrentMove = FMoveNumber;
    FHasPosition = true;
    Lines->clear();
    FShown.clear();
    // FHasBest is cleared along with the rows, so no line of the old position still counts as the
    // best.
    FHasBest = false;
    LabelPosition->setText(PositionCaption());
    if (wasRunning)
        StartAnalysis();
}

void TFormAnalysis::StartAnalysis() {
    if (!FHasPosition)
        return;
    QString reason;
    // MayAnalyse can veto the start; its reason replaces the status, and any running search is
    // stopped.
    if (MayAnalyse && !MayAnalyse(reason)) {
        StopAnalysis();
        LabelStatus->setText(reason);
        return;
    }
    Lines->clear();
    FShown.clear();
    FHasBest = false;
    const int choice = EngineChoice->currentIndex();
    // Index 0, or an index past the current program list, means the built-in engine.
    if (choice <= 0 || choice > int(FPrograms.size())) {
        // The program is ended, so that only the built-in engine runs.
        EndProgram();
        // The engine object and its connections are made once and reused for later positions.
        if (!FEngine) {
            FEngine = std::make_unique<TEngineAnalysis>();
            connect(FEngine.get(), &TEngineAnalysis::DepthFinished, this,
                    &TFormAnalysis::ShowDepth);
            connect(FEngine.get(), &TEngineAnalysis::Finished, this, [this] {
                // Only an analysis still marked as running takes the finished status.
                // FShown.front() is the newest and deepest depth.
                if (FAnalysing)
                    SetAnalysing(false, FShown.empty() ? u"Анализ закончен"_s
                                                       : u"Анализ закончен: глубина %1"_s.arg(
                                                             FShown.front().Depth));
            });
            connect(FEngine.get(), &TEngineAnalysis::NoLegalMove, this, [this](bool mated) {
                SetAnalysing(false, mated ? u"На доске мат"_s : u"На доске пат"_s);
            });
        }
        SetAnalysing(true, u"Встроенная программа думает…"_s);
        FEngine->Start(*FBoard);
        return;
    }
    // The built-in engine's thread is stopped before a program takes over.
    if (FEngine)
        FEngine->Stop();
    // A program is started once and told each new position; another program, or another
    // number of lines, starts afresh.
    if (!FProgram || FProgramIndex != choice || FProgramLines != LineCount->value() ||
        FProgram->HasFailed()) {
        EndProgram();
        FProgram = std::make_unique<TProgramAnalysis>();
        FProgramIndex = choice;
        FProgramLines = LineCount->value();
        connect(FProgram.get(), &TProgramAnalysis::LinesChanged, this,
                &TFormAnalysis::ShowProgramLines);
        connect(FProgram.get(), &TProgramAnalysis::Failed, this,
                [this](const QString& message) { SetAnalysing(false, message); });
        // A program that ends its search by itself (a finished game on the board, a limit of
        // its own) has nothing more to say about this position.
        connect(FProgram.get(), &TProgramAnalysis::SearchEnded, this, [this] {
            if (FAnalysing)
                SetAnalysing(false, FShown.empty() ? u"Программа закончила анализ"_s
                                                   : u"Анализ закончен: глубина %1"_s.arg(
                                                         FShown.front().Depth));
        });
        // choice - 1 is a valid index here, because choice was checked against FPrograms.size()
        // above.
        const TAnalysisProgram& p = FPrograms[size_t(choice - 1)];
        FProgram->Start(p.Settings, p.Name, FProgramLines);
    }
    SetAnalysing(true, u"%1 думает…"_s.arg(FPrograms[size_t(choice - 1)].Name));
    // A freshly started program receives this position once its options are set.
    FProgram->Analyse(*FBoard, FMoveNumber);
}

void TFormAnalysis::StopAnalysis() {
    if (FEngine)
        FEngine->Stop();
    if (FProgram)
        FProgram->Stop();
    // The status names the first shown line's depth: the top row for the built-in engine, or
    // MultiPV 1 for a program.
    if (FAnalysing)
        SetAnalysing(false, FShown.empty()
                                ? u"Анализ остановлен"_s
                                : u"Остановлено: глубина %1"_s.arg(FShown.front().Depth));
}

void TFormAnalysis::SetAnalysing(bool on, const QString& status) {
    FAnalysing = on;
    BtnStart->setEnabled(!on);
    BtnStop->setEnabled(on);
    LabelStatus->setText(status);
}

void TFormAnalysis::EndProgram() {
    FProgram.reset(); // its destructor ends the process
    // An index of -1 and 0 lines never match a choice, so the next program start creates a fresh
    // one.
    FProgramIndex = -1;
    FProgramLines = 0;
}

namespace {

// Cells without data stay empty: a depth of 0, no score, or no evaluation count shows nothing. The
// time is always written, so 0 ms shows "0,0 с".
QTreeWidgetItem* RowOf(const TAnalysisLine& line) {
    auto* item = new QTreeWidgetItem;
    item->setText(ColumnDepth, line.Depth > 0 ? QString::number(line.Depth) : QString());
    item->setText(ColumnScore, line.HasScore ? AnalysisScoreText(line.WhiteScore()) : QString());
    item->setText(ColumnCount,
                  line.Evaluations > 0 ? AnalysisCountText(line.Evaluations) : QString());
    item->setText(ColumnTime, AnalysisTimeText(line.TimeMs));
    item->setText(ColumnLine, line.Text);
    item->setToolTip(ColumnLine, line.Text);
    for (int c : {ColumnScore, ColumnCount, ColumnTime})
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(ColumnDepth, Qt::AlignCenter);
    return item;
}

} // namespace

void TFormAnalysis::ShowDepth(const TAnalysisLine& line) {
    // The newest depth on top; the ones before stay below it.
    FShown.insert(FShown.begin(), line);
    Lines->insertTopLevelItem(0, RowOf(line));
    QFont bold = Lines->font();
    bold.setBold(true);
    // Only the top row's score is bold, so the previous top row is set back to the normal font.
    for (int i = 0; i < Lines->topLevelItemCount(); ++i)
        Lines->topLevelItem(i)->setFont(ColumnScore, i == 0 ? bold : Lines->font());
    // The status names the depth now being searched, one past the reported one: after depth 7 it
    // reads "Глубина 8…".
    LabelStatus->setText(u"Глубина %1…"_s.arg(line.Depth + 1));
    SetBest(line);
}

void TFormAnalysis::ShowProgramLines() {
    if (!FProgram)
        return;
    const QList<TAnalysisLine>& lines = FProgram->Lines();
    // The program's lines are replaced in place, so the tree is rebuilt in full each time, in
    // MultiPV order.
    FShown.assign(lines.begin(), lines.end());
    Lines->clear();
    for (const TAnalysisLine& l : lines)
        Lines->addTopLevelItem(RowOf(l));
    if (!lines.isEmpty()) {
        LabelStatus->setText(FAnalysing ? u"Глубина %1…"_s.arg(lines.front().Depth)
                                        : u"Остановлено: глубина %1"_s.arg(lines.front().Depth));
        SetBest(lines.front());
    }
}

// Keeps the line and passes it to the owner's OnBestLine, if one is set.
void TFormAnalysis::SetBest(const TAnalysisLine& line) {
    FBest = line;
    FHasBest = true;
    if (OnBestLine)
        OnBestLine(line);
}

bool TFormAnalysis::EngineThreadAlive() const {
    return FEngine && FEngine->HasThread();
}

qint64 TFormAnalysis::ProgramProcessId() const {
    return FProgram ? FProgram->ProcessId() : 0;
}

void TFormAnalysis::closeEvent(QCloseEvent* event) {
    // Closing ends both analysers: destroying the engine joins its thread, and EndProgram ends the
    // program process, all before the owner is told the panel has closed.
    StopAnalysis();
    FEngine.reset();
    EndProgram();
    QDialog::closeEvent(event);
    if (OnOpenChanged)
        OnOpenChanged(false);
}

void TFormAnalysis::keyPressEvent(QKeyEvent* event) {
    // Escape closes the panel, which stops the search with it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
