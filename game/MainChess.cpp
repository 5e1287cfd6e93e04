/*
 * Builds the main window and routes the board's game events and the menu commands to their
 * handlers. It lays out a fixed client area with the board on the left and two player areas with
 * clocks on the right, then builds the menu. It loads the stored sound and time settings and
 * writes them back once, either on close or on destruction. The companion windows arrive later
 * through AttachWindows, and each one may be absent, so every use checks its pointer first. Timer1
 * running is what counts as a game in progress, and focus is repeatedly handed back to the board.
 */
#include "game/MainChess.h"

#include "analysis/ui/AnalysisPanel.h"
#include "analysis/ui/ScoreBar.h"
#include "board/ChessBrd.h"
#include "engine/ChessThread.h"
#include "game/About.h"
#include "game/ChessDialog.h"
#include "game/Eval.h"
#include "game/HelpWindow.h"
#include "game/RecordList.h"
#include "game/ScoreList.h"
#include "game/SetPosition.h"
#include "game/Setting.h"
#include "platform/Settings.h"
#include "platform/Sound.h"
#include "players/JpgImage.h"
#include "players/Select.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor Olive(160, 160, 128);      // 8429728
const QColor PaleYellow(255, 255, 128); // 8454143
const QColor DarkGreen(0, 96, 0);       // 24576

// An 11-pixel sans-serif font for the whole window; the style hint lets Qt substitute another font
// when that family is not installed.
QFont WindowFont() {
    QFont f(u"MS Sans Serif"_s);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

} // namespace

TFormChess::TFormChess(const QString& workingDir, QWidget* parent)
    : QMainWindow(parent), WorkingDir(workingDir.isEmpty() ? QDir::currentPath() : workingDir) {
    setWindowTitle(u"Борвиды"_s);
    // Fixed-size window with minimise and close buttons but no maximise button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    // Default hooks; the help hook opens help owned by this window.
    PlayMoveSound = [](const QString& path) { PlaySoundFile(path); };
    OpenHelpFile = [this](const QString& dir) { ShowProgramHelp(this, dir); };
    // Order matters: FormCreate reads NSound from the menu and writes the clock labels made by
    // BuildLayout, so both builders must run first.
    BuildLayout();
    BuildMenu();
    // Created stopped, at 100 ms; GameRunning reports true only while it is active.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFormChess::Timer1Timer);
    // Every second FormActivate runs again, so the board regains the keyboard even when no
    // activation change occurs.
    TimerFocus = new QTimer(this);
    TimerFocus->setInterval(1000);
    connect(TimerFocus, &QTimer::timeout, this, &TFormChess::FormActivate);
    TimerFocus->start();
    FormCreate();
}

// SaveSettings is guarded by a flag, so a close followed by destruction writes the settings only
// once.
TFormChess::~TFormChess() {
    SaveSettings();
}

void TFormChess::AttachWindows(const TWindows& windows) {
    // The struct is copied; these callbacks are wired only for windows that are present. Closing
    // the record list unchecks NRecord and closing the evaluation window unchecks NEval, so the
    // check marks stay in step.
    W = windows;
    if (W.RecordList) {
        W.RecordList->OnFormClose = [this](QObject*) { NRecord->setChecked(false); };
        W.RecordList->OnSavePgn = [this] { SavePgn(); };
    }
    if (W.ScoreList)
        W.ScoreList->OnFormClose = [this](QObject*) { NRecord->setChecked(false); };
    if (W.Eval) {
        W.Eval->OnFormClose = [this](QObject*) { NEval->setChecked(false); };
        W.Eval->ClearScoreAndLine();
    }
    if (W.Analysis) {
        // The reason is always filled in, but it matters only when false is returned. Analysis is
        // allowed only when no game runs and no resumed game is being replayed.
        W.Analysis->MayAnalyse = [this](QString& reason) {
            reason = u"Идет игра: анализ — когда партия закончится."_s;
            return !GameRunning() && !Replaying();
        };
        W.Analysis->OnOpenChanged = [this](bool open) { AnalysisPanelShown(open); };
        // The bar is fed the best line's score from White's side.
        W.Analysis->OnBestLine = [this](const TAnalysisLine& line) {
            ScoreBar->SetScore(line.WhiteScore());
        };
        // A line is only looked at here: nothing is played on the game's board.
        W.Analysis->OnLineClicked = nullptr;
    }
}

