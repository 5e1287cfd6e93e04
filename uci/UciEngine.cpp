/*
 * Drives one UCI program through a QProcess without blocking. Commands go out through Write, which
 * queues them until the process runs. Output comes in through ReadOutput, which splits it into
 * lines for HandleLine. Three single-shot timers bound the readyok waits, the bestmove wait and
 * the grace period after "quit". Every failure goes through Fail, which sets Failed once, stops
 * the process and emits Faulted. OnFinished turns an unasked-for exit into a crash and a requested
 * one into Finished.
 */
#include "uci/UciEngine.h"

#include "uci/UciMove.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {
// Output that never ends its line is garbage; past this much it is dropped, not kept.
constexpr qsizetype LongestLine = 1 << 20;
// How long a program is given to answer "stop" when the search had no deadline of its own.
constexpr int StopAnswerMs = 5000;
} // namespace

TUciEngine::TUciEngine(QObject* parent) : QObject(parent) {
    StartTimer.setSingleShot(true);
    AnswerTimer.setSingleShot(true);
    QuitTimer.setSingleShot(true);
    // Whatever the program writes to its error stream must not fill a pipe and stall it.
    Process.setStandardErrorFile(QProcess::nullDevice());
    connect(&Process, &QProcess::started, this, &TUciEngine::OnStarted);
    connect(&Process, &QProcess::errorOccurred, this, &TUciEngine::OnError);
    connect(&Process, &QProcess::finished, this, &TUciEngine::OnFinished);
    connect(&Process, &QProcess::readyReadStandardOutput, this, &TUciEngine::ReadOutput);
    connect(&StartTimer, &QTimer::timeout, this, [this] { Fail(TUciFault::NoHandshake); });
    connect(&AnswerTimer, &QTimer::timeout, this, [this] { Fail(TUciFault::NoAnswer); });
    connect(&QuitTimer, &QTimer::timeout, this, [this] { Process.kill(); });
}

TUciEngine::~TUciEngine() {
    // Disconnecting first means the kill and exit below cannot run OnFinished or OnError on an
    // object that is being destroyed.
    Process.disconnect(this);
    if (Process.state() == QProcess::NotRunning)
        return;
    // The only place that waits: the object is going away and must not leave a process behind.
    if (Process.state() == QProcess::Running) {
        Process.write(Searching ? "stop\nquit\n" : "quit\n");
        Process.waitForBytesWritten(100);
        // The wait is capped at 500 ms whatever QuitTimeoutMs says. A process that is still
        // starting, or that ignores "quit", is killed instead.
        if (Process.waitForFinished(std::min(QuitTimeoutMs, 500)))
            return;
    }
    Process.kill();
    Process.waitForFinished(3000);
}

void TUciEngine::Start(const QString& program, const QStringList& arguments) {
    if (CurrentState != TState::NotStarted)
        return;
    Program = program;
    // The state is set before "uci" is written because the process is not running yet. Write
    // queues the line in Pending only in the Starting state, and OnStarted sends it. The timer
    // starts before the launch, so launch time counts against StartTimeoutMs.
    CurrentState = TState::Starting;
    Write(u"uci"_s);
    StartTimer.start(StartTimeoutMs);
    Process.start(program, arguments, QIODevice::ReadWrite);
}

void TUciEngine::SetOption(const QString& name, const QString& value) {
    if (CurrentState != TState::Starting && CurrentState != TState::Ready)
        return;
    Write(value.isEmpty() ? u"setoption name "_s + name
                          : u"setoption name "_s + name + u" value "_s + value);
}

void TUciEngine::NewGame() {
    if (CurrentState != TState::Ready)
        return;
    Write(u"ucinewgame"_s);
    Write(u"isready"_s);
    // Only an awaited readyok is acted on, so this flag makes the next readyok emit Ready again.
    // The state stays Ready.
    AwaitingReady = true;
    // A program that never says it is ready for the new game is as good as one that never
    // finished its handshake: nothing may wait for it for ever.
    StartTimer.start(StartTimeoutMs);
}

bool TUciEngine::Go(const QString& positionCommand, const QString& goCommand, int deadlineMs) {
    if (CurrentState != TState::Ready && CurrentState != TState::Thinking)
        return false;
    if (positionCommand.trimmed().isEmpty() || goCommand.trimmed().isEmpty())
        return false;
    // The program will still answer the replaced search with a bestmove. Counting it here lets
    // HandleBestMove drop it, and two quick replacements owe two answers.
    if (Searching) {
        Write(u"stop"_s);
        ++AnswersToDrop;
    }
    Write(positionCommand);
    Write(goCommand);
    Searching = true;
    CurrentState = TState::Thinking;
    // The deadline restarts for each Go. Without a deadline, the previous one is cancelled so that
    // it cannot fault the new search.
    if (deadlineMs > 0)
        AnswerTimer.start(deadlineMs);
    else
        AnswerTimer.stop();
    return true;
}

