#pragma once
// A command-line tool of the program run to its end, as a user runs it from a shell.

#include <QProcess>
#include <QString>
#include <QStringList>

struct TRun {
    int Status = -1; // the exit code; -1 when it crashed or did not end in time
    QString Out;
    QString Err;
};

// Runs program with args (in folder, when one is given) and waits up to limitMs for its end.
inline TRun RunTool(const QString& program, const QStringList& args, int limitMs,
                    const QString& folder = QString()) {
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, args);
    TRun run;
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
