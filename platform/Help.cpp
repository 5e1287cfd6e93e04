#include "platform/Help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

QString HelpFilePath(const QString& dir) {
    const QDir folder(dir);
    for (const QString& name : {QStringLiteral("Help.chm"), QStringLiteral("help/index.html")}) {
        const QFileInfo file(folder.filePath(name));
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return QString();
}

bool OpenHelp(const QString& dir) {
    const QString path = HelpFilePath(dir.isEmpty() ? QDir::currentPath() : dir);
    if (path.isEmpty()) {
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    return HelpOpener ? HelpOpener(url) : QDesktopServices::openUrl(url);
}
