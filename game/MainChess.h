#pragma once
// TFormChess: the main window. The board at the left, the two players with their
// photographs and figures and the two clocks at the right, and the menu that drives a game:
// choosing the players, starting, offering a draw, resigning, adjudicating, adjourning and
// resuming, the view and analysis commands and the settings.

#include "archive/GameArchive.h"
#include "match/GameReferee.h"
#include "players/PlayerRecord.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class TNewChessBrd;
class TFormSelect;
class TFormScoreList;
class TFormRecordList;
class TFormEval;
class TFormChessPromotion;
class TFormSetting;
class TFormAbout;
class TFormSet;
class TFormAnalysis;
class TScoreBar;
class TBoardRules;
class TProgramMover;
struct TStoredPlayer;
enum class TReopenResult;

class TFormChess : public QMainWindow {
    Q_OBJECT
public:
    // The windows the main window works with; the program's main block makes them once.
    struct TWindows {
        TFormSelect* Select = nullptr;
        TFormScoreList* ScoreList = nullptr;
        TFormRecordList* RecordList = nullptr;
        TFormEval* Eval = nullptr;
        TFormChessPromotion* Promotion = nullptr;
        TFormSetting* Setting = nullptr;
        TFormAbout* About = nullptr;
        TFormSet* Set = nullptr;           // the set-up dialog, placed at the right edge
        TFormAnalysis* Analysis = nullptr; // "Анализ позиции" of the board's position
    };

    // workingDir holds the book, the sound and the help; empty means the current directory.
    explicit TFormChess(const QString& workingDir = QString(), QWidget* parent = nullptr);
    ~TFormChess() override;
    void AttachWindows(const TWindows& windows);

    // --- Components -----------------------------------------------------------------------
    TNewChessBrd* ChessBrd1 = nullptr;
    QLabel* Image1 = nullptr;       // the upper player's photograph
    QLabel* Image2 = nullptr;       // the lower player's photograph
    QLineEdit* LabeledEdit[8] = {}; // upper: rating, wins, draws, losses; then the lower
    QLabel* StaticText1 = nullptr;  // upper clock
    QLabel* StaticText2 = nullptr;  // lower clock
    QTimer* Timer1 = nullptr;       // the game clock; running = a game is in progress
    QTimer* TimerFocus = nullptr;

    QMenu* N1 = nullptr;
    QAction* NSelect = nullptr;
    QAction* NNew = nullptr;
    QAction* NDraw = nullptr;
    QAction* NResign = nullptr;
    QMenu* NSentence = nullptr;
    QAction* NSenWin = nullptr;
    QAction* NSenDraw = nullptr;
    QAction* NSenBlack = nullptr;
    QAction* NProceed = nullptr;
    QAction* NAdjourn = nullptr;
    QMenu* NPriority = nullptr;
    QAction* NPrLow = nullptr;
    QAction* NPrNorm = nullptr;
    QAction* NPrHigh = nullptr;
    QAction* NExit = nullptr;
    QAction* NRotate = nullptr;
    QAction* NRecord = nullptr;
    QAction* NEval = nullptr;
    QAction* NGames = nullptr; // "&Партии": the archive's games
    QMenu* NCheckPaste = nullptr;
    QAction* NPosition = nullptr;
    QAction* NAnalyze = nullptr;
    QAction* NCopy = nullptr;
    QAction* NPaste = nullptr;
    QAction* NAnalysisPanel = nullptr; // "&Анализ позиции": only while no game runs
    TScoreBar* ScoreBar = nullptr;     // beside the board while the analysis panel is open
    QAction* NSetting = nullptr;
    QAction* NSound = nullptr;
    QAction* NHelp = nullptr;
    QAction* NAbout = nullptr;

    // --- State ----------------------------------------------------------------------------
    int MinutesPerGame = 90;
    double WhiteTime = 0; // fractions of a day
    double BlackTime = 0;
    QString WorkingDir;
    QString SoundPath;

    bool GameRunning() const;
    // The clock text of a time given as a fraction of a day: "1:30:00".
    static QString ClockText(double dayFraction);

    // --- Operations -----------------------------------------------------------------------
    void ShowPlayers();
    void ApplyEngineParameters(const PlayerRecord& player);
    void ShowMoveScores();
    void StopGame();
    // One end of a game: records the result once, appends the game to the archive, shows
    // the players, stops the game, shows the message (none when empty) and appends the
    // record line. The archive's comment is comment, else the message, else the line.
    void EndGame(GameResult result, const QString& message, int ms, const QString& line,
                 TTermination termination = TTermination::Normal,
                 const QString& comment = QString());
    void EndGame(const TGameVerdict& verdict);

