#pragma once
// One copy of the program per data folder. Two copies on the same folder would each rewrite
// "Players.rat" and the table in play from their own memory and lose the other's results, so
// the first copy holds a lock file in the folder for as long as it runs. The file names the
// holder's process; a lock left behind by a copy that crashed (its process is gone) is taken
// over by the next start.

#include <QString>
#include <memory>

class QLockFile;

class TInstanceLock {
public:
    enum class TState {
        Taken,       // this copy holds the folder
        HeldByOther, // another running copy holds it
        Unavailable, // no lock file can be made there (a read-only folder): nothing to guard
    };

    // The lock of the data folder dir; nothing is taken until Take.
    explicit TInstanceLock(const QString& dir);
    ~TInstanceLock(); // releases a lock this copy holds
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    TState Take();
    bool Held() const;
    QString FileName() const;

    // After HeldByOther: the running copy's process and host, when the lock file names them.
    qint64 HolderPid() const { return FHolderPid; }
    QString HolderHost() const { return FHolderHost; }
    // Why this copy does not start, in the words the user reads.
    QString RefusalText() const;

    static inline const QString LockFileName = QStringLiteral("Borvidy.lock");

private:
    QString FDir;
    std::unique_ptr<QLockFile> FLock;
    qint64 FHolderPid = 0;
    QString FHolderHost;
};
