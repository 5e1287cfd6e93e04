// Борвиды: the program's main block. The splash stays up while every window is made once
// (the main window first, which loads the opening book); then the message loop runs until
// the main window closes.

#include "game/Intro.h"
#include "game/ProgramSetup.h"
#include "game/ProgramWindows.h"
#include "platform/InstanceLock.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    // Without a display there is nothing to show: say so in one line.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "Борвиды: нет графического дисплея (переменная DISPLAY не задана); "
                             "запустите программу в графическом сеансе.\n");
        return 1;
    }
    QApplication app(argc, argv);
    SetUpApplication();

    // One copy per data folder: a second one would overwrite the first one's results. The
    // lock is held until every window, and with them the files they write, is gone.
    TInstanceLock lock(QDir::currentPath());
    if (lock.Take() == TInstanceLock::TState::HeldByOther) {
        QMessageBox box(QMessageBox::Warning, u"Борвиды"_s, lock.RefusalText(), QMessageBox::Ok);
        box.exec();
        return 2;
    }

    auto* intro = new TFormIntro;
    intro->ShowAndPaint();
    TProgramWindows windows = CreateProgramWindows();
    delete intro;

    windows.Main->show();
    return QApplication::exec();
}
