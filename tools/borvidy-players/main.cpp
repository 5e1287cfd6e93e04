// borvidy-players [--data DIR] COMMAND: the player file of a data folder (by default the
// current directory) without the windows, through the same player core.
//
//   list                      one player a line: name, rating, wins, draws, losses, kind
//   add-engine NAME --command "CMD ARGS" [--option NAME=VALUE]... [--depth N | --movetime MS]
//                             a chess program (UCI) as a new computer player, rating 1900
//   remove NAME [--password PASSWORD]
//
// Exit status: 0 done, 1 a file could not be read or written, 2 a wrong command, name or
// setting (nothing is changed then).

#include "players/JpgImage.h"
#include "players/PlayerDatabase.h"
#include "players/PlayerRoster.h"
#include "players/ProgramPlayer.h"
#include "players/ShortString.h"
#include "tools/seedplayers/Portrait.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int ExitFile = 1;
constexpr int ExitUsage = 2;

int Fail(const QString& message, int status) {
    std::fprintf(stderr, "borvidy-players: %s\n", message.toUtf8().constData());
    return status;
}

void Print(const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
}

QString Usage() {
    return u"использование: borvidy-players [--data ПАПКА] list | add-engine ИМЯ --command "
           u"\"ПРОГРАММА АРГУМЕНТЫ\" [--option ИМЯ=ЗНАЧЕНИЕ]... [--depth ПОЛУХОДЫ | --movetime "
           u"МС] | remove ИМЯ "
           u"[--password ПАРОЛЬ]"_s;
}

QString Kind(const PlayerRecord& p) {
    if (const auto program = p.IsComputer() ? ProgramSettings(p) : std::nullopt) {
        return u"программа "_s + ProgramCommandLine(*program);
    }
    return p.IsComputer() ? u"компьютер %1"_s.arg(p.Engine.SearchDepth) : u"человек"_s;
}

const PlayerRecord* Find(const TPlayerDatabase& db, const QString& name) {
    for (const PlayerRecord& p : db.PlayerList) {
        if (p.Name == name) {
            return &p;
        }
    }
    return nullptr;
}

// A name the player file can keep as it is: not empty, at most 20 characters, every one of
// them in the file's code page.
std::optional<QString> CheckName(const QString& name) {
    if (name.trimmed().isEmpty()) {
        return u"Имя игрока не может быть пустым."_s;
    }
    if (name.size() > PlayerNameLength) {
        return u"Имя «%1» длиннее %2 символов."_s.arg(name).arg(PlayerNameLength);
    }
    if (FromWindows1251(ToWindows1251(name)) != name) {
        return u"В имени «%1» есть символы, которые нельзя сохранить в файле игроков."_s.arg(name);
    }
    return std::nullopt;
}

int List(TPlayerDatabase& db) {
    for (const PlayerRecord& p : db.PlayerList) {
        Print(QStringList{p.Name, QString::number(p.Rating), QString::number(p.Wins),
                          QString::number(p.Draws), QString::number(p.Losses), Kind(p)}
                  .join(u'\t'));
    }
    return 0;
}

QColor Shade(const QString& name, int lightness) {
    return QColor::fromHsl(int(qHash(name) % 360), 90, lightness);
}

