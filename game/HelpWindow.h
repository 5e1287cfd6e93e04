#pragma once
// TFormHelp: the program's own help window. It shows the HTML help the program ships in its
// data folder ("help/index.html"), with its links, "Назад", "Вперед" and "Содержание", so
// the help opens on any machine, with or without a desktop viewer.

#include <QMainWindow>

class QAction;
class QTextBrowser;

class TFormHelp : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormHelp(QWidget* parent = nullptr);

    // Shows the help page path and makes it the home page; false, with nothing changed, when
    // it cannot be read.
    bool ShowPage(const QString& path);
    QString HomePage() const { return FHome; }

    QTextBrowser* Browser;
    QAction* NBack;
    QAction* NForward;
    QAction* NHome;

private:
    void Place();

    QString FHome;
    bool FPlaced = false;
};

// "&Справка": "Help.chm" of dir goes to the desktop's viewer when there is one for it;
// otherwise the shipped HTML help opens in the help window that owner keeps (made on first
// use). When there is no help to show, a message says so and where it was looked for.
void ShowProgramHelp(QWidget* owner, const QString& dir);

// The help window of owner, if ShowProgramHelp has made one.
TFormHelp* ProgramHelpWindow(const QWidget* owner);
