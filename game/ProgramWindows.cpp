/*
 * Builds every window and wires them together through callbacks. The main window is made first and
 * owned by the returned struct; every other window takes it as parent. The table and archive
 * windows are shared objects, and the main window's and selection window's hooks reach them only
 * through weak pointers. The main window gets its own set of windows last, once each exists.
 */
#include "game/ProgramWindows.h"

#include "analysis/ui/AnalysisPanel.h"
#include "archive/ui/ArchiveWindows.h"
#include "board/ChessBrd.h"
#include "engine/Tuning.h"
#include "game/About.h"
#include "game/ChessDialog.h"
#include "game/ChessMessage.h"
#include "game/ChessPromotion.h"
#include "game/Eval.h"
#include "game/RecordList.h"
#include "game/ScoreList.h"
#include "game/SetPosition.h"
#include "game/Setting.h"
#include "platform/Settings.h"
#include "players/NewPlayer.h"
#include "players/Password.h"
#include "players/ProgramPlayer.h"
#include "players/Select.h"
#include "tables/LoadTable.h"
#include "tables/NewTable.h"
#include "tables/TableWindows.h"

using namespace Qt::StringLiterals;

TProgramWindows CreateProgramWindows(const QString& workingDir) {
    TProgramWindows w;
    w.Main = std::make_unique<TFormChess>(workingDir);
    TFormChess* main = w.Main.get();
    w.Tuning = new TFormTuning(main);
    // Tuning comes before NewPlayer and NewPlayer before Select, because each is handed to the
    // next one's constructor.
    w.NewPlayer = new TFormNewPlayer(w.Tuning, main);
    w.Select = new TFormSelect(w.NewPlayer, main);
    if (!workingDir.isEmpty())
        w.Select->FormCreate(workingDir, TSettings().Table().value_or(QString()));
    // The password window is taken from the selection window, not made here.
    w.Password = w.Select->FormPassword;
    w.Dialog = new TFormChessDialog(main);
    w.Message = new TFormChessMessage(main);
    w.ScoreList = new TFormScoreList(main);
    w.Eval = new TFormEval(main);
    w.About = new TFormAbout(main);
    w.Promotion = new TFormChessPromotion(main);
    w.Setting = new TFormSetting(main);
    w.RecordList = new TFormRecordList(main);
    w.Set = new TFormSet(main);
    w.Analysis = new TFormAnalysis(main);
    // The installed programs to analyse with: the data folder's program players.
    TFormSelect* select = w.Select;
    // The list is rebuilt from the selection window's current players on each call, so players
    // added later appear. Only players whose ProgramSettings has a value are listed.
    w.Analysis->ListPrograms = [select] {
        std::vector<TAnalysisProgram> programs;
        for (const PlayerRecord& p : select->PlayerList)
            if (const auto settings = ProgramSettings(p))
                programs.push_back({p.Name, *settings});
        return programs;
    };
    w.Tables = std::make_shared<TTableWindows>();
    w.Tables->Attach(w.Select);

    // The archive of finished games, its replay window and the players' statistics.
    w.Archive = std::make_shared<TArchiveWindows>(main->WorkingDir + u"/Games.pgn"_s, main);
    // Weak pointers keep the main window's and selection window's hooks from holding the archive
    // alive; once it is gone, the hooks do nothing.
    std::weak_ptr<TArchiveWindows> archive = w.Archive;
    main->ShowGames = [archive] {
        if (const auto a = archive.lock())
            a->ShowArchive();
    };
    w.Archive->OnContinue = [main](const QString& text) { return main->TakePosition(text); };
    w.Select->OnStatistics = [archive](const PlayerRecord& player) {
        if (const auto a = archive.lock())
            a->ShowStatistics(player.Name);
    };

    // The set-up dialog: only "Ok" puts its position on the main board.
    TFormSet* set = w.Set;
    main->SetUpPosition = [set](TNewChessBrd& board) {
        // Ok calls done(1) and Отмена done(2), and closing the window rejects it with 0, so only
        // Ok changes the board.
        if (set->exec() == 1)
            set->TakeSetUp(board);
    };
    // An adjourned game keeps its table's path and gets its table back when resumed.
    std::weak_ptr<TTableWindows> tables = w.Tables;
    main->TablePathForAdjourn = [tables] {
        const auto t = tables.lock();
        return t ? t->TablePathForAdjourn() : QString();
    };
    main->ReopenTable = [tables](const QString& path, const TStoredPlayer& whiteSide,
                                 const TStoredPlayer& blackSide, PlayerRecord& white,
                                 PlayerRecord& black, QString& error) {
        const auto t = tables.lock();
        // With the table windows gone, the answer is Missing and white, black and error are left
        // untouched.
        return t ? t->ReopenTableGame(path, whiteSide, blackSide, white, black, error)
                 : TReopenResult::Missing;
    };

    TFormChess::TWindows windows;
    windows.Select = w.Select;
    windows.ScoreList = w.ScoreList;
    windows.RecordList = w.RecordList;
    windows.Eval = w.Eval;
    windows.Promotion = w.Promotion;
    windows.Setting = w.Setting;
    windows.About = w.About;
    windows.Set = w.Set;
    windows.Analysis = w.Analysis;
    // Dialog, Message, Password, Tuning and NewPlayer are not set here.
    main->AttachWindows(windows);
    return w;
}