void TFormChess::BuildLayout() {
    auto* client = new QWidget(this);
    // 615 = 354 for the board column + 261 for the players panel, which starts at x = 354.
    client->setFixedSize(615, 357);
    setCentralWidget(client);
    FClient = client;

    ChessBrd1 = new TNewChessBrd(client);
    ChessBrd1->ApplyMainWindowStyle();
    ChessBrd1->move(0, 2);
    // The board takes no input until a game enables it.
    ChessBrd1->setEnabled(false);
    ChessBrd1->OnLegalMove = [this](TBoardRules* b, int f, int t) { ChessBrd1LegalMove(b, f, t); };
    ChessBrd1->OnPromotion = [this](TBoardRules* b, int f, int t, char& piece) {
        ChessBrd1Promotion(b, f, t, piece);
    };
    ChessBrd1->OnMate = [this](TBoardRules* b, int f, int t) { ChessBrd1Mate(b, f, t); };
    ChessBrd1->OnStaleMate = [this](TBoardRules* b, int f, int t) { ChessBrd1StaleMate(b, f, t); };
    ChessBrd1->OnThreefoldPosition = [this](TBoardRules* b) { ChessBrd1ThreefoldPosition(b); };
    ChessBrd1->OnNoMatingMaterial = [this](TBoardRules* b) { ChessBrd1NoMatingMaterial(b); };
    ChessBrd1->OnMoveLimit = [this](TBoardRules* b) { ChessBrd1MoveLimit(b); };
    ChessBrd1->OnResign = [this](TBoardRules* b) { ChessBrd1Resign(b); };

    auto* panel = new QWidget(client);
    panel->setGeometry(354, 0, 261, 357);
    FPlayersPanel = panel;
    // The analysis panel's score bar comes between the board and the players when it opens.
    ScoreBar = new TScoreBar(client);
    // The bar overlaps the panel's left edge at x = 356 and starts hidden.
    ScoreBar->setGeometry(356, 2, 14, 352);
    ScoreBar->hide();
    // Builds one player area starting at top. It makes a 129×172 photograph, then a frame with
    // four caption and read-only value rows 28 px apart (y = 4, 32, 60, 88, inside the 118-px
    // frame). It fills edits[0..3] with rating, wins, draws and losses in that order. The clock
    // goes 132 px below top.
    const auto playerArea = [&](int top, QLabel*& image, QLineEdit** edits, QLabel*& clock) {
        image = new QLabel(panel);
        image->setGeometry(2, top + 2, 129, 172);
        image->setScaledContents(true);
        image->setFrameShape(QFrame::Box);
        image->setStyleSheet(u"QLabel { background: #a0a080; color: #404030; }"_s);
        auto* figures = new QFrame(panel);
        figures->setFrameShape(QFrame::Panel);
        figures->setFrameShadow(QFrame::Sunken);
        figures->setGeometry(135, top + 2, 124, 118);
        const QString captions[4] = {u"Рейтинг:"_s, u"Победы:"_s, u"Ничьи:"_s, u"Поражения:"_s};
        for (int i = 0; i < 4; ++i) {
            auto* label = new QLabel(captions[i], figures);
            QFont bold = WindowFont();
            bold.setBold(true);
            label->setFont(bold);
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, DarkGreen);
            label->setPalette(p);
            label->setGeometry(4, 4 + i * 28, 80, 22);
            edits[i] = new QLineEdit(figures);
            edits[i]->setReadOnly(true);
            edits[i]->setAlignment(Qt::AlignRight);
            edits[i]->setFocusPolicy(Qt::NoFocus);
            edits[i]->setGeometry(84, 4 + i * 28, 36, 22);
        }
        clock = new QLabel(u"1:30:00"_s, panel);
        clock->setGeometry(137, top + 132, 121, 33);
        clock->setAlignment(Qt::AlignCenter);
        QFont clockFont(u"Arial"_s);
        clockFont.setStyleHint(QFont::SansSerif);
        clockFont.setPixelSize(27);
        clockFont.setBold(true);
        clock->setFont(clockFont);
        clock->setAutoFillBackground(true);
        QPalette p = clock->palette();
        p.setColor(QPalette::Window, Olive);
        p.setColor(QPalette::WindowText, PaleYellow);
        clock->setPalette(p);
    };
    // Upper area at y 0 fills LabeledEdit[0..3]; lower at y 180 fills [4..7], with the separator
    // line at 177 between them.
    playerArea(0, Image1, LabeledEdit, StaticText1);
    auto* bevel = new QFrame(panel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(2, 177, 257, 3);
    playerArea(180, Image2, LabeledEdit + 4, StaticText2);
    // The window's client is fixed; the menu bar comes on top of it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormChess::BuildMenu() {
    QMenuBar* bar = menuBar();
    // Adds an action wired to a member handler. Start, draw offer, resignation and adjournment are
    // created disabled, like the "П&рисудить" submenu.
    const auto item = [this](QMenu* menu, const QString& text, auto handler, bool enabled = true) {
        QAction* a = menu->addAction(text);
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    N1 = bar->addMenu(u"&Игра"_s);
    NSelect = item(N1, u"&Выбор игроков"_s, &TFormChess::NSelectClick);
    N1->addSeparator();
    NNew = item(N1, u"&Старт"_s, &TFormChess::NNewClick, false);
    NDraw = item(N1, u"&Предложить ничью"_s, &TFormChess::NDrawClick, false);
    NResign = item(N1, u"С&даюсь"_s, &TFormChess::NResignClick, false);
    NSentence = N1->addMenu(u"П&рисудить"_s);
    NSentence->setEnabled(false);
    NSenWin = NSentence->addAction(u"Победу &белым"_s);
    // The data values 1, 0 and -1 stand for a White win, a draw and a Black win. One handler on
    // the submenu's triggered signal receives whichever action was picked.
    NSenWin->setData(1);
    NSenDraw = NSentence->addAction(u"&Ничью"_s);
    NSenDraw->setData(0);
    NSenBlack = NSentence->addAction(u"Победу &черным"_s);
    NSenBlack->setData(-1);
    connect(NSentence, &QMenu::triggered, this, &TFormChess::NSenWinClick);
    N1->addSeparator();
    NProceed = item(N1, u"Д&оиграть"_s, &TFormChess::NProceedClick);
    NAdjourn = item(N1, u"&Отложить"_s, &TFormChess::NAdjournClick, false);
    N1->addSeparator();
    NPriority = N1->addMenu(u"Пр&иоритет"_s);
    auto* priorities = new QActionGroup(this);
    // Data 1 to 3 goes to NPriorityClick. The action group makes the three choices exclusive, and
    // normal is checked at start.
    const std::pair<QString, int> levels[] = {
        {u"&Низкий"_s, 1}, {u"Но&рмальный"_s, 2}, {u"&Высокий"_s, 3}};
    QAction* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        made[i] = NPriority->addAction(levels[i].first);
        made[i]->setCheckable(true);
        made[i]->setData(levels[i].second);
        priorities->addAction(made[i]);
    }
    NPrLow = made[0];
    NPrNorm = made[1];
    NPrHigh = made[2];
    NPrNorm->setChecked(true);
    connect(NPriority, &QMenu::triggered, this, &TFormChess::NPriorityClick);
    N1->addSeparator();
    NExit = N1->addAction(u"В&ыход"_s);
    connect(NExit, &QAction::triggered, this, &QWidget::close);

    QMenu* n3 = bar->addMenu(u"&Вид"_s);
    NRotate = item(n3, u"&Повернуть доску"_s, &TFormChess::NRotateClick);
    NRotate->setCheckable(true);
    n3->addSeparator();
    NRecord = item(n3, u"&Запись ходов"_s, &TFormChess::NRecordClick);
    NRecord->setCheckable(true);
    NEval = item(n3, u"&Оценка позиции"_s, &TFormChess::NEvalClick);
    NEval->setCheckable(true);
    n3->addSeparator();
    NGames = item(n3, u"&Партии"_s, &TFormChess::NGamesClick);

    NCheckPaste = bar->addMenu(u"&Анализ"_s);
    // NCheckPasteClick runs each time the menu is about to open, before its items are shown.
    connect(NCheckPaste, &QMenu::aboutToShow, this, &TFormChess::NCheckPasteClick);
    NPosition = item(NCheckPaste, u"&Установка позиции"_s, &TFormChess::NPositionClick);
    NAnalyze = item(NCheckPaste, u"&Старт"_s, &TFormChess::NAnalyzeClick, false);
    NCheckPaste->addSeparator();
    NCopy = item(NCheckPaste, u"&Копировать"_s, &TFormChess::NCopyClick);
    NCopy->setShortcut(QKeySequence(u"Ctrl+C"_s));
    NPaste = item(NCheckPaste, u"&Вставить"_s, &TFormChess::NPasteClick);
    NCheckPaste->addSeparator();
    NAnalysisPanel = item(NCheckPaste, u"&Анализ позиции"_s, &TFormChess::NAnalysisPanelClick);

    QMenu* n9 = bar->addMenu(u"&Настройка"_s);
    NSetting = item(n9, u"&Параметры"_s, &TFormChess::NSettingClick);
    n9->addSeparator();
    // No handler is attached; only its check state is used, and SaveSettings stores it.
    NSound = n9->addAction(u"&Звук"_s);
    NSound->setCheckable(true);

    QMenu* n11 = bar->addMenu(u"&?"_s);
    NHelp = item(n11, u"&Справка"_s, &TFormChess::NHelpClick);
    n11->addSeparator();
    NAbout = item(n11, u"&О программе"_s, &TFormChess::NAboutClick);
}