    // --- Handlers -------------------------------------------------------------------------
    void NSelectClick();
    void NNewClick();
    void Timer1Timer();
    void ChessBrd1LegalMove(TBoardRules* Sender, int oldSq, int newSq);
    void ChessBrd1Promotion(TBoardRules* Sender, int oldSq, int newSq, char& NewPiece);
    void ChessBrd1Mate(TBoardRules* Sender, int oldSq, int newSq);
    void ChessBrd1StaleMate(TBoardRules* Sender, int oldSq, int newSq);
    void ChessBrd1ThreefoldPosition(TBoardRules* Sender);
    void ChessBrd1NoMatingMaterial(TBoardRules* Sender);
    void ChessBrd1MoveLimit(TBoardRules* Sender);
    void ChessBrd1Resign(TBoardRules* Sender);
    void NDrawClick();
    void NResignClick();
    void NSenWinClick(QAction* item);
    void NPriorityClick(QAction* item);
    void NRotateClick();
    void NRecordClick();
    void NEvalClick();
    void NGamesClick();
    void NSettingClick();
    void NHelpClick();
    void NAboutClick();
    void FormActivate();
    void NAdjournClick();
    void NProceedClick();
    // Resumes the game adjourned in path; false when it cannot be resumed (reason: why,
    // when there is more to say than "Ошибка загрузки позиции.") or when the window was
    // closed during the replay. The file goes only once the game runs again.
    bool ResumeGame(const QString& path, QString& reason);
    // Whether the moves of a resumed game are being replayed: nothing may change the game.
    bool Replaying() const { return FReplaying; }
    // The outside program playing that side in the game that runs, if one does.
    const TProgramMover* Program(bool white) const;
    void NCopyClick();
    void NCheckPasteClick();
    void NPasteClick();
    void NPositionClick();
    void NAnalyzeClick();
    // "&Анализ позиции": the panel on the board's position; refused while a game runs.
    void NAnalysisPanelClick();
    // The board shows a position set up, pasted or taken from the replay: an open analysis
    // panel follows it.
    void PositionShown();
    // "Как &PGN" of the move record window: the game so far, with its result once ended.
    void SavePgn();
    // Asks for the PGN file to write; a file dialog unless a test puts something else here.
    std::function<QString()> AskPgnFileName;

    // Asks for the ".adj" file to write or to read; a file dialog unless a test puts
    // something else here. Empty: cancelled.
    std::function<QString()> AskAdjournSaveName;
    std::function<QString()> AskAdjournOpenName;
    // The table windows plug in here: the path of the table of the game in play (empty
    // outside a table), and re-attaching a resumed game's table, which also finds the
    // game's two sides (stored ids and names) among the table and the players.
    std::function<QString()> TablePathForAdjourn;
    std::function<TReopenResult(const QString& path, const TStoredPlayer& whiteSide,
                                const TStoredPlayer& blackSide, PlayerRecord& white,
                                PlayerRecord& black, QString& error)>
        ReopenTable;
    // "&Партии": the archive's windows plug in here.
    std::function<void()> ShowGames;
    // A position from elsewhere (the replay window) put on the board as a paste would put
    // it; refused with a message while a game runs.
    bool TakePosition(const QString& positionText);

    // The set-up dialog plugs in here: it sets up the board's position on "Ok".
    std::function<void(TNewChessBrd& board)> SetUpPosition;

    // The move sound; a test may put something else here.
    std::function<void(const QString& path)> PlayMoveSound;
    // Opening the help; a test may put something else here.
    std::function<void(const QString& dir)> OpenHelpFile;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The first show only: the evaluation window below this one, emptied, and the set-up
    // dialog against the right edge.
    void FormShow();
    void BuildMenu();
    void BuildLayout();
    void FormCreate();
    void SaveSettings();
    void ShowClocks();
    void SetClockCaptions(const QString& upper, const QString& lower);
    void MenuGameStarted();
    void AnalysisPanelShown(bool open);
    // --- Outside programs as players ---------------------------------------------------
    // Hands both sides to whoever plays them: the board's engine thread plays a computer
    // player of the built-in kind, an outside program one of the program kind (started here,
    // so its handshake runs while the game begins), a person the mouse.
    void AssignSides();
    // Whether the side is played by an outside program in the game that runs.
    bool ProgramPlays(bool white) const { return FProgramSide[white ? 0 : 1]; }
    void StartProgram(bool white);
    // The program of the side to move is asked for its move once per turn (from the clock).
    void AskProgram();
    void ProgramMoved(bool white, int from, int to, char promotion);
    void ProgramFailed(bool white, const QString& message, bool illegalMove);
    // What the program that thinks (or has just moved) sees: the evaluation window.
    void ShowProgramSearch(bool white);
    // Ends both programs: "stop", "quit", then the kill. Every end of a game comes here, and
    // an adjournment (keepSides: the game goes on, and a program is started afresh when its
    // side is next to move).
    void QuitPrograms(bool keepSides = false);
    // Starts the game clock; the clocks are charged from now on.
    void StartClocks();
    // The time since the clocks were last charged, as a fraction of a day.
    double TakeElapsed();
    void MenuReplaying();
    QString AdjournFileName(bool save);
    void ShowEvalWindows();
    PlayerRecord& White();
    PlayerRecord& Black();
    // Notes the day and the time control of a game that starts (or resumes) now; seconds
    // 0 or less: the time control is not known.
    void NoteGameStart(int seconds);
    // The game on the board as the archive keeps it, with the players as they are now.
    QString ArchiveText(GameResult result, TTermination termination, const QString& comment);
    void AppendToArchiveFile(const QString& text);

    TWindows W;
    QWidget* FClient = nullptr;       // the window's fixed client area
    QWidget* FPlayersPanel = nullptr; // the players and clocks at the right of the board
    int FBarShift = 0;            // how far the window moved left to make room for the score bar
    bool FAnalysisPlaced = false; // the analysis panel has been placed once
    bool FResultRecorded = false;
    int FPromotingSide = 0;      // 1 or -1 while White or Black picks a promotion piece
    QElapsedTimer FClockElapsed; // since the clocks were last charged
    QString FPgnResult = QStringLiteral("*"); // the result of the game on the board
    bool FSettingsSaved = false;
    bool FReplaying = false;     // the moves of a resumed game are being replayed
    bool FReplayAborted = false; // the window was closed during the replay
    bool FShownOnce = false;     // a restore from the task bar shows the window again
    QDate FGameDate;             // the day the game in play began or was resumed
    int FGameSeconds = 0;        // its time control: seconds per side, 0 when not known
    bool FProgramSide[2] = {};   // white, black: an outside program plays the side
    bool FProgramMoving = false; // a program's answer is being played (its glide included)
    QPointer<TProgramMover> FProgram[2];
};