int AddEngine(TPlayerDatabase& db, TDCResourceLib& photos, QStringList args) {
    if (args.isEmpty()) {
        return Fail(Usage(), ExitUsage);
    }
    const QString name = args.takeFirst();
    TProgramSettings settings;
    bool commandGiven = false;
    while (!args.isEmpty()) {
        const QString key = args.takeFirst();
        const bool limit = key == u"--depth"_s || key == u"--movetime"_s;
        if (args.isEmpty() || (key != u"--command"_s && key != u"--option"_s && !limit)) {
            return Fail(Usage(), ExitUsage);
        }
        const QString value = args.takeFirst();
        if (limit) {
            // Its own limit instead of the game's clock: plies, or milliseconds a move.
            bool ok = false;
            const uint value32 = value.toUInt(&ok);
            const uint most = key == u"--depth"_s ? 99u : 3600000u;
            if (!ok || value32 == 0 || value32 > most ||
                settings.Limit != TProgramLimit::GameClock) {
                return Fail(
                    u"Ограничение «%1 %2» задано неверно: нужно одно число от 1 до %3."_s.arg(
                        key, value, QString::number(most)),
                    ExitUsage);
            }
            settings.Limit = key == u"--depth"_s ? TProgramLimit::Depth : TProgramLimit::MoveTime;
            settings.LimitValue = value32;
        } else if (key == u"--command"_s) {
            if (!SetProgramCommandLine(settings, value)) {
                return Fail(u"Командная строка программы пуста."_s, ExitUsage);
            }
            commandGiven = true;
        } else {
            const qsizetype eq = value.indexOf(u'=');
            if (eq <= 0) {
                return Fail(u"Параметр «%1» надо задать в виде ИМЯ=ЗНАЧЕНИЕ."_s.arg(value),
                            ExitUsage);
            }
            settings.Options.emplace_back(value.left(eq).trimmed(), value.mid(eq + 1));
        }
    }
    if (!commandGiven) {
        return Fail(u"Не указана программа (--command)."_s, ExitUsage);
    }
    if (const auto wrong = CheckName(name)) {
        return Fail(*wrong, ExitUsage);
    }
    if (Find(db, name)) {
        return Fail(u"Игрок «%1» уже есть."_s.arg(name), ExitUsage);
    }
    PlayerRecord record = NewPlayer(name, QString(), 0);
    QString error;
    if (!SetProgramSettings(record, settings, error)) {
        return Fail(error, ExitUsage);
    }
    QByteArray jpeg;
    if (!SavePhoto(TPicture::FromBitmap(Portrait({name, -1, Shade(name, 85), Shade(name, 45)})),
                   jpeg)) {
        return Fail(u"Не удалось нарисовать портрет игрока."_s, ExitFile);
    }
    if (!AddPlayerWithPhoto(db, photos, record, jpeg, error)) {
        return Fail(error, ExitFile);
    }
    return 0;
}

int Remove(TPlayerDatabase& db, TDCResourceLib& photos, QStringList args) {
    if (args.size() != 1 && !(args.size() == 3 && args[1] == u"--password"_s)) {
        return Fail(Usage(), ExitUsage);
    }
    const QString name = args[0];
    if (name.size() > PlayerNameLength) {
        return Fail(u"Имя «%1» длиннее %2 символов."_s.arg(name).arg(PlayerNameLength), ExitUsage);
    }
    const PlayerRecord* player = Find(db, name);
    if (!player) {
        return Fail(u"Игрока «%1» нет."_s.arg(name), ExitUsage);
    }
    // The selection window asks a protected player's password before removing him.
    if (!player->Password.isEmpty() && (args.size() != 3 || args[2] != player->Password)) {
        return Fail(u"Игрок «%1» защищен паролем: укажите верный пароль (--password)."_s.arg(name),
                    ExitUsage);
    }
    QString error;
    if (!RemovePlayerWithPhoto(db, photos, player->PlayerId, error)) {
        return Fail(error, ExitFile);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The portraits are painted into an image without text, which needs no display and no
    // window system.
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QDir data = QDir::current();
    if (args.size() >= 2 && args[0] == u"--data"_s) {
        data = QDir(args[1]);
        args = args.mid(2);
        if (!data.exists()) {
            return Fail(u"Папки «%1» нет."_s.arg(data.path()), ExitUsage);
        }
    }
    if (args.isEmpty()) {
        return Fail(Usage(), ExitUsage);
    }
    const QString command = args.takeFirst();

    TPlayerDatabase db(data.filePath(u"Players.rat"_s));
    QString error;
    if (!db.LoadPlayers(error)) {
        return Fail(error, ExitFile);
    }
    TDCResourceLib photos;
    photos.LoadLibrary(data.filePath(u"Players.imi"_s));
    if (command == u"list"_s && args.isEmpty()) {
        return List(db);
    }
    if (command == u"add-engine"_s) {
        return AddEngine(db, photos, args);
    }
    if (command == u"remove"_s) {
        return Remove(db, photos, args);
    }
    return Fail(Usage(), ExitUsage);
}
