// "&Справка": the shipped HTML help opens in the program's own window on any machine; only
// "Help.chm" goes to the desktop; a missing help is reported, never ignored.

#include "Screenshots.h"
#include "windows/ModalHelper.h"

#include "game/HelpWindow.h"
#include "game/MainChess.h"
#include "platform/Help.h"
#include "platform/Settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets an empty data folder and an owner widget for the help window. HelpOpener is
// swapped for a recorder, so no real viewer starts. FDesktopOpens sets what the recorder reports.
class HelpCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        // Every URL handed to the desktop is kept, and the return value says whether the desktop
        // managed to open it; false plays a machine with no viewer for it.
        HelpOpener = [this](const QUrl& url) {
            FLaunched.push_back(url);
            return FDesktopOpens;
        };
    }
    void TearDown() override {
        // Put back so that later tests reach the real opener. Deleting a null pointer does
        // nothing, so this is fine when no help window was ever made.
        HelpOpener = nullptr;
        delete ProgramHelpWindow(&FOwner);
    }
    // The help the program ships, copied into the data folder as the start script does.
    void CopyShippedHelp() {
        // Only the files at the top of the shipped help folder are copied, not subfolders.
        const QDir from(QStringLiteral(BORVIDY_SOURCE_DIR "/data/help"));
        ASSERT_TRUE(QDir(FDir.path()).mkpath(u"help"_s));
        for (const QString& name : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(name), FDir.filePath(u"help/"_s + name)));
    }
    void TouchChm() {
        // An empty file is enough: the tests need only that "Help.chm" exists.
        QFile chm(FDir.filePath(u"Help.chm"_s));
        ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
    }
    // The text of the message that a help command shows, answered with its button.
    QString MessageOf(const std::function<void()>& command) {
        QString seen;
        // seen is captured by reference, so the message must appear while command() runs. Title
        // and text are joined with "|" so that one string checks both. Any other modal is closed
        // so that command() cannot hang.
        WhenModal([&seen](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen = box->windowTitle() + u"|"_s + box->text();
                box->accept();
            } else {
                modal->close();
            }
        });
        command();
        return seen;
    }
    TFormHelp* Window() { return ProgramHelpWindow(&FOwner); }
    // The local path of the page the browser shows, without any #fragment.
    QString Page() { return Window()->Browser->source().toLocalFile(); }

    QTemporaryDir FDir;
    QWidget FOwner;
    std::vector<QUrl> FLaunched;
    bool FDesktopOpens = true;
};

TEST_F(HelpCommand, ShippedHelpOpensInTheProgramsWindowWithWorkingLinks) {
    CopyShippedHelp();
    ShowProgramHelp(&FOwner, FDir.path());
    EXPECT_TRUE(FLaunched.empty()) << "the HTML help is the program's own to show";
    TFormHelp* help = Window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), u"Справка"_s);
    const QString index = QDir(FDir.path()).absoluteFilePath(u"help/index.html"_s);
    EXPECT_EQ(Page(), index);
    EXPECT_TRUE(help->Browser->toPlainText().contains(u"Главное окно"_s));
    // On the first page there is no history, so Back starts disabled.
    EXPECT_FALSE(help->NBack->isEnabled());
    SaveScreenshot(help, u"help-window"_s);

    // A link of the contents, followed with the keyboard as a reader would (Tab to the first
    // link, Enter), leads to its section of the page.
    help->Browser->setFocus();
    QTest::keyClick(help->Browser, Qt::Key_Tab);
    QTest::keyClick(help->Browser, Qt::Key_Return);
    EXPECT_EQ(help->Browser->source().fragment(), u"window"_s);
    EXPECT_TRUE(help->NBack->isEnabled());

    // Back returns to the top of the page (empty fragment) and enables Forward; Home goes to
    // index.html itself.
    help->NBack->trigger();
    EXPECT_TRUE(help->Browser->source().fragment().isEmpty());
    EXPECT_TRUE(help->NForward->isEnabled());
    help->NForward->trigger();
    EXPECT_EQ(help->Browser->source().fragment(), u"window"_s);
    help->NHome->trigger();
    EXPECT_EQ(help->Browser->source(), QUrl::fromLocalFile(index));

    // Esc closes it; asking again brings the same window back instead of making another.
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    // Escape only hides the window; it is not destroyed, so the same pointer comes back below.
    QTest::keyClick(help->Browser, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    ShowProgramHelp(&FOwner, FDir.path());
    EXPECT_EQ(Window(), help);
    EXPECT_TRUE(help->isVisible());
    // Asking twice still leaves exactly one help window under the owner.
    EXPECT_EQ(FOwner.findChildren<TFormHelp*>().size(), 1);
}

