#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A process that has already ended: its number names no running program.
qint64 DeadPid() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// What a copy that crashed leaves behind: a lock file that names a process now gone. It is
// written the way a live lock is, only with the dead process's number on its first line.
void LeaveCrashedLock(const QString& dir) {
    QTemporaryDir scratch;
    QByteArray text;
    {
        TInstanceLock live(scratch.path());
        ASSERT_EQ(live.Take(), TInstanceLock::TState::Taken);
        text = ReadAll(live.FileName());
    }
    ASSERT_FALSE(text.isEmpty());
    const qsizetype endOfPid = text.indexOf('\n');
    ASSERT_GT(endOfPid, 0);
    text.replace(0, endOfPid, QByteArray::number(DeadPid()));
    QFile file(QDir(dir).filePath(TInstanceLock::LockFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(InstanceLock, SecondCopyOnTheSameFolderIsRefusedAndToldWhy) {
    QTemporaryDir dir;
    TInstanceLock first(dir.path());
    ASSERT_EQ(first.Take(), TInstanceLock::TState::Taken);
    EXPECT_TRUE(first.Held());
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(u"Borvidy.lock"_s)));

    TInstanceLock second(dir.path());
    EXPECT_EQ(second.Take(), TInstanceLock::TState::HeldByOther);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.HolderPid(), qint64(getpid()));
    const QString text = second.RefusalText();
    EXPECT_TRUE(text.startsWith(u"Борвиды уже запущены с этой папкой данных"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QDir(dir.path()).absolutePath())) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::number(getpid()))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Players.rat"_s));

    // Refusing the second copy leaves the first copy's lock alone.
    EXPECT_TRUE(first.Held());
    EXPECT_TRUE(QFile::exists(first.FileName()));
}

TEST(InstanceLock, IsReleasedWhenTheCopyEnds) {
    QTemporaryDir dir;
    {
        TInstanceLock first(dir.path());
        ASSERT_EQ(first.Take(), TInstanceLock::TState::Taken);
    }
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(TInstanceLock::LockFileName)));
    TInstanceLock next(dir.path());
    EXPECT_EQ(next.Take(), TInstanceLock::TState::Taken);
}

TEST(InstanceLock, LockOfACrashedCopyIsTakenOver) {
    QTemporaryDir dir;
    LeaveCrashedLock(dir.path());
    ASSERT_TRUE(QFile::exists(QDir(dir.path()).filePath(TInstanceLock::LockFileName)));

    TInstanceLock next(dir.path());
    EXPECT_EQ(next.Take(), TInstanceLock::TState::Taken);
    EXPECT_TRUE(next.Held());
    // The file now names this copy.
    EXPECT_TRUE(ReadAll(next.FileName()).startsWith(QByteArray::number(getpid()) + '\n'));
}

TEST(InstanceLock, AnOldLockOfARunningCopyStaysHeld) {
    QTemporaryDir dir;
    TInstanceLock first(dir.path());
    ASSERT_EQ(first.Take(), TInstanceLock::TState::Taken);
    // A copy that has been running for days: its lock file is old but still its own.
    QFile file(first.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-3),
                                 QFileDevice::FileModificationTime));
    file.close();
    TInstanceLock second(dir.path());
    EXPECT_EQ(second.Take(), TInstanceLock::TState::HeldByOther);
}

TEST(InstanceLock, AnotherFolderIsFree) {
    QTemporaryDir one;
    QTemporaryDir other;
    TInstanceLock first(one.path());
    ASSERT_EQ(first.Take(), TInstanceLock::TState::Taken);
    TInstanceLock second(other.path());
    EXPECT_EQ(second.Take(), TInstanceLock::TState::Taken);
    // The same folder reached by another spelling of its path is the same folder.
    TInstanceLock third(one.path() + u"/./"_s);
    EXPECT_EQ(third.Take(), TInstanceLock::TState::HeldByOther);
}

TEST(InstanceLock, AFolderWhereNoLockCanBeMadeIsNotAnotherCopy) {
    QTemporaryDir dir;
    TInstanceLock missing(QDir(dir.path()).filePath(u"gone"_s));
    EXPECT_EQ(missing.Take(), TInstanceLock::TState::Unavailable);
    EXPECT_FALSE(missing.Held());

    const QString readOnly = QDir(dir.path()).filePath(u"ro"_s);
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (QFile(QDir(readOnly).filePath(u"probe"_s)).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    TInstanceLock lock(readOnly);
    EXPECT_EQ(lock.Take(), TInstanceLock::TState::Unavailable);
    EXPECT_FALSE(lock.Held());
    QFile::setPermissions(readOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