void TFormChess::FormCreate() {
    // Defaults first; each stored value overrides only when the settings actually hold one.
    MinutesPerGame = DefaultTimeControl;
    TSettings settings;
    if (const auto sound = settings.Sound())
        NSound->setChecked(*sound);
    if (const auto minutes = settings.TimeControl())
        MinutesPerGame = *minutes;
    // Right edge of the primary screen's free area, a third of the way down. For example, a
    // 1920×1040 area at 0,0 and a 615×377 window give x = 1305 and y = (1040 - 377) / 3 = 221.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        const QSize frame = sizeHint();
        move(s.left() + s.width() - frame.width(), s.top() + (s.height() - frame.height()) / 3);
    }
    SoundPath = WorkingDir + u"/1.wav"_s;
    ChessBrd1->SetOpeningBook(WorkingDir + u"/Opening.dat"_s);
    // Minutes become a day fraction: 90 × 60 / 86400 = 0.0625, which ClockText shows as "1:30:00"
    // on both clocks.
    const QString full = ClockText(MinutesPerGame * 60 / 86400.0);
    SetClockCaptions(full, full);
}

void TFormChess::SaveSettings() {
    if (FSettingsSaved)
        return;
    FSettingsSaved = true;
    TSettings settings;
    settings.SetSound(NSound->isChecked());
    settings.SetTimeControl(MinutesPerGame);
}

