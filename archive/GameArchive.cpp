/*
 * Turns a finished game and its archive record into PGN text, then appends that text to the
 * archive file through a QSaveFile. The old bytes are copied in 1 MiB chunks, followed by a
 * separator and the new game, and the file is replaced only at the final commit. ArchivedGamePgn
 * makes the text that AppendToArchive writes.
 */
#include "archive/GameArchive.h"

#include "board/BoardRules.h"
#include "board/Pgn.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// A fixed 1 MiB buffer keeps memory the same however large the archive grows.
constexpr qint64 CopyChunk = 1 << 20;

// Normal, and any value the switch does not list, falls through to "normal".
QString TerminationText(TTermination t) {
    switch (t) {
    case TTermination::TimeForfeit:
        return u"time forfeit"_s;
    case TTermination::Adjudication:
        return u"adjudication"_s;
    case TTermination::Abandoned:
        return u"abandoned"_s;
    case TTermination::RulesInfraction:
        return u"rules infraction"_s;
    case TTermination::Normal:
        break;
    }
    return u"normal"_s;
}

// What goes between the old bytes and the new game so that a blank line parts them.
QByteArray Separator(const QByteArray& oldTail, qint64 oldSize) {
    // For example, an empty file gets nothing, a tail of "\n\n" gets nothing, "x\n" gets one "\n",
    // and "x]" gets "\n\n".
    if (oldSize == 0 || oldTail.endsWith("\n\n"))
        return {};
    return oldTail.endsWith('\n') ? QByteArray("\n") : QByteArray("\n\n");
}

} // namespace

QString ArchiveFileName() {
    return u"Games.pgn"_s;
}

QString ArchiveEvent(const QString& tablePath) {
    const QString name = QFileInfo(tablePath).completeBaseName();
    // A base name that is blank or only whitespace falls back to the default event.
    return name.trimmed().isEmpty() ? u"Борвиды"_s : name;
}

QString ArchivedGamePgn(const TBoardRules& board, const TArchivedGame& game) {
    TPgnTags tags;
    tags.Event = game.Event;
    tags.Site = u"?"_s;
    // An invalid day passes an empty Date.
    tags.Date = game.Date.isValid() ? game.Date.toString(u"yyyy.MM.dd"_s) : QString();
    tags.Round = u"-"_s;
    tags.White = game.White;
    tags.Black = game.Black;
    tags.Result = PgnResult(game.Result);
    TPgnExtras extras;
    // Ratings are written even when 0. A time control of 0 or less is written as "?".
    extras.Tags = {
        {u"WhiteElo"_s, QString::number(game.WhiteElo)},
        {u"BlackElo"_s, QString::number(game.BlackElo)},
        {u"TimeControl"_s, game.TimeControl > 0 ? QString::number(game.TimeControl) : u"?"_s},
        {u"Termination"_s, TerminationText(game.Termination)},
    };
    extras.PlyCount = true;
    extras.FinalComment = game.Comment;
    return GamePgn(board, tags, extras);
}

bool AppendToArchive(const QString& path, const QString& gameText, QString& error) {
    const QFileInfo info(path);
    const bool exists = info.exists();
    // A directory or other non-file at path fails before anything is opened or written.
    if (exists && !info.isFile()) {
        error = u"«%1» — не файл; архив не тронут."_s.arg(path);
        return false;
    }
    QFile old(path);
    // The old file is opened for reading before the QSaveFile, so a read failure returns before
    // any output is begun.
    if (exists && !old.open(QIODevice::ReadOnly)) {
        error = u"не удаётся прочитать архив «%1»; он оставлен как был."_s.arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces path only at commit(). cancelWriting()
    // discards what was written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = u"не удаётся записать файл «%1»."_s.arg(path);
        return false;
    }
    // Every later failure goes through here, so the pending write is cancelled and the old archive
    // stays untouched. The message gets the path through its %1.
    const auto fail = [&](const QString& text) {
        file.cancelWriting();
        error = text.arg(path);
        return false;
    };

    // The old games are copied as they are, byte for byte, whatever they hold.
    QByteArray chunk(CopyChunk, Qt::Uninitialized);
    QByteArray tail;
    qint64 copied = 0;
    if (exists) {
        for (;;) {
            // read() gives -1 on an error and 0 at the end of the file.
            const qint64 n = old.read(chunk.data(), chunk.size());
            if (n < 0)
                return fail(u"не удаётся прочитать архив «%1»; он оставлен как был."_s);
            if (n == 0)
                break;
            if (file.write(chunk.constData(), n) != n)
                return fail(u"не удаётся записать файл «%1»."_s);
            copied += n;
            // The last two bytes are tracked across chunks. For example, after a chunk ending
            // "a\n", a one-byte chunk "\n" gives ("a\n" + "\n").right(2) = "\n\n".
            tail = n >= 2 ? QByteArray(chunk.constData() + n - 2, 2)
                          : (tail + QByteArray(chunk.constData(), n)).right(2);
        }
    }
    // copied, not tail, tells an empty or missing file from one whose tail is blank, so a new
    // archive starts without a leading break.
    const QByteArray added = Separator(tail, copied) + gameText.toUtf8();
    // The explicit flush matters: a short write that stays in the file's buffer until the
    // commit fails only there, and the commit of Qt 6.4 does not report it.
    if (file.write(added) != added.size() || !file.flush() || !file.commit())
        return fail(u"не удаётся записать файл «%1»."_s);
    return true;
}
