// Every window's title is exactly its caption: the window system is given no application
// name to add to it.

#include "engine/Tuning.h"
#include "game/About.h"
#include "game/ChessDialog.h"
#include "game/ChessMessage.h"
#include "game/ChessPromotion.h"
#include "game/Eval.h"
#include "game/HelpWindow.h"
#include "game/ProgramSetup.h"
#include "game/ProgramWindows.h"
#include "game/RecordList.h"
#include "game/ScoreList.h"
#include "game/SetPosition.h"
#include "game/Setting.h"
#include "platform/Settings.h"
#include "players/NewPlayer.h"
#include "players/Password.h"
#include "players/Select.h"
#include "tables/TableWindows.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(WindowTitles, NoApplicationNameIsAddedToTitles) {
    SetUpApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), u"Borvidy"_s);
    EXPECT_EQ(QCoreApplication::organizationName(), u"Mornaval Company"_s);
    // The window system adds the display name to a title only when one was set; unset, it
    // simply follows the application name, which shows here by renaming the application.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(u"Probe"_s);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), u"Probe"_s);
    QCoreApplication::setApplicationName(name);
}

TEST(WindowTitles, EveryWindowHasItsCaption) {
    SetUpApplication();
    QTemporaryDir dir;
    TSettings::UseFile(dir.filePath(u"settings.ini"_s));
    {
        TProgramWindows w = CreateProgramWindows(dir.path());
        TFormHelp help(w.Main.get());
        const std::pair<QWidget*, QString> windows[] = {
            {w.Main.get(), u"Борвиды"_s},
            {w.Select, u"Выбор игроков"_s},
            {w.Password, u"Пароль"_s},
            {w.NewPlayer, u"Загрузка фотографии"_s},
            {w.Dialog, u"Chess Dialog"_s},
            {w.Tuning, u"Настройка алгоритма"_s},
            {w.Message, u"Chess Message"_s},
            {w.ScoreList, u"Оценка ходов"_s},
            {w.Eval, u"Оценка позиции"_s},
            {w.About, u"О программе"_s},
            {w.Promotion, u"Promotion"_s},
            {w.Setting, u"Параметры"_s},
            {w.RecordList, u"Запись ходов"_s},
            {w.Set, u"Установка позиции"_s},
            {w.Tables->FormNewTable(), u"Новая таблица"_s},
            {&help, u"Справка"_s},
        };
        for (const auto& [window, caption] : windows) {
            ASSERT_NE(window, nullptr) << caption.toStdString();
            EXPECT_EQ(window->windowTitle(), caption);
            EXPECT_TRUE(window->isWindow()) << caption.toStdString();
        }
    }
    TSettings::UseFile(QString());
}

} // namespace
