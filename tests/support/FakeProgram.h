#pragma once
// Small /bin/sh chess programs for tests that need an outside program to misbehave on
// purpose, and the checks that no process of theirs is left behind.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <functional>

namespace FakeProgram {

// Runs the event loop until the condition holds; the limit only keeps a broken test from
// hanging and is far above what any case needs.
inline bool WaitFor(const std::function<bool()>& done, int limitMs = 60000) {
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

inline bool ProcessGone(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

// What a scripted program does on each command it reads; "$n" counts the go commands.
struct TScript {
    QString Uci = QStringLiteral("echo 'id name Fake'; echo 'id author Tests'; echo uciok");
    QString Ready = QStringLiteral("echo readyok");
    QString Go = QStringLiteral("echo 'bestmove e7e5'");
    QString Stop = QStringLiteral(":");
    QString Quit = QStringLiteral("exit 0");
    QString Before; // run once at start
};

// Writes the program as dir/name: it writes its process id to <path>.pid and appends every
// line it reads to <path>.log. Returns its path.
inline QString Write(const QDir& dir, const QString& name, const TScript& s) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const QString text =
        QStringLiteral("#!/bin/sh\necho $$ > '%1.pid'\n%2\nn=0\n"
                       "while read -r line; do\n  echo \"$line\" >> '%1.log'\n"
                       "  case \"$line\" in\n    uci) %3 ;;\n    isready) %4 ;;\n"
                       "    go*) n=$((n+1)); %5 ;;\n    stop) %6 ;;\n    quit) %7 ;;\n"
                       "  esac\ndone\n")
            .arg(path, s.Before, s.Uci, s.Ready, s.Go, s.Stop, s.Quit);
    file.write(text.toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// The process id the program wrote, once it has (0 when it never started).
inline qint64 Pid(const QString& path, int limitMs = 10000) {
    qint64 pid = 0;
    WaitFor(
        [&] {
            QFile f(path + QStringLiteral(".pid"));
            if (!f.open(QIODevice::ReadOnly))
                return false;
            pid = f.readAll().trimmed().toLongLong();
            return pid > 0;
        },
        limitMs);
    return pid;
}

// The lines the program has read so far.
inline QStringList Input(const QString& path) {
    QFile f(path + QStringLiteral(".log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace FakeProgram
