/*
 * Finds a help file by joining its name to the folder and keeping the absolute path only when that
 * names an existing regular file. OpenChmHelp passes the path, as a local URL, to HelpOpener when
 * one is set and otherwise to the desktop.
 */
#include "platform/Help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

QString FileIn(const QString& dir, const QString& name) {
    const QFileInfo file(QDir(dir).filePath(name));
    // A directory or a missing entry gives an empty path, which callers read as no help file.
    return file.isFile() ? file.absoluteFilePath() : QString();
}

} // namespace

QString ChmHelpPath(const QString& dir) {
    return FileIn(dir, QStringLiteral("Help.chm"));
}

QString HtmlHelpPath(const QString& dir) {
    return FileIn(dir, QStringLiteral("help/index.html"));
}

bool OpenChmHelp(const QString& dir) {
    const QString path = ChmHelpPath(dir);
    if (path.isEmpty()) {
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    return HelpOpener ? HelpOpener(url) : QDesktopServices::openUrl(url);
}
