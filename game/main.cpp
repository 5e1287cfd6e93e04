// Борвиды: the program's main block. The splash stays up while every window is made once
// (the main window first, which loads the opening book); then the message loop runs until
// the main window closes.

#include "engine/Tuning.h"
#include "game/About.h"
#include "game/ChessDialog.h"
#include "game/ChessMessage.h"
#include "game/ChessPromotion.h"
#include "game/Eval.h"
#include "game/Intro.h"
#include "game/MainChess.h"
#include "game/RecordList.h"
#include "game/ScoreList.h"
#include "game/Setting.h"
#include "players/NewPlayer.h"
#include "players/Password.h"
#include "players/Select.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    // Without a display there is nothing to show: say so in one line.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "Борвиды: нет графического дисплея (переменная DISPLAY не задана); "
                             "запустите программу в графическом сеансе.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Borvidy"_s);
    QApplication::setOrganizationName(u"Mornaval Company"_s);
    QGuiApplication::setApplicationDisplayName(u"Борвиды"_s);

    auto* intro = new TFormIntro;
    intro->ShowAndPaint();

    TFormChess main;
    auto* tuning = new TFormTuning(&main);
    auto* newPlayer = new TFormNewPlayer(tuning, &main);
    auto* select = new TFormSelect(newPlayer, &main);
    auto* password = new TFormPassword(&main);
    Q_UNUSED(password);
    auto* dialog = new TFormChessDialog(&main);
    auto* message = new TFormChessMessage(&main);
    auto* scoreList = new TFormScoreList(&main);
    auto* eval = new TFormEval(&main);
    auto* about = new TFormAbout(&main);
    auto* promotion = new TFormChessPromotion(&main);
    auto* setting = new TFormSetting(&main);
    auto* recordList = new TFormRecordList(&main);
    Q_UNUSED(dialog);
    Q_UNUSED(message);

    TFormChess::TWindows windows;
    windows.Select = select;
    windows.ScoreList = scoreList;
    windows.RecordList = recordList;
    windows.Eval = eval;
    windows.Promotion = promotion;
    windows.Setting = setting;
    windows.About = about;
    main.AttachWindows(windows);

    delete intro;
    main.show();
    return QApplication::exec();
}
