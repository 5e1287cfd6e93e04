#pragma once
// The game the append loop keeps adding to the archive: long enough that a write takes a
// while, and ending in a blank line, so that the archive is always whole copies of it.

#include <QString>

inline QString ArchiveGameText() {
    QString text = QStringLiteral("[Event \"Борвиды\"]\n[Result \"1/2-1/2\"]\n\n");
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("{Ход %1} ").arg(i);
    return text + QStringLiteral("1/2-1/2\n\n");
}