void TFormChess::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring the minimised window shows it again; the windows around it stay where the
    // user left them, with what they show.
    if (FShownOnce)
        return;
    FShownOnce = true;
    FormShow();
}

void TFormChess::FormShow() {
    // The evaluation window sits directly below the main window's outer frame. The set-up dialog
    // receives the frame's size minus the client size, which is the size of the window
    // decorations.
    const QRect main = frameGeometry();
    if (W.Eval) {
        W.Eval->move(main.left(), main.top() + main.height());
        W.Eval->ClearScoreAndLine();
    }
    if (W.Set)
        W.Set->PlaceAgainst(main, main.size() - size()); // not centred again when it opens
}

void TFormChess::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt hands the focus back to a control of its choosing once the activation is done;
    // the board takes it right after that.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &TFormChess::FormActivate);
}

// When the board is disabled, the focus is cleared from whatever control holds it.
void TFormChess::FormActivate() {
    // Keys the board does not use go on to the window itself, so with the board holding the
    // focus no other control keeps the keyboard.
    if (isActiveWindow() && ChessBrd1->isEnabled() && focusWidget() != ChessBrd1)
        ChessBrd1->setFocus(Qt::ActiveWindowFocusReason);
    else if (isActiveWindow() && !ChessBrd1->isEnabled() && focusWidget())
        focusWidget()->clearFocus();
}

bool TFormChess::GameRunning() const {
    return Timer1->isActive();
}

