/*
 * Reads PGN bytes into game listings and fully checked games, from memory or from a file. The file
 * entry points load the whole file through ReadWholeFile under PgnFileLimit and then hand the
 * bytes to the text functions. ReadPgnGameFromFile instead reads only one listed game's bytes plus
 * the byte before them. Both single-game readers go through ReadListedGame, which rescans with the
 * same ScanPgnGame the listing used and refuses the game unless its offset and length come out
 * identical to the listed header. ReadPgnText keeps one lexer across all games, so each scan
 * starts where the last one ended.
 */
#include "archive/PgnReader.h"

#include "archive/PgnMoves.h"
#include "archive/PgnScanner.h"
#include "board/BoardRules.h"
#include "board/Paste.h"

#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A view over the array's own bytes; it is valid only while text lives unchanged.
std::string_view Bytes(const QByteArray& text) {
    return {text.constData(), size_t(text.size())};
}

QString ChangedMessage(const QString& path) {
    return u"Файл «%1» изменился после того, как был прочитан список его партий."_s.arg(path);
}

QString TooLargeMessage(const QString& path) {
    return u"Файл «%1» слишком велик: файлы партий больше 256 МБ не читаются."_s.arg(path);
}

// The whole file, unless it cannot be opened or is larger than any file of games.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"Не удаётся открыть файл «%1»."_s.arg(path);
        return false;
    }
    if (file.size() > PgnFileLimit) {
        error = TooLargeMessage(path);
        return false;
    }
    // In pieces, up to the limit and one byte more: a device that reports no size (or a file
    // that grows meanwhile) is not read without end.
    bytes.clear();
    // Reserving min(size, limit) + 1 lets a whole file fit in one buffer, with the one extra byte
    // that marks a file over the limit.
    bytes.reserve(qsizetype(std::min(file.size(), PgnFileLimit)) + 1);
    while (bytes.size() <= PgnFileLimit) {
        // Each piece is at most 4 MiB and never takes the total past limit + 1: with exactly 256
        // MiB already read the request is 1 byte, so the loop stops with at most limit + 1 bytes.
        const QByteArray piece =
            file.read(std::min<qint64>(4 << 20, PgnFileLimit + 1 - bytes.size()));
        // An empty piece means end of file or a read error; the two are told apart after the loop.
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > PgnFileLimit) {
        bytes.clear();
        error = TooLargeMessage(path);
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        error = u"Не удаётся прочитать файл «%1»."_s.arg(path);
        return false;
    }
    return true;
}

// Reads the game header names in bytes, lexed from start on. False when what stands there
// is no longer that game (the header is stale or not from these bytes): then the error is
// not the game's and game is left empty.
bool ReadListedGame(std::string_view bytes, size_t start, qint64 base, const TPgnGameHeader& header,
                    TPgnGame& game, TPgnError& error, bool& damaged) {
    // The lexer counts lines from header.Line, so faults carry the file's line numbers even though
    // lexing starts in the middle of the text.
    TPgnLexer lexer(bytes, start, header.Line);
    TScannedGame scanned;
    TPgnGame read;
    TPgnGameReader reader(read);
    if (!ScanPgnGame(lexer, scanned, &reader))
        return false;
    // base turns the offset within bytes into a file offset: for a window read from file offset
    // 999, a game found at 1 becomes 1000.
    scanned.Header.Offset += base;
    if (scanned.Header.Offset != header.Offset || scanned.Header.Length != header.Length)
        return false;
    // ScanPgnGame leaves Number as is; errors must name the listed number.
    scanned.Header.Number = header.Number;
    damaged = !reader.Finish(scanned, error);
    // A damaged game leaves game untouched, and the callers have emptied it beforehand.
    if (!damaged)
        game = std::move(read);
    return true;
}

} // namespace

QString TPgnGameHeader::Tag(QStringView name) const {
    for (const TPgnTag& t : Tags)
        if (t.Name == name)
            return t.Value;
    return {};
}

