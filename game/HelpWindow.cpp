/*
 * Shows the program's help: ShowProgramHelp tries a compiled help file through the platform first,
 * then HTML help in a TFormHelp window, and otherwise warns which file is missing in which data
 * folder. TFormHelp is a main window around a text browser, with Back, Forward and Home actions.
 * Back and Forward are enabled by the browser's history signals, and Home is enabled by the first
 * page shown. Each TFormHelp is kept as a direct child of its owner and found again there, so
 * repeated calls reuse one window. ShowPage loads a new home page and places the window only on
 * its first success.
 */
#include "game/HelpWindow.h"

#include "platform/Help.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The help's own style sheet is written for web browsers; the text browser understands only
// plain colours and borders, so these rules give it the same olive and yellow.
const QString BrowserStyle = u"body { color: #24241a; background: #f4f4e8; }"
                             "h1 { color: #6b6b4f; font-style: italic; }"
                             "h2 { color: #006000; }"
                             "h3 { color: #6b6b4f; }"
                             "a { color: #006000; }"
                             ".menu { background: #ffffff; font-weight: bold; }"
                             ".note { background: #ffff80; }"
                             "code { background: #ececdc; }"
                             "th { background: #a0a080; color: #ffffff; }"
                             "footer { color: #6b6b4f; }"_s;

} // namespace

TFormHelp::TFormHelp(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(u"FormHelp"_s);
    setWindowTitle(u"Справка"_s);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(u"HelpBrowser"_s);
    // Pages and sections of the help open here; a web address goes to the desktop.
    Browser->setOpenExternalLinks(true);
    // A default style sheet applies to documents loaded after it, so it is set before any page
    // arrives.
    Browser->document()->setDefaultStyleSheet(BrowserStyle);
    setCentralWidget(Browser);

    QToolBar* bar = addToolBar(u"Справка"_s);
    bar->setObjectName(u"HelpTools"_s);
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto item = [&](const QString& text, QStyle::StandardPixmap icon, const QString& keys) {
        QAction* a = bar->addAction(style()->standardIcon(icon), text);
        a->setShortcut(QKeySequence(keys));
        // Every action starts disabled. The browser's signals turn Back and Forward on, and
        // ShowPage turns Home on.
        a->setEnabled(false);
        return a;
    };
    NBack = item(u"&Назад"_s, QStyle::SP_ArrowBack, u"Alt+Left"_s);
    NForward = item(u"&Вперед"_s, QStyle::SP_ArrowForward, u"Alt+Right"_s);
    NHome = item(u"&Содержание"_s, QStyle::SP_DirHomeIcon, u"Alt+Home"_s);
    connect(NBack, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(NForward, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(NHome, &QAction::triggered, Browser, &QTextBrowser::home);
    connect(Browser, &QTextBrowser::backwardAvailable, NBack, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, NForward, &QAction::setEnabled);
    // Esc closes the help as it closes a dialog.
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    // The shortcut works only once the action belongs to a widget, here the whole window.
    addAction(close);
    resize(760, 600);
}

bool TFormHelp::ShowPage(const QString& path) {
    QFile page(path);
    // The file is checked before the browser is touched, so a page that cannot be read leaves the
    // current page and history as they were.
    if (!QFileInfo(path).isFile() || !page.open(QIODevice::ReadOnly))
        return false;
    page.close();
    FHome = QFileInfo(path).absoluteFilePath();
    // History is cleared so Back cannot lead into a help tree shown earlier.
    Browser->clearHistory();
    Browser->setSource(QUrl::fromLocalFile(FHome));
    NHome->setEnabled(true);
    // Only the first successful page places the window; afterwards the user's position and size
    // are kept.
    if (!FPlaced) {
        FPlaced = true;
        Place();
    }
    return true;
}

void TFormHelp::Place() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The window is capped at nine tenths of the free screen area. An 800×600 area turns the
    // 760×600 default into 720×540, while a 1366×768 area leaves it unchanged.
    resize(size().boundedTo(area.size() * 9 / 10));
    // The first time it opens, the help stands beside the main window, to its left, so the
    // board stays in sight (narrowed to the room there, within reason); where there is no
    // such room, in the middle of the screen.
    const QWidget* owner = parentWidget();
    if (owner != nullptr && owner->isVisible()) {
        const QRect main = owner->frameGeometry();
        // This is the width the window's borders add to its client width.
        const int frame = frameGeometry().width() - width();
        // This is the free width left of the main window, less an 8-pixel gap and the borders.
        // With main.left 1000, area.left 0 and 16 pixels of borders, room is 976 and the width
        // stays 760.
        const int room = main.left() - 8 - area.left() - frame;
        if (room >= 480) {
            resize(std::min(width(), room), height());
            // The top follows the main window but is kept on screen; max() keeps the range valid
            // when the window is taller than the area.
            const int top =
                std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() - height()));
            // This puts the help's outer right edge 8 pixels left of the main window.
            move(main.left() - 8 - frameGeometry().width(), top);
            return;
        }
    }
    move(area.center() - rect().center());
}

TFormHelp* ProgramHelpWindow(const QWidget* owner) {
    // Only direct children are searched. A null owner gives none, so a new window without a parent
    // is made.
    return owner != nullptr ? owner->findChild<TFormHelp*>(QString(), Qt::FindDirectChildrenOnly)
                            : nullptr;
}

void ShowProgramHelp(QWidget* owner, const QString& dir) {
    // An empty dir means the current directory.
    const QString folder = QDir(dir.isEmpty() ? QDir::currentPath() : dir).absolutePath();
    const bool haveChm = !ChmHelpPath(folder).isEmpty();
    // A compiled help file that exists but cannot be opened falls through to the HTML help.
    if (haveChm && OpenChmHelp(folder))
        return;
    const QString html = HtmlHelpPath(folder);
    if (!html.isEmpty()) {
        TFormHelp* window = ProgramHelpWindow(owner);
        if (window == nullptr)
            window = new TFormHelp(owner);
        // A window that fails to load stays hidden under its owner and is found again by the next
        // call.
        if (window->ShowPage(html)) {
            window->show();
            window->raise();
            window->activateWindow();
            return;
        }
    }
    const QString where = QDir::toNativeSeparators(folder);
    QString text;
    // The three texts tell apart an HTML help that cannot be read, a compiled help with nothing to
    // open it and no HTML help, and no help at all.
    if (!html.isEmpty())
        text = u"Не удалось прочитать справку «help/index.html».\n\nПапка данных:\n%1"_s;
    else if (haveChm)
        text = u"Не удалось открыть справку «Help.chm»: в системе нет программы для нее, "
               "а справки «help/index.html» в папке данных нет.\n\nПапка данных:\n%1"_s;
    else
        text = u"Справка не найдена: в папке данных нет файла «help/index.html».\n\n"
               "Папка данных:\n%1"_s;
    text = text.arg(where);
    QMessageBox box(QMessageBox::Warning, u"Справка"_s, text, QMessageBox::Ok, owner);
    box.exec();
}