TEST_F(HelpCommand, ChmGoesToTheDesktopWhenItCanOpenIt) {
    CopyShippedHelp();
    TouchChm();
    ShowProgramHelp(&FOwner, FDir.path());
    // One launch, for the .chm, and no help window is made at all.
    ASSERT_EQ(FLaunched.size(), 1u);
    EXPECT_EQ(FLaunched[0].toLocalFile(), QDir(FDir.path()).absoluteFilePath(u"Help.chm"_s));
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(HelpCommand, WithoutAViewerForChmTheShippedHelpOpens) {
    CopyShippedHelp();
    TouchChm();
    FDesktopOpens = false;
    ShowProgramHelp(&FOwner, FDir.path());
    // The failed .chm launch is still recorded once before the HTML help takes over.
    EXPECT_EQ(FLaunched.size(), 1u);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
}

TEST_F(HelpCommand, NoHelpToShowIsSaidInRussian) {
    struct Case {
        const char* name;
        bool chm;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing", false,
         "Справка|Справка не найдена: в папке данных нет файла «help/index.html»."},
        {"chm without viewer", true, "Справка|Не удалось открыть справку «Help.chm»"},
    };
    // FDir is shared across cases. The first case has no help folder, and the second adds only
    // "Help.chm". Both messages must name the data folder in native separators.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.chm)
            TouchChm();
        FDesktopOpens = false;
        const QString seen = MessageOf([&] { ShowProgramHelp(&FOwner, FDir.path()); });
        EXPECT_TRUE(seen.startsWith(QString::fromUtf8(c.expected))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(QDir::toNativeSeparators(QDir(FDir.path()).absolutePath())))
            << seen.toStdString();
        EXPECT_EQ(Window(), nullptr);
    }
}

TEST_F(HelpCommand, AnUnreadablePageIsReportedNotShownEmpty) {
    CopyShippedHelp();
    QFile index(FDir.filePath(u"help/index.html"_s));
    // No permissions at all. A process that can still open the file, such as one run as root,
    // cannot test this, so the test is skipped.
    ASSERT_TRUE(index.setPermissions(QFileDevice::Permissions()));
    if (index.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that ignore file permissions";
    const QString seen = MessageOf([&] { ShowProgramHelp(&FOwner, FDir.path()); });
    EXPECT_TRUE(seen.startsWith(u"Справка|Не удалось прочитать справку"_s)) << seen.toStdString();
    ASSERT_NE(Window(), nullptr); // made, but never shown empty
    EXPECT_FALSE(Window()->isVisible());
}

// The menu item of the main window, on the program's own data folder.
TEST(HelpMenu, SpravkaOpensTheHelpWindowOverTheMainWindow) {
    QTemporaryDir dir;
    // A settings file in the temporary folder, so the main window neither reads nor writes the
    // user's own settings.
    TSettings::UseFile(dir.filePath(u"settings.ini"_s));
    const QDir from(QStringLiteral(BORVIDY_SOURCE_DIR "/data/help"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"help"_s));
    for (const QString& name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), dir.filePath(u"help/"_s + name)));
    {
        // Scoped so that the main window, and its help window with it, is gone before the settings
        // file is reset below.
        TFormChess main(dir.path());
        EXPECT_EQ(main.NHelp->text(), u"&Справка"_s);
        main.NHelp->trigger();
        TFormHelp* help = ProgramHelpWindow(&main);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->Browser->toPlainText().contains(u"Отложенные партии"_s));
    }
    TSettings::UseFile(QString());
}

} // namespace