void TUciEngine::Stop() {
    if (!Searching)
        return;
    Write(u"stop"_s);
    // A deadline from Go is kept. Only a search without a deadline gets StopAnswerMs, after which
    // NoAnswer is raised.
    if (!AnswerTimer.isActive())
        AnswerTimer.start(StopAnswerMs);
}

void TUciEngine::Quit() {
    if (CurrentState == TState::Failed || CurrentState == TState::Finished ||
        CurrentState == TState::Quitting)
        return;
    StopTimers();
    if (Process.state() == QProcess::NotRunning) {
        CurrentState = TState::Finished;
        emit Finished();
        return;
    }
    CurrentState = TState::Quitting;
    StopProcess();
}

qint64 TUciEngine::ProcessId() const {
    return Process.processId();
}

QString TUciEngine::DisplayName() const {
    return IdName.isEmpty() ? QFileInfo(Program).fileName() : IdName;
}

QString TUciEngine::FaultText(TUciFault fault, const QString& name, const QString& detail) {
    switch (fault) {
    case TUciFault::None:
        return {};
    case TUciFault::CannotStart:
        return u"Программа «%1» не запускается: %2."_s.arg(name, detail);
    case TUciFault::NoHandshake:
        return u"Программа «%1» не ответила на приветствие UCI вовремя."_s.arg(name);
    case TUciFault::Crashed:
        return u"Программа «%1» неожиданно завершилась (%2)."_s.arg(name, detail);
    case TUciFault::NoAnswer:
        return u"Программа «%1» не ответила ходом вовремя."_s.arg(name);
    case TUciFault::MalformedMove:
        return u"Программа «%1» ответила не ходом: «%2»."_s.arg(name, detail);
    }
    return {};
}

void TUciEngine::Write(const QString& line) {
    // Lines are sent as UTF-8 ending in a single \n. They are queued while the process or the
    // engine is starting and dropped in any other state where the process is not running.
    const QByteArray bytes = line.toUtf8() + '\n';
    if (Process.state() == QProcess::Running)
        Process.write(bytes);
    else if (Process.state() == QProcess::Starting || CurrentState == TState::Starting)
        Pending += bytes;
}

void TUciEngine::OnStarted() {
    if (!Pending.isEmpty()) {
        Process.write(Pending);
        Pending.clear();
    }
}

void TUciEngine::ReadOutput() {
    // Whole lines are handled from offset begin, and the unfinished tail is kept for the next
    // read. Example: "info depth 1\nbestm" handles the info line and keeps "bestm".
    InputTail += Process.readAllStandardOutput();
    qsizetype begin = 0;
    for (;;) {
        // The state is checked before each line because HandleLine can end the engine, for example
        // when a malformed bestmove calls Fail. The rest of that read is then discarded.
        if (CurrentState == TState::Failed || CurrentState == TState::Finished) {
            InputTail.clear();
            return;
        }
        const qsizetype end = InputTail.indexOf('\n', begin);
        if (end < 0)
            break;
        QByteArray line = InputTail.mid(begin, end - begin);
        if (line.endsWith('\r'))
            line.chop(1);
        begin = end + 1;
        HandleLine(QString::fromUtf8(line));
    }
    InputTail.remove(0, begin);
    // Only an unterminated remainder can pass the limit here, so it is discarded whole.
    if (InputTail.size() > LongestLine)
        InputTail.clear();
}

