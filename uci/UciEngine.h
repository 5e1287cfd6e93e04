#pragma once
// A chess program spoken to over UCI. It runs as a child process on the calling thread's event
// loop (no thread of its own, no waiting on it except in the destructor), and every way it can
// fail ends in exactly one Faulted signal with a typed reason and a Russian message.
//
//   Start → (uci … uciok, isready … readyok) → Ready
//   Go    → Info… → BestMove            or Faulted
//   Quit  → "quit", a short wait, then kill → Finished
//
// Writes made before the process has started are kept and sent once it runs.

#include "uci/UciLine.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

enum class TUciFault {
    None,
    CannotStart,   // no such file, not executable
    NoHandshake,   // did not finish uci/uciok and isready/readyok in time
    Crashed,       // the process ended without being asked to
    NoAnswer,      // no bestmove before the caller's deadline
    MalformedMove, // "bestmove" followed by something that is not a move
};

class TUciEngine : public QObject {
    Q_OBJECT
public:
    enum class TState { NotStarted, Starting, Ready, Thinking, Quitting, Failed, Finished };

    explicit TUciEngine(QObject* parent = nullptr);
    // Stops the program if it still runs: "quit", a brief wait, then kill; no process is left.
    ~TUciEngine() override;

    // How long the handshake may take, and how long "quit" is given before the kill.
    int StartTimeoutMs = 10000;
    int QuitTimeoutMs = 1000;

    void Start(const QString& program, const QStringList& arguments = {});
    // "setoption name <name> value <value>"; a button (empty value) is sent without " value".
    void SetOption(const QString& name, const QString& value);
    // "ucinewgame", then "isready"; Ready is emitted again at the readyok.
    void NewGame();
    // Sends the position and the go command; the program must answer bestmove within
    // deadlineMs (0 or less: no deadline, e.g. "go infinite" ended by Stop). A search still
    // running is stopped first and its answer dropped. False, and nothing is sent, before the
    // program is ready, after it has ended, or when either command is empty.
    bool Go(const QString& positionCommand, const QString& goCommand, int deadlineMs);
    // "stop": the program answers its best move so far, reported by BestMove.
    void Stop();
    // Ends the program; Finished follows once its process is gone. After a fault the process is
    // already being stopped and Quit does nothing.
    void Quit();

    TState State() const { return CurrentState; }
    TUciFault Fault() const { return CurrentFault; }
    QString FaultMessage() const { return CurrentFaultMessage; }
    QString Name() const { return IdName; }
    QString Author() const { return IdAuthor; }
    const QList<TUciOption>& Options() const { return ReportedOptions; }
    // The running process's id, or 0.
    qint64 ProcessId() const;

    // The name to show: what the program calls itself, else its file name.
    QString DisplayName() const;
    static QString FaultText(TUciFault fault, const QString& name, const QString& detail = {});

signals:
    void Ready();
    void InfoReceived(const TUciInfo& info);
    // Board squares (1 = a8 .. 64 = h1) and 'q', 'r', 'b', 'n' or 0. Both squares are 0 when the
    // program says it has no move ("0000"): whether that is right is the caller's to judge.
    void BestMove(int from, int to, char promotion);
    void Faulted(TUciFault fault, const QString& message);
    // The process has ended after Quit.
    void Finished();

private:
    void Write(const QString& line);
    void ReadOutput();
    void HandleLine(const QString& line);
    void HandleBestMove(const TUciBestMove& best);
    void OnStarted();
    void OnError(QProcess::ProcessError error);
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void Fail(TUciFault fault, const QString& detail = {});
    void StopProcess();
    void StopTimers();

    QProcess Process;
    QTimer StartTimer;
    QTimer AnswerTimer;
    QTimer QuitTimer;
    QByteArray Pending;   // lines written before the process started
    QByteArray InputTail; // output not yet ended by a line break
    TState CurrentState = TState::NotStarted;
    TUciFault CurrentFault = TUciFault::None;
    QString CurrentFaultMessage;
    QString Program;
    QString IdName;
    QString IdAuthor;
    QList<TUciOption> ReportedOptions;
    bool SeenUciOk = false;
    bool AwaitingReady = false;
    int AnswersToDrop = 0; // bestmoves still owed for searches that were replaced
    bool Searching = false;
};
