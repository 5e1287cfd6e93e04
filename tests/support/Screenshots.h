#pragma once
// Saves a picture of a widget under the build tree so a person can look at it.

#include <QDir>
#include <QString>
#include <QWidget>

inline QString SaveScreenshot(QWidget* widget, const QString& name) {
    QString dir = qEnvironmentVariable("BORVIDY_SCREENSHOTS");
    if (dir.isEmpty())
        dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}
