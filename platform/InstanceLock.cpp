/*
 * Guards a data folder with a lock file whose path comes from the folder's absolute path, fixed at
 * construction. Take first checks whether this object already holds the lock, then tries once
 * without waiting. When another process holds the lock, Take reads that holder's process and host
 * from the file, and RefusalText later puts them into the message the user sees.
 */
#include "platform/InstanceLock.h"

#include <QDir>
#include <QLockFile>

using namespace Qt::StringLiterals;

TInstanceLock::TInstanceLock(const QString& dir)
    : FDir(QDir(dir).absolutePath()),
      FLock(std::make_unique<QLockFile>(QDir(FDir).filePath(LockFileName))) {
    // A running copy holds its lock however long it plays: the lock never goes stale by age,
    // only when the process that wrote it is gone.
    FLock->setStaleLockTime(0);
}

TInstanceLock::~TInstanceLock() = default;

TInstanceLock::TState TInstanceLock::Take() {
    // A second Take by the copy that already holds the lock answers Taken again without retrying.
    if (FLock->isLocked())
        return TState::Taken;
    if (FLock->tryLock(0))
        return TState::Taken;
    // Any failure other than a lock held elsewhere means no lock file can be made, so the caller
    // gets Unavailable instead of a refusal.
    if (FLock->error() != QLockFile::LockFailedError)
        return TState::Unavailable;
    QString app;
    // An unreadable lock file leaves the holder unknown, and pid 0 makes RefusalText leave out the
    // process part.
    if (!FLock->getLockInfo(&FHolderPid, &FHolderHost, &app)) {
        FHolderPid = 0;
        FHolderHost.clear();
    }
    return TState::HeldByOther;
}

bool TInstanceLock::Held() const {
    return FLock->isLocked();
}

QString TInstanceLock::FileName() const {
    return QDir(FDir).filePath(LockFileName);
}

QString TInstanceLock::RefusalText() const {
    QString holder;
    if (FHolderPid > 0) {
        holder = FHolderHost.isEmpty()
                     ? u" (процесс %1)"_s.arg(FHolderPid)
                     : u" (процесс %1 на компьютере «%2»)"_s.arg(FHolderPid).arg(FHolderHost);
    }
    return u"Борвиды уже запущены с этой папкой данных%1:\n%2\n\n"
           "Вторая копия не запускается: две копии затирали бы результаты друг друга "
           "в списке игроков «Players.rat» и в турнирных таблицах. Закройте первую копию "
           "или запустите программу в другой папке.\n\n"
           "Если первая копия точно не работает, удалите файл «%3»."_s.arg(holder, FDir,
                                                                           LockFileName);
}