void TUciEngine::HandleLine(const QString& text) {
    const TUciLine line = ParseUciLine(text);
    switch (line.Kind) {
    case TUciLine::TKind::Ignored:
        break;
    case TUciLine::TKind::IdName:
        IdName = line.Text;
        break;
    case TUciLine::TKind::IdAuthor:
        IdAuthor = line.Text;
        break;
    case TUciLine::TKind::Option:
        // Options count only during the handshake. A repeated name replaces the earlier entry,
        // which moves to the end of the list, and removeAt(i--) keeps the index on the element
        // after the one removed.
        if (CurrentState == TState::Starting && !SeenUciOk) {
            for (qsizetype i = 0; i < ReportedOptions.size(); ++i)
                if (ReportedOptions[i].Name == line.Option.Name)
                    ReportedOptions.removeAt(i--);
            ReportedOptions.append(line.Option);
        }
        break;
    case TUciLine::TKind::UciOk:
        if (CurrentState == TState::Starting && !SeenUciOk) {
            SeenUciOk = true;
            AwaitingReady = true;
            Write(u"isready"_s);
        }
        break;
    case TUciLine::TKind::ReadyOk:
        // A readyok nobody asked for does nothing. Ready is emitted after the handshake and after
        // each NewGame, and only the first moves the state out of Starting.
        if (!AwaitingReady)
            break;
        AwaitingReady = false;
        StartTimer.stop();
        if (CurrentState == TState::Starting)
            CurrentState = TState::Ready;
        emit Ready();
        break;
    case TUciLine::TKind::Info:
        // While the bestmove of a replaced search is still owed, info lines cannot be told apart
        // from the new search's, so none are reported.
        if (Searching && AnswersToDrop == 0)
            emit InfoReceived(line.Info);
        break;
    case TUciLine::TKind::BestMove:
        HandleBestMove(line.Best);
        break;
    }
}

void TUciEngine::HandleBestMove(const TUciBestMove& best) {
    if (!Searching)
        return; // unasked for: nothing to answer
    if (AnswersToDrop > 0) {
        --AnswersToDrop;
        return;
    }
    // The state returns to Ready before any signal, so a BestMove handler can call Go at once. For
    // a malformed answer, Fail then replaces Ready with Failed.
    Searching = false;
    AnswerTimer.stop();
    CurrentState = TState::Ready;
    if (!best.WellFormed) {
        Fail(TUciFault::MalformedMove, best.Move.left(40));
        return;
    }
    if (best.NoMove) {
        emit BestMove(0, 0, 0);
        return;
    }
    const auto move = UciMoveFromText(best.Move);
    emit BestMove(move->From, move->To, move->Promotion);
}

void TUciEngine::OnError(QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart)
        return; // a crash also ends in finished(), handled there
    const QFileInfo file(Program);
    QString why = u"не удалось запустить файл"_s;
    // The reason is judged from the file as given: an absolute path that is missing, an existing
    // file that cannot be executed, a bare name with no such file, and otherwise the general text.
    // Example: "stockfish" absent from the working folder gives "программа не найдена".
    if (file.isAbsolute() && !file.exists())
        why = u"файл не найден"_s;
    else if (file.exists() && !file.isExecutable())
        why = u"файл нельзя выполнить"_s;
    else if (!file.isAbsolute() && !file.exists())
        why = u"программа не найдена"_s;
    Fail(TUciFault::CannotStart, why);
}

void TUciEngine::OnFinished(int exitCode, QProcess::ExitStatus status) {
    ReadOutput(); // a last answer written just before the end still counts
    StopTimers();
    InputTail.clear();
    // After Quit this is the expected end. After a fault, Fail has already reported it. Any other
    // end is a crash, with the exit code or the crash status as detail.
    if (CurrentState == TState::Quitting) {
        CurrentState = TState::Finished;
        emit Finished();
        return;
    }
    if (CurrentState == TState::Failed || CurrentState == TState::Finished)
        return;
    Fail(TUciFault::Crashed,
         status == QProcess::CrashExit ? u"аварийно"_s : u"код выхода %1"_s.arg(exitCode));
}

void TUciEngine::Fail(TUciFault fault, const QString& detail) {
    // Only the first failure counts, so a later timeout or exit cannot emit a second Faulted. The
    // fault and message are stored before the signal so that handlers can read them.
    if (CurrentState == TState::Failed || CurrentState == TState::Finished)
        return;
    CurrentState = TState::Failed;
    CurrentFault = fault;
    CurrentFaultMessage = FaultText(fault, DisplayName(), detail);
    Searching = false;
    StopTimers();
    StopProcess();
    emit Faulted(fault, CurrentFaultMessage);
}

void TUciEngine::StopProcess() {
    switch (Process.state()) {
    case QProcess::NotRunning:
        return;
    case QProcess::Starting:
        // A process that is still starting is killed at once. A running one gets "quit" and
        // QuitTimeoutMs before QuitTimer kills it, and OnFinished sees the end in both cases.
        Process.kill();
        return;
    case QProcess::Running:
        if (Searching)
            Process.write("stop\n");
        Process.write("quit\n");
        QuitTimer.start(QuitTimeoutMs);
        return;
    }
}

void TUciEngine::StopTimers() {
    StartTimer.stop();
    AnswerTimer.stop();
    QuitTimer.stop();
}