int TPgnGameHeader::TagNumber(const QString& value) {
    bool ok = false;
    // Surrounding spaces are allowed: " 2450 " gives 2450, while "", "?" or "2450a" give 0.
    const int n = value.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString TPgnError::Message() const {
    return u"Партия %1, строка %2: %3."_s.arg(Game).arg(Line).arg(Problem);
}

std::vector<TPgnGameHeader> ListPgnText(const QByteArray& text, const std::atomic<bool>* stop) {
    std::vector<TPgnGameHeader> games;
    TPgnLexer lexer(Bytes(text));
    TScannedGame scanned;
    // The stop flag is read with relaxed order before each game, so a raised flag ends the listing
    // once the current scan finishes, keeping the games found so far.
    while ((stop == nullptr || !stop->load(std::memory_order_relaxed)) &&
           ScanPgnGame(lexer, scanned)) {
        // Numbers follow scan order from 1: the third header gets 3.
        scanned.Header.Number = int(games.size()) + 1;
        games.push_back(std::move(scanned.Header));
    }
    return games;
}

bool ListPgnFile(const QString& path, std::vector<TPgnGameHeader>& games, QString& error,
                 const std::atomic<bool>* stop) {
    // Cleared first, so a failed read leaves no stale games.
    games.clear();
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    games = ListPgnText(bytes, stop);
    return true;
}

bool ReadPgnGame(const QByteArray& text, const TPgnGameHeader& header, TPgnGame& game,
                 TPgnError& error) {
    game = TPgnGame();
    error = TPgnError();
    // Length is checked against size minus Offset only after Offset ≤ size, so no sum of header
    // values can overflow.
    const bool fits = header.Offset >= 0 && header.Length > 0 && header.Offset <= text.size() &&
                      header.Length <= text.size() - header.Offset;
    bool damaged = false;
    // The view ends at the game's last byte, so the lexer cannot run on into the next game, while
    // the bytes before Offset stay visible to it.
    if (!fits || !ReadListedGame(Bytes(text).substr(0, size_t(header.Offset + header.Length)),
                                 size_t(header.Offset), 0, header, game, error, damaged)) {
        // A header that does not fit or no longer matches the text is reported at the header's own
        // number and line.
        error.Game = header.Number;
        error.Line = header.Line;
        error.Problem = u"партия не найдена на своём месте в файле"_s;
        return false;
    }
    // A damaged game gives false with error filled by the reader.
    return !damaged;
}

bool ReadPgnGameFromFile(const QString& path, const TPgnGameHeader& header, TPgnGame& game,
                         QString& error) {
    game = TPgnGame();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"Не удаётся открыть файл «%1»."_s.arg(path);
        return false;
    }
    // The byte before the game tells whether the game starts a line.
    const qint64 from = header.Offset > 0 ? header.Offset - 1 : 0;
    // For Offset 1000 and Length 500, from is 999 and 501 bytes are read with the game at index 1;
    // for Offset 0 the index is 0. Length is capped at PgnFileLimit so the read stays bounded, and
    // a header beyond the file's current size means the file has changed.
    const bool fits = header.Offset >= 0 && header.Length > 0 && header.Length <= PgnFileLimit &&
                      header.Offset <= file.size() && header.Length <= file.size() - header.Offset;
    if (!fits || !file.seek(from)) {
        error = ChangedMessage(path);
        return false;
    }
    const QByteArray bytes = file.read(header.Offset + header.Length - from);
    TPgnError fault;
    bool damaged = false;
    // A short read is also taken as a changed file.
    if (bytes.size() != header.Offset + header.Length - from ||
        !ReadListedGame(Bytes(bytes), size_t(header.Offset - from), from, header, game, fault,
                        damaged)) {
        error = ChangedMessage(path);
        return false;
    }
    // The message names the game number and line through TPgnError::Message.
    if (damaged)
        error = fault.Message();
    return !damaged;
}

TPgnImport ReadPgnText(const QByteArray& text) {
    TPgnImport result;
    TPgnLexer lexer(Bytes(text));
    TScannedGame scanned;
    // Numbers count every game scanned, damaged ones too, so an error's number is the game's place
    // in the file.
    int number = 0;
    for (;;) {
        TPgnGame game;
        // A fresh game and reader each round carry nothing over from the previous game.
        TPgnGameReader reader(game);
        if (!ScanPgnGame(lexer, scanned, &reader))
            break;
        scanned.Header.Number = ++number;
        TPgnError error;
        if (reader.Finish(scanned, error))
            result.Games.push_back(std::move(game));
        else
            result.Errors.push_back(std::move(error));
    }
    return result;
}

bool ReadPgnFile(const QString& path, TPgnImport& result, QString& error) {
    // Reset first, so a file that cannot be read leaves an empty import.
    result = TPgnImport();
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    result = ReadPgnText(bytes);
    return true;
}

bool SetUpPgnStart(TBoardRules& board, const TPgnGame& game) {
    // An empty FEN means the standard starting position.
    if (game.StartFen.isEmpty()) {
        board.NewGame();
        return true;
    }
    return PastePosition(board, game.StartFen);
}

bool PlayPgnMove(TBoardRules& board, const TPgnMove& move) {
    // Cleared before every move, since the board's repetition list and move count would otherwise
    // stop a long or repeating game.
    FreePgnBoard(board);
    // A move without its own promotion letter sets 'q', so a piece set by an earlier move never
    // carries over.
    board.PromotionPiece = move.Promotion != 0 ? move.Promotion : 'q';
    return board.MakeMove(move.From, move.To);
}
