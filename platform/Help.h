#pragma once
// The help files of a data folder: "Help.chm", which only a desktop viewer can show, and the
// HTML help the program ships, "help/index.html", which the program shows itself.

#include <QString>
#include <QUrl>
#include <functional>

// The full path of "Help.chm" in dir, or an empty text when there is no such file.
QString ChmHelpPath(const QString& dir);

// The full path of "help/index.html" in dir, or an empty text when there is no such file.
QString HtmlHelpPath(const QString& dir);

// Hands "Help.chm" of dir to the desktop's viewer; false when there is no such file or the
// desktop could not open it.
bool OpenChmHelp(const QString& dir);

// What opens a URL; the desktop's viewer unless a test puts something else here.
inline std::function<bool(const QUrl&)> HelpOpener;
