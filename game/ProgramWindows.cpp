#include "game/ProgramWindows.h"

#include "engine/Tuning.h"
#include "game/About.h"
#include "game/ChessDialog.h"
#include "game/ChessMessage.h"
#include "game/ChessPromotion.h"
#include "game/Eval.h"
#include "game/RecordList.h"
#include "game/ScoreList.h"
#include "game/Setting.h"
#include "platform/Settings.h"
#include "players/NewPlayer.h"
#include "players/Password.h"
#include "players/Select.h"

TProgramWindows CreateProgramWindows(const QString& workingDir) {
    TProgramWindows w;
    w.Main = std::make_unique<TFormChess>(workingDir);
    TFormChess* main = w.Main.get();
    w.Tuning = new TFormTuning(main);
    w.NewPlayer = new TFormNewPlayer(w.Tuning, main);
    w.Select = new TFormSelect(w.NewPlayer, main);
    if (!workingDir.isEmpty())
        w.Select->FormCreate(workingDir, TSettings().Table().value_or(QString()));
    w.Password = w.Select->FormPassword;
    w.Dialog = new TFormChessDialog(main);
    w.Message = new TFormChessMessage(main);
    w.ScoreList = new TFormScoreList(main);
    w.Eval = new TFormEval(main);
    w.About = new TFormAbout(main);
    w.Promotion = new TFormChessPromotion(main);
    w.Setting = new TFormSetting(main);
    w.RecordList = new TFormRecordList(main);

    TFormChess::TWindows windows;
    windows.Select = w.Select;
    windows.ScoreList = w.ScoreList;
    windows.RecordList = w.RecordList;
    windows.Eval = w.Eval;
    windows.Promotion = w.Promotion;
    windows.Setting = w.Setting;
    windows.About = w.About;
    main->AttachWindows(windows);
    return w;
}
