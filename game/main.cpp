// Борвиды: the program's main block. The splash stays up while every window is made once
// (the main window first, which loads the opening book); then the message loop runs until
// the main window closes.

#include "game/Intro.h"
#include "game/ProgramWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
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
    QApplication::setApplicationName(u"Borvidy"_s);
    QApplication::setOrganizationName(u"Mornaval Company"_s);
    QGuiApplication::setApplicationDisplayName(u"Борвиды"_s);
    // The standard dialogs and buttons speak Russian too.
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Russian), u"qtbase"_s, u"_"_s,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslation);

    auto* intro = new TFormIntro;
    intro->ShowAndPaint();
    TProgramWindows windows = CreateProgramWindows();
    delete intro;

    windows.Main->show();
    return QApplication::exec();
}
