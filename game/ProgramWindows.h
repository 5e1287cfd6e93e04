#pragma once
// Every window of the program, made once in a fixed order with the main window first.

#include "game/MainChess.h"

#include <memory>

class TFormTuning;
class TFormNewPlayer;
class TFormPassword;
class TFormChessDialog;
class TFormChessMessage;
class TFormSet;
class TTableWindows;
class TArchiveWindows;

struct TProgramWindows {
    std::unique_ptr<TFormChess> Main;
    // The others are children of the main window and go with it.
    TFormSelect* Select = nullptr;
    TFormPassword* Password = nullptr;
    TFormNewPlayer* NewPlayer = nullptr;
    TFormChessDialog* Dialog = nullptr;
    TFormTuning* Tuning = nullptr;
    TFormChessMessage* Message = nullptr;
    TFormScoreList* ScoreList = nullptr;
    TFormEval* Eval = nullptr;
    TFormAbout* About = nullptr;
    TFormChessPromotion* Promotion = nullptr;
    TFormSetting* Setting = nullptr;
    TFormRecordList* RecordList = nullptr;
    TFormSet* Set = nullptr;
    TFormAnalysis* Analysis = nullptr; // "Анализ позиции" of the main board
    // The table windows and the table in play, attached to the selection window.
    std::shared_ptr<TTableWindows> Tables;
    // The archive's windows: "Партии", the replay of a game and a player's statistics.
    std::shared_ptr<TArchiveWindows> Archive;
};

// workingDir holds the data files; empty means the current directory.
TProgramWindows CreateProgramWindows(const QString& workingDir = QString());
