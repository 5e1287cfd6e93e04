#include "players/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

TReadStatus ReadWholeFile(const QString& path, qint64 maxSize, QByteArray& data, QString& error) {
    data.clear();
    QFileInfo info(path);
    if (!info.exists()) {
        error = u"Файл «%1» не найден."_s.arg(path);
        return TReadStatus::Missing;
    }
    if (info.isDir()) {
        error = u"«%1» — папка, а не файл."_s.arg(path);
        return TReadStatus::Failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"Не удаётся открыть файл «%1»."_s.arg(path);
        return TReadStatus::Failed;
    }
    const qint64 size = file.size();
    if (size > maxSize) {
        error = u"Файл «%1» слишком велик."_s.arg(path);
        return TReadStatus::Failed;
    }
    // Read at most maxSize + 1 bytes, so a file that grows while it is read is caught too.
    data = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        data.clear();
        error = u"Не удаётся прочитать файл «%1»."_s.arg(path);
        return TReadStatus::Failed;
    }
    if (data.size() > maxSize) {
        data.clear();
        error = u"Файл «%1» слишком велик."_s.arg(path);
        return TReadStatus::Failed;
    }
    return TReadStatus::Ok;
}

bool WriteWholeFile(const QString& path, const QByteArray& data, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = u"Не удаётся создать файл «%1»."_s.arg(path);
        return false;
    }
    // The flush is checked on its own: commit() may report success although the last
    // buffered bytes failed to reach the disk, and would then replace the old file.
    if (file.write(data) != data.size() || !file.flush()) {
        file.cancelWriting();
        error = u"Не удаётся записать файл «%1»."_s.arg(path);
        return false;
    }
    if (!file.commit()) {
        error = u"Не удаётся записать файл «%1»."_s.arg(path);
        return false;
    }
    return true;
}
