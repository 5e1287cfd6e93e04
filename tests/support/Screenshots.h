#pragma once
// Saves pictures of widgets under the build tree so a person can look at them.

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

// BORVIDY_SCREENSHOTS when it is set, else the build tree's screenshots folder; made if
// missing.
inline QString ScreenshotDir() {
    QString dir = qEnvironmentVariable("BORVIDY_SCREENSHOTS");
#ifdef BORVIDY_SCREENSHOT_DIR
    if (dir.isEmpty())
        dir = QStringLiteral(BORVIDY_SCREENSHOT_DIR);
#endif
    if (dir.isEmpty())
        dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Writes <dir>/<name>.png; answers whether it could.
inline bool SaveScreenshot(const QPixmap& pixmap, const QString& name) {
    return pixmap.save(ScreenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline QString SaveScreenshot(QWidget* widget, const QString& name) {
    SaveScreenshot(widget->grab(), name);
    return ScreenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
}
