// borvidy-match [--data DIR] --table FILE.tbl [--minutes M] [--seconds S] [--at-once K]
// [NAME...]: a tournament table of computer players (the built-in engine or outside
// programs) played through without the windows, in the data folder (by default the current
// directory), through the same cores as the windows: the colour rule of tables, the ends of
// a game, the player file, the table file and the game archive.
//
// Exit status: 0 the table is played, 1 a file could not be read or written, 2 a wrong
// option, name, player or table (nothing is changed then), 130 interrupted (the games that
// were running are not recorded; run again to play what is left).

#include "match/TableMatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

int SignalPipe[2] = {-1, -1};
volatile std::sig_atomic_t Interrupted = 0;

void OnSignal(int) {
    Interrupted = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(SignalPipe[1], &byte, 1);
}

int Fail(const QString& message, int status) {
    std::fprintf(stderr, "borvidy-match: %s\n", message.toUtf8().constData());
    return status;
}

void Print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString Usage() {
    return u"использование: borvidy-match [--data ПАПКА] --table ФАЙЛ.tbl [--minutes М] "
           u"[--seconds С] [--at-once К] [ИМЯ...]"_s;
}

QString Help() {
    return Usage() + u"\n\n"
                     u"Играет турнирную таблицу компьютерных игроков без окон.\n"
                     u"Если файла таблицы нет, он создается из названных игроков (все они —\n"
                     u"компьютерные игроки: встроенная программа или внешняя); если есть, "
                     u"играются\nее несыгранные партии (имена тогда можно не называть).\n\n"
                     u"  --data ПАПКА   папка данных (по умолчанию текущая)\n"
                     u"  --table ФАЙЛ   файл таблицы\n"
                     u"  --minutes М    минут на партию каждой стороне (по умолчанию 5)\n"
                     u"  --seconds С    секунд на партию каждой стороне вместо минут (для "
                     u"проверок\n                 и быстрых таблиц)\n"
                     u"  --at-once К    сколько партий играть одновременно (по умолчанию 1)\n\n"
                     u"Результаты записываются в файл игроков, в таблицу и в архив Games.pgn.\n"
                     u"Ctrl+C останавливает идущие партии, не записывая их; новый запуск "
                     u"доигрывает\nостальное.\n"
                     u"Код выхода: 0 — таблица сыграна, 1 — ошибка файла, 2 — неверные "
                     u"параметры,\nигрок или таблица (ничего не изменено), 130 — прервано.\n"_s;
}

// A whole number from first to last, or nothing.
std::optional<int> Number(const QString& text, int first, int last) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < first || value > last)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    TMatchSettings settings;
    settings.Data = QDir::current();
    bool tableGiven = false;
    std::optional<int> minutes;
    std::optional<int> seconds;
    bool optionsOver = false;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (optionsOver || !arg.startsWith(u"--"_s)) {
            settings.Names.append(arg);
            continue;
        }
        if (arg == u"--"_s) {
            optionsOver = true;
            continue;
        }
        if (arg == u"--help"_s) {
            Print(Help());
            return 0;
        }
        if (args.isEmpty())
            return Fail(Usage(), MatchWrongInput);
        const QString value = args.takeFirst();
        if (arg == u"--data"_s) {
            settings.Data = QDir(value);
            if (!settings.Data.exists())
                return Fail(u"Папки «%1» нет."_s.arg(value), MatchWrongInput);
        } else if (arg == u"--table"_s) {
            settings.TablePath = value;
            tableGiven = true;
        } else if (arg == u"--minutes"_s) {
            if (!(minutes = Number(value, 1, 600)))
                return Fail(u"Время партии задается целым числом минут от 1 до 600."_s,
                            MatchWrongInput);
        } else if (arg == u"--seconds"_s) {
            if (!(seconds = Number(value, 1, 36000)))
                return Fail(u"Время партии задается целым числом секунд от 1 до 36000."_s,
                            MatchWrongInput);
        } else if (arg == u"--at-once"_s) {
            const auto k = Number(value, 1, 64);
            if (!k)
                return Fail(u"Число одновременных партий — целое от 1 до 64."_s, MatchWrongInput);
            settings.AtOnce = *k;
        } else {
            return Fail(Usage(), MatchWrongInput);
        }
    }
    if (!tableGiven || settings.TablePath.isEmpty())
        return Fail(Usage(), MatchWrongInput);
    settings.MsPerSide = seconds ? qint64(*seconds) * 1000 : qint64(minutes.value_or(5)) * 60000;

    TTableMatch match(settings, DefaultMovers(settings.Data));
    QString error;
    if (const int status = match.Prepare(error); status != MatchDone)
        return Fail(error, status);

    // Ctrl+C and a polite kill stop the games through the event loop; a game that ends in
    // the same moment (its program got the Ctrl+C too) is not recorded either.
    if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return Fail(u"Не удалось подготовить остановку по Ctrl+C."_s, MatchFileError);
    QSocketNotifier notifier(SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &match, [&] {
        char buffer[16];
        while (::read(SignalPipe[0], buffer, sizeof buffer) > 0) {
        }
        match.Interrupt();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    match.StopFlag = &Interrupted;

    QObject::connect(&match, &TTableMatch::GameRecorded, &app,
                     [](const QString& line) { Print(line + u'\n'); });
    QObject::connect(&match, &TTableMatch::Problem, &app,
                     [](const QString& message) { Fail(message, MatchFileError); });
    QObject::connect(&match, &TTableMatch::Done, &app, [&](int status) {
        if (status == MatchInterrupted)
            Fail(u"Прервано: идущие партии не записаны; новый запуск доиграет таблицу."_s, status);
        else if (status == MatchDone)
            Print(u"\n"_s + match.CrossTable());
        app.exit(status);
    });
    match.Run();
    return app.exec();
}
