/*
 * Replays a game through the board's rules once, in SetGame, and keeps the position text before
 * each half-move and at the end in FPositions, together with the move texts. Moving through the
 * game afterwards only pastes a stored position onto the display board, so FPly indexes FPositions
 * and runs from 0 to PlyCount. CellOf and PlyOfCell place half-moves in the move table and shift
 * by one when Black begins. While the analysis panel is visible, each ShowPly gives it the shown
 * position; its best line is kept per ply in FAnalysed, and the save button turns those lines into
 * comments for OnSaveWithAnalysis.
 */
#include "archive/ui/ReplayWindow.h"

#include "analysis/ui/AnalysisPanel.h"
#include "analysis/ui/ScoreBar.h"
#include "board/ChessBrd.h"
#include "board/Paste.h"
#include "board/Pgn.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The move number a start position gives its first half-move: the last field of a FEN.
int FirstMoveNumber(const QString& fen) {
    // A position text with fewer than six fields, or a last field that is not a positive number,
    // gives 1. Example: "… w KQkq - 0 23" gives 23.
    const QStringList fields = fen.simplified().split(u' ');
    const int number = fields.size() >= 6 ? fields.last().toInt() : 0;
    return number > 0 ? number : 1;
}

QPushButton* NavigationButton(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    // No focus, so that the arrow keys, Home and End always reach keyPressEvent.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(44);
    return b;
}

} // namespace

