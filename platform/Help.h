#pragma once
// The help: "Help.chm" in the given folder when there is one (a viewer for it may be
// installed), otherwise the HTML help the program ships, "help/index.html" in that folder.
// It is handed to the desktop's own viewer; if that fails nothing is reported.

#include <QString>
#include <QUrl>
#include <functional>

// The help file to open from the folder dir, or an empty text when it holds neither.
QString HelpFilePath(const QString& dir);

// Opens the help file of dir (by default the working directory); false when there was
// nothing to open or the desktop could not open it.
bool OpenHelp(const QString& dir = QString());

// What opens a URL; the desktop's viewer unless a test puts something else here.
inline std::function<bool(const QUrl&)> HelpOpener;