// Negative times are clamped to zero and rounded to milliseconds, then cut to whole seconds. Hours
// are neither padded nor capped. For example, 0.0625 gives 5,400,000 ms, which is 5400 s, giving
// "1:30:00".
QString TFormChess::ClockText(double dayFraction) {
    const qint64 ms = std::llround(std::max(0.0, dayFraction) * 86400000.0);
    const qint64 seconds = ms / 1000;
    return u"%1:%2:%3"_s.arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TFormChess::SetClockCaptions(const QString& upper, const QString& lower) {
    // A caption is replaced only when its text changes, so the clocks do not flicker.
    if (StaticText1->text() != upper)
        StaticText1->setText(upper);
    if (StaticText2->text() != lower)
        StaticText2->setText(lower);
}

void TFormChess::ShowClocks() {
    const QString white = ClockText(WhiteTime);
    const QString black = ClockText(BlackTime);
    // The upper caption shows White's time only when White is on top; otherwise the two clocks
    // swap.
    if (ChessBrd1->WhiteOnTop())
        SetClockCaptions(white, black);
    else
        SetClockCaptions(black, white);
}

void TFormChess::ShowPlayers() {
    if (!W.Select)
        return;
    const bool whiteOnTop = ChessBrd1->WhiteOnTop();
    // Side 0 is White and side 1 is Black, so the upper area gets White exactly when White is on
    // top. Without a tile photo, library item PlayerId - 1 is loaded, and only for a positive id.
    // A failed load leaves the picture empty, while the four figures are still filled.
    const auto fill = [&](int side, QLabel* image, QLineEdit** edits) {
        const PlayerRecord& p = side == 0 ? W.Select->WhitePlayer : W.Select->BlackPlayer;
        QImage photo = W.Select->ChosenPhoto(side);
        if (photo.isNull() && p.PlayerId > 0) {
            // No tile shows this player yet: the photograph comes from the library itself.
            QByteArray stream;
            TPicture picture;
            QString error;
            if (W.Select->DCResourceLib1.GetItem(stream, p.PlayerId - 1) &&
                LoadPhoto(picture, stream, error))
                photo = picture.Bitmap;
        }
        image->setPixmap(photo.isNull() ? QPixmap() : QPixmap::fromImage(photo));
        edits[0]->setText(QString::number(p.Rating));
        edits[1]->setText(QString::number(p.Wins));
        edits[2]->setText(QString::number(p.Draws));
        edits[3]->setText(QString::number(p.Losses));
    };
    fill(whiteOnTop ? 0 : 1, Image1, LabeledEdit);
    fill(whiteOnTop ? 1 : 0, Image2, LabeledEdit + 4);
}

void TFormChess::closeEvent(QCloseEvent* event) {
    // During a replay the question and the abort flag replace the running-game question. Refusing
    // either question leaves the window open and untouched.
    if (FReplaying) {
        // The replay stops where it is; the adjourned game's file stays for another time.
        if (!AskChessQuestion(u"Партия еще загружается. Прервать и выйти?"_s)) {
            event->ignore();
            return;
        }
        FReplayAborted = true;
    } else if (GameRunning() && !AskChessQuestion(u"Идет игра. Все равно выйти?"_s)) {
        event->ignore();
        return;
    }
    // The window is accepted only after the game is stopped and the settings are saved.
    StopGame();
    QThread::msleep(100);
    SaveSettings();
    event->accept();
}

void TFormChess::NPriorityClick(QAction* item) {
    item->setChecked(true);
    // Data 1 is low and 3 is high; any other value gives normal priority.
    const int tag = item->data().toInt();
    ChessBrd1->SetThinkingPriority(tag == 1 ? tpLower : tag == 3 ? tpHigher : tpNormal);
}

void TFormChess::NRotateClick() {
    // Rotating swaps which player is upper, so both player areas are refilled.
    ChessBrd1->SetWhiteOnTop(NRotate->isChecked());
    ShowPlayers();
}

void TFormChess::NRecordClick() {
    if (W.RecordList)
        W.RecordList->setVisible(NRecord->isChecked());
    // The main window is activated again, so the board keeps the keyboard after another window
    // appears.
    activateWindow();
}

void TFormChess::ShowEvalWindows() {
    if (W.ScoreList)
        W.ScoreList->setVisible(NEval->isChecked() && !ChessBrd1->FirstMoveTruncation());
}

void TFormChess::NEvalClick() {
    if (W.Eval)
        W.Eval->setVisible(NEval->isChecked());
    ShowEvalWindows();
    activateWindow();
}

void TFormChess::NGamesClick() {
    if (ShowGames)
        ShowGames();
}

void TFormChess::NSettingClick() {
    if (W.Setting) {
        W.Setting->SpinEdit1->setValue(MinutesPerGame);
        W.Setting->CheckNoTruncate->setChecked(!ChessBrd1->FirstMoveTruncation());
        // 1 is the dialog's accepted result; on cancel the time control and the truncation setting
        // stay as they were.
        if (W.Setting->exec() == 1) {
            MinutesPerGame = W.Setting->MinutesPerGame();
            ChessBrd1->SetFirstMoveTruncation(!W.Setting->CheckNoTruncate->isChecked());
        }
    }
    // Both clocks are rewritten to the full time control whether or not the dialog was accepted.
    const QString full = ClockText(MinutesPerGame * 60 / 86400.0);
    SetClockCaptions(full, full);
    ShowEvalWindows();
    activateWindow();
}

void TFormChess::NHelpClick() {
    if (OpenHelpFile)
        OpenHelpFile(WorkingDir);
}

void TFormChess::NAboutClick() {
    if (W.About)
        W.About->exec();
}