TFormReplay::TFormReplay(QWidget* parent) : QDialog(parent) {
    setWindowTitle(u"Просмотр партии"_s);
    setObjectName(u"FormReplay"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    ChessBrd1 = new TNewChessBrd(this);
    ChessBrd1->ApplyMainWindowStyle();
    ChessBrd1->AnimateMoves = false;
    // A board to look at: nobody moves on it and its engine never runs.
    ChessBrd1->setEnabled(false);
    // 352 is also the height of the score bar, so the bar stands level with the board.
    ChessBrd1->setFixedSize(352, 352);

    LabelTitle = new QLabel(this);
    LabelTitle->setWordWrap(true);
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    LabelTitle->setFont(bold);

    MoveList = new QTableWidget(0, 3, this);
    MoveList->setHorizontalHeaderLabels({u"№"_s, u"Белые"_s, u"Черные"_s});
    MoveList->verticalHeader()->hide();
    MoveList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MoveList->setSelectionMode(QAbstractItemView::SingleSelection);
    MoveList->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The keys move through the game, whatever was clicked last.
    MoveList->setFocusPolicy(Qt::NoFocus);
    MoveList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    MoveList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    MoveList->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    connect(MoveList, &QTableWidget::cellClicked, this,
            [this](int row, int column) { GoTo(PlyOfCell(row, column)); });

    BtnFirst = NavigationButton(u"|<"_s, u"К началу партии (Home)"_s, this);
    BtnPrevious = NavigationButton(u"<"_s, u"Ход назад (←)"_s, this);
    BtnNext = NavigationButton(u">"_s, u"Ход вперед (→)"_s, this);
    BtnLast = NavigationButton(u">|"_s, u"К концу партии (End)"_s, this);
    connect(BtnFirst, &QPushButton::clicked, this, [this] { GoTo(0); });
    // GoTo clamps, so Previous at the start and Next at the end do nothing.
    connect(BtnPrevious, &QPushButton::clicked, this, [this] { GoTo(FPly - 1); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { GoTo(FPly + 1); });
    connect(BtnLast, &QPushButton::clicked, this, [this] { GoTo(PlyCount()); });

    BtnRotate = new QPushButton(u"Повернуть доску"_s, this);
    BtnRotate->setCheckable(true);
    BtnRotate->setFocusPolicy(Qt::NoFocus);
    // The score bar turns with the board, so its sides stay matched with the board's.
    connect(BtnRotate, &QPushButton::toggled, this, [this](bool on) {
        ChessBrd1->SetWhiteOnTop(on);
        ScoreBar->SetWhiteOnTop(on);
    });
    BtnContinue = new QPushButton(u"Продолжить с этой позиции"_s, this);
    BtnContinue->setFocusPolicy(Qt::NoFocus);
    BtnContinue->setToolTip(u"Поставить эту позицию на доску главного окна"_s);
    connect(BtnContinue, &QPushButton::clicked, this, [this] {
        // FPly is kept within FPositions by GoTo and SetGame; the window closes only when the main
        // window accepts the position.
        if (OnContinue && OnContinue(QString::fromStdString(FPositions.at(size_t(FPly)))))
            close();
    });

    BtnAnalysis = new QPushButton(u"Анализ позиции"_s, this);
    BtnAnalysis->setFocusPolicy(Qt::NoFocus);
    BtnAnalysis->setToolTip(u"Программа думает над показанной позицией (F5)"_s);
    connect(BtnAnalysis, &QPushButton::clicked, this, &TFormReplay::OpenAnalysis);
    BtnSaveAnalysis = new QPushButton(u"Сохранить с анализом..."_s, this);
    BtnSaveAnalysis->setFocusPolicy(Qt::NoFocus);
    BtnSaveAnalysis->setToolTip(
        u"Записать партию в новый файл PGN с оценками и вариантами анализа"_s);
    BtnSaveAnalysis->setEnabled(false);
    // Every analysed ply becomes one comment; with no handler or nothing analysed, the click does
    // nothing.
    connect(BtnSaveAnalysis, &QPushButton::clicked, this, [this] {
        std::map<int, QString> comments;
        for (const auto& [ply, line] : FAnalysed)
            comments[ply] = AnalysisComment(line);
        if (OnSaveWithAnalysis && !comments.empty())
            OnSaveWithAnalysis(comments);
    });

    LabelPreview = new QLabel(this);
    LabelPreview->setWordWrap(true);
    LabelPreview->setStyleSheet(u"QLabel { color: #8a3a10; }"_s);
    LabelPreview->hide();

    ScoreBar = new TScoreBar(this);
    ScoreBar->setFixedHeight(352);
    // Hidden until the analysis panel reports that it is open, in AnalysisShown.
    ScoreBar->hide();

    Analysis = new TFormAnalysis(this);
    Analysis->OnOpenChanged = [this](bool open) { AnalysisShown(open); };
    Analysis->OnLineClicked = [this](const TAnalysisLine& line) { PreviewLine(line); };
    // The line is filed under the ply shown when it arrives, and a later line for the same ply
    // replaces it. Save is enabled only when a save handler is set.
    Analysis->OnBestLine = [this](const TAnalysisLine& line) {
        ScoreBar->SetScore(line.WhiteScore());
        FAnalysed[FPly] = line;
        BtnSaveAnalysis->setEnabled(bool(OnSaveWithAnalysis));
    };

    auto* navigation = new QHBoxLayout;
    for (QPushButton* b : {BtnFirst, BtnPrevious, BtnNext, BtnLast})
        navigation->addWidget(b);
    navigation->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(LabelTitle);
    side->addWidget(LabelPreview);
    side->addWidget(MoveList, 1);
    side->addLayout(navigation);
    side->addWidget(BtnRotate);
    side->addWidget(BtnContinue);
    auto* analysis = new QHBoxLayout;
    analysis->addWidget(BtnAnalysis);
    analysis->addWidget(BtnSaveAnalysis);
    side->addLayout(analysis);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ChessBrd1, 0, Qt::AlignTop);
    layout->addWidget(ScoreBar, 0, Qt::AlignTop);
    layout->addLayout(side, 1);
    resize(660, 376);

    // Before any game, FPositions holds the board's own position, so PlyCount is 0 and FPly 0 is
    // valid.
    FPositions.push_back(ChessBrd1->PositionText(false));
    ShowPly();
}

TFormReplay::~TFormReplay() = default;

// Everything is built in locals and stored in members only after the last move passes, so a
// failure leaves the previous game, its analysis and the shown ply as they were.
bool TFormReplay::SetGame(const QString& title, const QString& startFen,
                          const std::vector<TReplayMove>& moves, QString& error) {
    std::vector<std::string> positions;
    QStringList texts;
    {
        TBoardRules start;
        // NewGame sets the standard start; a non-empty startFen then replaces it.
        start.NewGame();
        if (!startFen.isEmpty() && !PastePosition(start, startFen)) {
            error = u"Начальная позиция партии не читается."_s;
            return false;
        }
        positions.push_back(start.PositionText(false));
    }
    // The side to move is read from the position text: " b " marks Black.
    const bool blackBegins = QString::fromStdString(positions.front()).contains(u" b "_s);
    for (size_t i = 0; i < moves.size(); ++i) {
        // Each half-move is made on the position as it stands, so that a game going on
        // past a repetition or past the board's last record line still replays.
        TBoardRules step;
        PastePosition(step, QString::fromStdString(positions.back()));
        const TReplayMove& m = moves[i];
        // A move with no promotion letter falls back to queen; the board's promotion callback
        // answers with that letter.
        const char promotion = m.Promotion ? m.Promotion : 'q';
        step.OnPromotion = [promotion](TBoardRules*, int, int, char& piece) { piece = promotion; };
        // Squares outside 1–64 are rejected before the board is asked about them.
        const bool legal = m.From >= 1 && m.From <= 64 && m.To >= 1 && m.To <= 64 &&
                           step.IsLegalMove(m.From, m.To);
        // The text is made before the move, while the board still shows the piece on its
        // from-square.
        const QString text = legal ? RecordMoveText(step, m.From, m.To) : QString();
        if (!legal || !step.MakeMove(m.From, m.To)) {
            // Half-moves are counted from 1: a failing third half-move gives "Ход 3".
            error = u"Ход %1 партии недопустим в своей позиции."_s.arg(i + 1);
            return false;
        }
        texts << text;
        positions.push_back(step.PositionText(false));
    }
    FPositions = std::move(positions);
    FMoveTexts = texts;
    FBlackBegins = blackBegins;
    // With no startFen, numbering starts at 1; otherwise it comes from the FEN's last field.
    FFirstNumber = startFen.isEmpty() ? 1 : FirstMoveNumber(startFen);
    LabelTitle->setText(title);
    FillMoveList();
    // Analysis of the previous game does not belong to this one, so it is dropped and save is
    // disabled.
    FAnalysed.clear();
    BtnSaveAnalysis->setEnabled(false);
    FPly = 0;
    ShowPly();
    return true;
}

QString TFormReplay::MoveText(int ply) const {
    return ply >= 1 && ply <= FMoveTexts.size() ? FMoveTexts[ply - 1] : QString();
}

std::pair<int, int> TFormReplay::CellOf(int ply) const {
    // Example: when White begins, ply 1 goes to row 0, column 1 and ply 2 to row 0, column 2. When
    // Black begins, ply 1 goes to row 0, column 2 and ply 2 to row 1, column 1.
    const int index = ply - 1 + (FBlackBegins ? 1 : 0);
    return {index / 2, 1 + index % 2};
}

int TFormReplay::PlyOfCell(int row, int column) const {
    // The inverse of CellOf; the number column counts as White's column. Example: White begins,
    // row 1, column 2 gives ply 4. Black begins, and the "..." cell (row 0, column 1) gives ply 0,
    // the start.
    const int index = row * 2 + std::max(column, 1) - 1;
    return std::clamp(index + 1 - (FBlackBegins ? 1 : 0), 0, PlyCount());
}

void TFormReplay::FillMoveList() {
    MoveList->clearContents();
    // Rows needed are the half-moves, plus an empty one before Black's first, divided by two and
    // rounded up. Example: Black begins with 3 half-moves, so 4 halves make 2 rows.
    const int halves = PlyCount() + (FBlackBegins ? 1 : 0);
    MoveList->setRowCount((halves + 1) / 2);
    for (int row = 0; row < MoveList->rowCount(); ++row)
        MoveList->setItem(row, 0,
                          new QTableWidgetItem(QString::number(FFirstNumber + row) + u"."_s));
    if (FBlackBegins && PlyCount() > 0)
        MoveList->setItem(0, 1, new QTableWidgetItem(u"..."_s));
    for (int ply = 1; ply <= PlyCount(); ++ply) {
        const auto [row, column] = CellOf(ply);
        MoveList->setItem(row, column, new QTableWidgetItem(MoveText(ply)));
    }
}

void TFormReplay::GoTo(int ply) {
    const int wanted = std::clamp(ply, 0, PlyCount());
    // Asking for the shown ply does nothing, except during a preview, where it restores the game's
    // position.
    if (wanted == FPly && !FPreviewing)
        return;
    FPly = wanted;
    ShowPly();
}

int TFormReplay::MoveNumberAt(int ply) const {
    // Example: start number 23, Black begins. Ply 0 gives 23 (Black's move 23), and ply 1 gives 24
    // (White's move 24).
    return FFirstNumber + (ply + (FBlackBegins ? 1 : 0)) / 2;
}

void TFormReplay::ShowPly() {
    FPreviewing = false;
    LabelPreview->hide();
    PastePosition(*ChessBrd1, QString::fromStdString(FPositions.at(size_t(FPly))));
    // The old score belongs to the previous position, so the bar is cleared before the panel gets
    // the new one.
    if (Analysis->isVisible()) {
        ScoreBar->Clear();
        Analysis->SetPosition(*ChessBrd1, MoveNumberAt(FPly));
    }
    MoveList->clearSelection();
    // Ply 0 has no cell, so the list only scrolls to the top.
    if (FPly > 0) {
        const auto [row, column] = CellOf(FPly);
        if (QTableWidgetItem* item = MoveList->item(row, column)) {
            item->setSelected(true);
            MoveList->setCurrentItem(item);
            MoveList->scrollToItem(item);
        }
    } else {
        MoveList->scrollToTop();
    }
    // Buttons that cannot move any further are disabled at each end of the game.
    BtnFirst->setEnabled(FPly > 0);
    BtnPrevious->setEnabled(FPly > 0);
    BtnNext->setEnabled(FPly < PlyCount());
    BtnLast->setEnabled(FPly < PlyCount());
}

void TFormReplay::OpenAnalysis() {
    // Ends a preview first, so the panel thinks about the game's position and not the previewed
    // line's.
    if (FPreviewing)
        ShowPly();
    ScoreBar->Clear();
    Analysis->Open(*ChessBrd1, MoveNumberAt(FPly));
}

void TFormReplay::AnalysisShown(bool open) {
    ScoreBar->setVisible(open);
    if (!open)
        ScoreBar->Clear();
}

void TFormReplay::PreviewLine(const TAnalysisLine& line) {
    // The line is played on a scratch board from the game's position and stops at its first
    // illegal move; only the moves played so far are shown.
    TBoardRules play;
    PastePosition(play, QString::fromStdString(FPositions.at(size_t(FPly))));
    int shown = 0;
    for (const TGameMove& m : line.Moves) {
        // The repetition list and the move counter are reset before each move, so that only the
        // position decides whether the next move is played.
        play.RepetitionList.clear();
        play.CurrentMove = 1;
        play.PromotionPiece = m.Promotion ? m.Promotion : 'q';
        if (!play.IsLegalMove(m.From, m.To) || !play.MakeMove(m.From, m.To))
            break;
        ++shown;
    }
    // If not even the first move can be played, the board and label stay as they are and no
    // preview starts.
    if (shown == 0)
        return;
    FPreviewing = true;
    PastePosition(*ChessBrd1, QString::fromStdString(play.PositionText(false)));
    LabelPreview->setText(u"На доске вариант: %1"_s.arg(line.Text));
    LabelPreview->show();
}

void TFormReplay::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F5:
        OpenAnalysis();
        break;
    case Qt::Key_Home:
        GoTo(0);
        break;
    case Qt::Key_Left:
        GoTo(FPly - 1);
        break;
    case Qt::Key_Right:
        GoTo(FPly + 1);
        break;
    case Qt::Key_End:
        GoTo(PlyCount());
        break;
    // Other keys, Escape among them, go on to QDialog.
    default:
        QDialog::keyPressEvent(event);
    }
}
