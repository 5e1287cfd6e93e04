// fuzz_corpus_gen: writes the seed corpora of the fuzz targets, a few valid and a few
// damaged files per reader, into <folder>/<target>/ (by default tests/fuzz/corpus). The
// valid files come from the program's own writers; the damaged ones are those files with
// the faults each reader has to survive.
//
//   build/tests/fuzz/replay/fuzz_corpus_gen [folder]

#include "board/BoardRules.h"
#include "board/Paste.h"
#include "board/Pgn.h"
#include "game/AdjournFile.h"
#include "players/FileBytes.h"
#include "players/PlayerFile.h"
#include "players/ProgramPlayer.h"
#include "players/ResourceLib.h"
#include "tables/FixtureTable.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Root folder of the corpus, set by main before any Write; each target gets its own subfolder
// beneath it.
QString Folder;
// Count of files written, printed by main once every group has run.
int Written = 0;

// Builds Folder/target and creates it with mkpath, which also succeeds when it exists. The file is
// opened with Truncate, so a rerun overwrites an older seed of the same name. A failed open or a
// short write prints the file name and ends the program with status 1, so the count is never
// printed for a half-written corpus.
void Write(const char* target, const char* name, const QByteArray& bytes) {
    const QString dir = Folder + u'/' + QLatin1String(target);
    QDir().mkpath(dir);
    QFile file(dir + u'/' + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    ++Written;
}

// Takes the bytes up to the first zero, so texts that must hold zero bytes are built with an
// explicit length instead (see riff_only and raw).
QByteArray Text(const char* text) {
    return QByteArray(text);
}

// --- Player file: the plain records (the target enciphers them) and one real file. -------

QByteArray PlainRecords(const std::vector<PlayerRecord>& records) {
    // One zero-filled slot of PlayerRecordSize bytes per record, each filled at offset i *
    // PlayerRecordSize; an empty list gives an empty array.
    QByteArray bytes(qsizetype(records.size()) * PlayerRecordSize, '\0');
    for (size_t i = 0; i < records.size(); ++i) {
        WritePlayerRecord(records[i], bytes.data() + qsizetype(i) * PlayerRecordSize);
    }
    return bytes;
}

// Builds two plain record sets and one file passed through EncodePlayers. The damaged files are
// all derived from the single-record set `one`.
void PlayerFiles() {
    PlayerRecord person = NewPlayer(QStringLiteral("Иван Петров"), QStringLiteral("тайна"), 1);
    person.Wins = 3;
    person.Draws = 1;
    PlayerRecord computer = NewPlayer(QStringLiteral("Компьютер"), QString(), 2);
    computer.Engine = EngineParameters::DialogDefaults();
    computer.Rating = 2105;
    const QByteArray one = PlainRecords({person});
    const QByteArray two = PlainRecords({person, computer});
    Write("player_file", "one_person", one);
    Write("player_file", "person_and_computer", two);
    // The only file here that goes through EncodePlayers; every other file holds plain records.
    Write("player_file", "enciphered_file", EncodePlayers({computer}));
    Write("player_file", "empty", {});
    // A whole record followed by 100 bytes that make no full record.
    Write("player_file", "tail_after_record", one + QByteArray(100, '\x5A'));
    // Only the first 8000 bytes of the single record survive.
    Write("player_file", "record_cut_short", one.left(8000));
    // Starts from the single record and pushes its length bytes past their limits.
    QByteArray lengths = one;
    lengths[0] = char(255); // name length byte beyond its 20 characters
    lengths[21] = char(200);
    Write("player_file", "length_bytes_too_big", lengths);
}

// --- Photo library. ----------------------------------------------------------------------

void SetInt32(QByteArray& bytes, int offset, int32_t value) {
    // Writes the value with PutInt32 at the given offset; the caller keeps offset + 4 within the
    // array.
    PutInt32(bytes.data() + offset, value);
}

// Writes the library first empty, then with three items. Every damaged file starts again from a
// fresh copy of `three`, so each holds exactly one fault.
void PhotoLibraries() {
    TDCResourceLib lib;
    // Reset first so that the first Image is of a library with no items.
    lib.ResetLibrary();
    Write("resource_lib", "empty_library", lib.Image());
    for (const char* photo : {"\xFF\xD8 photo one \xFF\xD9", "\xFF\xD8 two \xFF\xD9", "3"}) {
        lib.AddItem(QByteArray(photo));
    }
    const QByteArray three = lib.Image(); // count at 12, offsets at 16, 20, 24
    Write("resource_lib", "three_photos", three);

    QByteArray bytes = three;
    // The item count becomes the largest int32 value.
    SetInt32(bytes, 12, std::numeric_limits<int32_t>::max());
    Write("resource_lib", "count_huge", bytes);
    bytes = three;
    // The item count becomes negative.
    SetInt32(bytes, 12, -1);
    Write("resource_lib", "count_negative", bytes);
    bytes = three;
    // The second offset slot points far past the end of the image.
    SetInt32(bytes, 20, 1000000);
    Write("resource_lib", "offset_past_end", bytes);
    bytes = three;
    // The second offset becomes 17, which by the layout noted above lies inside the offset table
    // itself.
    SetInt32(bytes, 20, 17);
    Write("resource_lib", "offsets_backwards", bytes);
    bytes = three;
    // The third offset copies the first, so two items start at the same byte.
    SetInt32(bytes, 24, GetInt32(three.constData() + 16));
    Write("resource_lib", "offsets_overlap", bytes);
    // Keeps the count and the first offset (bytes 16 to 19), but only half of the second offset.
    Write("resource_lib", "table_cut_short", three.left(22));
    bytes = three;
    // Only the first signature byte changes.
    bytes[0] = 'X';
    Write("resource_lib", "wrong_signature", bytes);
}

// --- Table file. -------------------------------------------------------------------------

void TableFiles() {
    TFixtureTable table;
    // Size 0 is set before the first save, so that seed has no participants.
    table.SetFixtureSize(0);
    Write("table_file", "no_participants", table.SaveToBytes());
    table.AddParticipant(1, QStringLiteral("Иван Петров"));
    table.AddParticipant(2, QStringLiteral("Компьютер"));
    table.AddParticipant(3, QStringLiteral("Мария"));
    table.SetResult(1, 2, 1);
    table.SetResult(3, 1, 0);
    const QByteArray three = table.SaveToBytes(); // 136 bytes
    Write("table_file", "three_players", three);

    QByteArray bytes = three;
    // The leading int32 is the one the size variants overwrite; here it becomes -1.
    SetInt32(bytes, 0, -1);
    Write("table_file", "size_negative", bytes);
    bytes = three;
    // 0x40000000 is 1073741824.
    SetInt32(bytes, 0, 0x40000000);
    Write("table_file", "size_huge", bytes);
    Write("table_file", "one_byte_short", three.left(three.size() - 1));
    // Fewer than four bytes remain, so not even the leading int32 can be read.
    Write("table_file", "too_short_for_size", three.left(3));
    bytes = three;
    SetInt32(bytes, 4 + 4 * 1, 7); // result codes the grid does not know
    SetInt32(bytes, 4 + 4 * 3, -9999);
    bytes[4 + 4 * 9 + 8] = char(255); // the first name's length byte
    Write("table_file", "wild_codes_and_name", bytes);
}

// --- Adjourned games. --------------------------------------------------------------------

QByteArray GameMoves(int halfMoves) {
    // A quiet opening, played through the board so that every move is legal.
    static const char* const moves[] = {"e2", "e4", "e7", "e5", "g1", "f3", "b8", "c6", "f1", "c4",
                                        "g8", "f6", "d2", "d3", "f8", "c5", "c2", "c3", "d7", "d6",
                                        "e1", "g1", "e8", "g8", "h2", "h3", "h7", "h6", "b1", "d2",
                                        "a7", "a6", "f1", "e1", "c5", "a7", "d2", "f1"};
    // A fresh board per call, so each call starts from the initial position.
    TBoardRules board;
    // The list holds 19 from/to pairs, so i stops at 18. GameMoves(19) plays all of them, and
    // GameMoves(6) plays the first six, up to g8f6. Castling is given as the king's two-square
    // step, e1g1.
    for (int i = 0; i < halfMoves && 2 * i + 1 < int(std::size(moves)); ++i) {
        board.MakeMove(SquareFromName(moves[2 * i]), SquareFromName(moves[2 * i + 1]));
    }
    QByteArray out;
    // Appends the board's record of the played moves to out.
    board.WriteMoves(out);
    return out;
}

void AdjournedGames() {
    // Clocks are fractions of a day: 5 / 1440 ≈ 0.003472.
    const double fiveMinutes = 5.0 / (24 * 60);
    // 19 half-moves, two bytes each, give 38 move bytes. Added to the 104 header bytes the adjourn
    // tests count, that makes 142.
    const QByteArray tenMoves =
        EncodeAdjourned(1, 2, fiveMinutes, 2 * fiveMinutes, QString(), GameMoves(19));
    Write("adjourn_file", "after_white_10th_move", tenMoves); // 142 bytes
    Write("adjourn_file", "table_game",
          EncodeAdjourned(3, 1, fiveMinutes, fiveMinutes,
                          QStringLiteral("/home/игрок/Турнир весна.tbl"), GameMoves(6)));
    // 0.01 days on each clock and no moves, so only the header is written.
    Write("adjourn_file", "no_moves", EncodeAdjourned(1, 2, 0.01, 0.01, QString(), {}));
    Write("adjourn_file", "header_cut_short", tenMoves.left(AdjournHeaderSize - 1));
    // An odd number of bytes after the header leaves half a move.
    Write("adjourn_file", "odd_trailing_byte", tenMoves + QByteArray(1, '\x05'));
    QByteArray bytes = tenMoves;
    // Moves are from/to byte pairs, so header + 3 is the second move's to-square. The value 65 is
    // one past h1 = 64 in the board's count.
    bytes[AdjournHeaderSize + 3] = char(65);
    Write("adjourn_file", "square_off_board", bytes);
    bytes = tenMoves;
    // Offset 8 holds White's clock and offset 16 Black's, as the adjourn tests read them.
    PutDouble(bytes.data() + 8, std::numeric_limits<double>::quiet_NaN());
    Write("adjourn_file", "clock_not_a_number", bytes);
    bytes = tenMoves;
    PutDouble(bytes.data() + 16, -std::numeric_limits<double>::infinity());
    Write("adjourn_file", "clock_infinite", bytes);
}

// --- Move sound. -------------------------------------------------------------------------

QByteArray U16(int v) {
    // Writes low byte first, the order RIFF sizes use.
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

QByteArray U32(uint32_t v) {
    QByteArray b(4, '\0');
    PutInt32(b.data(), int32_t(v));
    return b;
}

// A chunk is a 4-byte id, the declared size, then the body, plus one pad byte when the body is
// odd. The pad is not counted in the declared size, and the declared size may differ from the body
// to make lying chunks. Example: LIST with "abc" declares 3 and takes 12 bytes in all.
QByteArray Chunk(const char* id, const QByteArray& body, uint32_t declared) {
    QByteArray c = QByteArray(id, 4) + U32(declared) + body;
    if (body.size() % 2 == 1) {
        c.append('\0');
    }
    return c;
}

QByteArray Chunk(const char* id, const QByteArray& body) {
    return Chunk(id, body, uint32_t(body.size()));
}

// The 16-byte format body: tag, channels, rate, byte rate, block align and bits. Block align is
// channels * bits / 8 and byte rate is rate * align. Example: 2 channels of 16 bits at 22050 give
// align 4 and byte rate 88200.
QByteArray Format(int tag, int channels, uint32_t rate, int bits) {
    const int align = channels * (bits / 8);
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * uint32_t(align)) + U16(align) +
           U16(bits);
}

QByteArray Riff(const QByteArray& chunks) {
    // The declared RIFF size is 4 for "WAVE" plus all chunk bytes.
    return QByteArray("RIFF") + U32(uint32_t(4 + chunks.size())) + QByteArray("WAVE") + chunks;
}

// A short click: frames * block bytes of a decaying saw.
QByteArray Samples(int frames, int bytesPerFrame) {
    QByteArray s(frames * bytesPerFrame, '\0');
    for (int i = 0; i < s.size(); ++i) {
        s[i] = char((i * 37) % 251 - 125);
    }
    return s;
}

void WaveFiles() {
    // 101 one-byte frames make an odd data chunk, so a pad byte follows it.
    Write("wave_file", "mono_8bit",
          Riff(Chunk("fmt ", Format(1, 1, 8000, 8)) + Chunk("data", Samples(101, 1))));
    Write("wave_file", "stereo_16bit",
          Riff(Chunk("fmt ", Format(1, 2, 22050, 16)) + Chunk("data", Samples(40, 4))));
    Write("wave_file", "mono_24bit",
          Riff(Chunk("fmt ", Format(1, 1, 44100, 24)) + Chunk("data", Samples(30, 3))));
    // Tag 3 with 32 bits on 2 channels gives align 8, matching 8 bytes per frame.
    Write("wave_file", "stereo_float",
          Riff(Chunk("fmt ", Format(3, 2, 48000, 32)) + Chunk("data", Samples(20, 8))));
    // The extensible form: cbSize 22, valid bits, channel mask, then the sub-format GUID.
    const QByteArray extensible = Format(0xFFFE, 4, 44100, 16) + U16(22) + U16(16) + U32(0x33) +
                                  U16(1) +
                                  QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38"
                                             "\x9B\x71",
                                             14);
    Write("wave_file", "extensible_4_channels",
          Riff(Chunk("fmt ", extensible) + Chunk("data", Samples(16, 8))));
    // The 3-byte LIST body gets a pad byte, which a reader must skip to find the data chunk.
    Write("wave_file", "odd_chunk_before_data",
          Riff(Chunk("fmt ", Format(1, 1, 11025, 16)) + Chunk("LIST", QByteArray("abc")) +
               Chunk("data", Samples(25, 2))));

    const QByteArray fmt16 = Chunk("fmt ", Format(1, 1, 8000, 16));
    // The data chunk declares 0xFFFFFFF0 bytes while only 20 follow.
    Write("wave_file", "data_longer_than_file",
          Riff(fmt16 + Chunk("data", Samples(10, 2), 0xFFFFFFF0u)));
    // The format chunk declares 0xFFFFFFFF bytes and is followed by raw samples with no data chunk
    // header.
    Write("wave_file", "fmt_size_huge",
          Riff(Chunk("fmt ", Format(1, 1, 8000, 16), 0xFFFFFFFFu) + Samples(10, 2)));
    Write("wave_file", "no_data", Riff(fmt16));
    Write("wave_file", "no_format", Riff(Chunk("data", Samples(10, 2))));
    // 12 of the 16 format bytes remain, losing block align and bits.
    Write("wave_file", "format_cut_short",
          Riff(Chunk("fmt ", Format(1, 1, 8000, 16).left(12)) + Chunk("data", Samples(4, 2))));
    QByteArray align = Format(1, 2, 8000, 16);
    // Block align sits at offset 12 of the format body; it becomes 3 where 2 channels of 16 bits
    // give 4.
    align[12] = 3;
    Write("wave_file", "block_align_wrong",
          Riff(Chunk("fmt ", align) + Chunk("data", Samples(8, 4))));
    // With rate 0 the byte rate Format derives is 0 too.
    Write("wave_file", "rate_zero",
          Riff(Chunk("fmt ", Format(1, 1, 0, 16)) + Chunk("data", Samples(8, 2))));
    // An explicit length, since the size field holds zero bytes; nothing follows "WAVE".
    Write("wave_file", "riff_only", QByteArray("RIFF\x04\x00\x00\x00WAVE", 12));
    Write("wave_file", "not_riff", Text("MThd this is no sound"));
}

// --- Opening book. -----------------------------------------------------------------------

void OpeningBooks() {
    // A position line of four fields without move counters. In each book entry a position line is
    // followed by a line of moves, each with a weight in braces.
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
    const std::string s = start;
    Write("opening_book", "two_positions",
          QByteArray::fromStdString(
              s + "\ne2e4{3} d2d4{2} c2c4{1}\n" +
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3\ne7e5{1} c7c5{1}\n"));
    // Weights that are zero, negative, signed, letters, empty, beyond 32 bits and exactly
    // INT32_MAX. The last entry's brace is never closed.
    Write("opening_book", "odd_weights",
          QByteArray::fromStdString(s + "\ne2e4{0} d2d4{-5} c2c4{+2} g1f3{abc} b1c3{}\n" + s +
                                    "\ne2e4{99999999999} d2d4{2147483647} c2c4{1\n"));
    // Line ends of "\r\n", and one moves line ending in " \r\n".
    Write("opening_book", "carriage_returns",
          QByteArray::fromStdString(s + "\r\ne2e4{1}\r\n" + s + "\ne2e4{1} \r\n"));
    // The last moves line has no line end.
    Write("opening_book", "unpaired_last_line",
          QByteArray::fromStdString(s + "\ne2e4{1}\n" + s + "\nd2d4{1}"));
    Write("opening_book", "moves_off_board",
          QByteArray::fromStdString(s + "\ne9e4{1} z1{2} e2e4e5{1} {4} i2i4{1}\n"));
    // Only line ends, no entries.
    Write("opening_book", "blank_lines", Text("\n\n\n\n"));
}

// --- Clipboard texts. --------------------------------------------------------------------

void PasteTexts() {
    Write("paste", "start_fen", Text("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    Write("paste", "own_text_no_castling", Text("4k3/8/8/8/8/8/8/4K2R w  - 12 40"));
    Write("paste", "fen_no_castling", Text("4k3/8/8/8/8/8/8/4K2R w - - 12 40"));
    Write("paste", "black_en_passant",
          Text("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3"));
    Write("paste", "promotion_both_sides", Text("8/P6k/8/8/8/8/p6K/8 w - - 0 1"));
    Write("paste", "no_kings", Text("8/8/8/8/8/8/8/8 w - - 0 1"));
    Write("paste", "pawns_on_edge_ranks", Text("P6p/8/8/8/8/8/8/p6P b - - 0 1"));
    // A rank whose count of 9 overruns eight files.
    Write("paste", "nine_in_a_rank",
          Text("rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    Write("paste", "cut_short", Text("rnbqkbnr/pppp"));
    Write("paste", "no_clock", Text("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"));
    // The half-move count needs more than 32 bits.
    Write("paste", "clock_overflows",
          Text("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 99999999999 1"));
    // Cyrillic letters stand where Black's piece letters go, and toUtf8 makes them multibyte.
    Write("paste", "cyrillic_letters",
          QStringLiteral("лкфкрслк/пппппппп/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1").toUtf8());
}

// --- PGN files. -------------------------------------------------------------------------

// A game played on the board from fen (empty: the start) and written by the board's writer.
QByteArray WrittenGame(const char* fen, const char* moves, const char* result, int round) {
    // A fresh board per game; an empty fen keeps the start position.
    TBoardRules board;
    if (*fen != '\0') {
        PastePosition(board, QLatin1StringView(fen));
    }
    const std::string list = moves;
    // Each move is four square characters, an optional promotion letter, then one separator.
    // Tracing "a7b8q a2b1n": i goes 0 → 4, sees 'q' and goes to 5, then 6 after the separator. For
    // "e2e4 e7e5", list[4] is a space, so 'q' stays and i becomes 5. The loop stops once fewer
    // than four characters remain.
    for (size_t i = 0; i + 4 <= list.size();) {
        const int from = SquareFromName(list.substr(i, 2));
        const int to = SquareFromName(list.substr(i + 2, 2));
        i += 4;
        // Reset before every move, so the letter of an earlier promotion never carries into the
        // next move.
        board.PromotionPiece = 'q';
        if (i < list.size() && list[i] != ' ') {
            board.PromotionPiece = list[i++];
        }
        board.MakeMove(from, to);
        ++i;
    }
    TPgnTags tags;
    tags.Event = QStringLiteral("Борвиды");
    tags.Date = QStringLiteral("2024.05.17");
    tags.Round = QString::number(round);
    tags.White = QStringLiteral("Иван Петров");
    tags.Black = QStringLiteral("Компьютер");
    tags.Result = QLatin1StringView(result);
    // The board's own PGN writer, taken as UTF-8 bytes.
    return GamePgn(board, tags).toUtf8();
}

void PgnFiles() {
    // Both sides castle: White short with e1g1, Black long with e8c8.
    const QByteArray castling = WrittenGame(
        "", "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 d7d6 d2d3 c8g4 b1c3 d8d7 c1e3 e8c8", "*", 1);
    // Each side promotes with a capture on b8 or b1, and to each piece kind once per colour pair.
    const QByteArray promotions = WrittenGame("1n6/P1P1P3/7k/8/8/7K/p1p1p3/1N6 w - - 0 1",
                                              "a7b8q a2b1n c7c8r c2c1b e7e8n e2e1q", "1/2-1/2", 2);
    // e5d6 takes en passant right after d7d5.
    const QByteArray passant =
        WrittenGame("", "e2e4 a7a6 e4e5 d7d5 e5d6 e7e5 d1h5 g7g6 h5e5 f8e7 f2f3 e8f8", "1-0", 3);
    Write("pgn", "three_written_games", castling + promotions + passant);
    // Holds a BOM, CRLF ends, a "%" escape line, NAGs, nested variations, move numbers with no
    // space after them, a ";" comment, and castling written both 0-0 and O-O.
    Write("pgn", "annotated_game",
          Text("\xEF\xBB\xBF[Event \"x\"]\r\n[Result \"1-0\"]\r\n\r\n% skipped\r\n"
               "{start} 1. e4! $1 (1. d4 d5 (1... Nf6) 2. c4) 1... e5?! 2.Nf3 2...Nc6 ; line\n"
               "3. Bc4 Nf6 4. 0-0 Bc5 5. d3 O-O {Мат. Черные выиграли.} 1-0\r\n"));
    // Between sound games: 2. Nf7 cannot be played, and 3. Nd2 fits both White knights, since b1
    // and f3 each reach d2 once the d-pawn has left.
    Write("pgn", "damaged_in_the_middle",
          passant + Text("[Event \"bad\"]\n\n1. e4 e5 2. Nf7 *\n\n") + castling +
              Text("[Event \"ambiguous\"]\n\n1. Nf3 d5 2. d3 e5 3. Nd2 *\n\n") + promotions);
    // A comment and a variation left open, followed by a sound game.
    Write("pgn", "unclosed_comment_and_variation",
          Text("1. e4 {never closed\n\n[Event \"next\"]\n\n1. d4 (1. c4 *\n") + passant);
    // Unquoted and unclosed tag values, SetUp without FEN, a FEN of nine ranks and a Chess960
    // variant.
    Write("pgn", "bad_tags_and_fen",
          Text("[Event x]\n[Site \"unclosed]\n\n1. e4 *\n[SetUp \"1\"]\n\n1. e4 *\n"
               "[FEN \"8/8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n*\n[Variant \"Chess960\"]\n\n*\n"));
    // A repeated tag, games without a result, and a last game without a line end.
    Write("pgn", "tags_only_and_no_results",
          Text("[Event \"a\"]\n[Event \"b\"]\n1. e4 e5\n[Event \"c\"]\n1. d4"));
    const char raw[] = "[White \"J\xF6rg\xFF\"]\n\n1. e4 \x00 e5 \xC3 *";
    // sizeof - 1 drops only the literal's terminator and keeps the embedded zero byte.
    Write("pgn", "invalid_utf8_and_nul", QByteArray(raw, sizeof(raw) - 1));
    // The first half of the castling game's bytes.
    Write("pgn", "cut_short", castling.left(castling.size() / 2));
}

// The start of a record's reserved bytes: sound blocks of the external programs' settings
// and those blocks damaged.
void ProgramBlocks() {
    // Copies the encoded bytes into a QByteArray; the error text is not looked at.
    auto block = [](const TProgramSettings& s) {
        QString error;
        const auto b = EncodeProgramBlock(s, error);
        return QByteArray(reinterpret_cast<const char*>(b->data()), qsizetype(b->size()));
    };
    TProgramSettings plain;
    plain.Program = QStringLiteral("/usr/games/stockfish");
    TProgramSettings full;
    full.Program = QStringLiteral("/opt/движок/gnuchess");
    // The last argument is an empty string.
    full.Arguments = {QStringLiteral("--uci"), QStringLiteral("-e"), QStringLiteral("")};
    full.Options = {{QStringLiteral("Skill Level"), QStringLiteral("3")},
                    {QStringLiteral("UCI_Elo"), QStringLiteral("1400")}};
    full.Limit = TProgramLimit::Depth;
    full.LimitValue = 6;
    const QByteArray sound = block(full);
    Write("program_block", "program_only", block(plain));
    Write("program_block", "arguments_options_depth", sound);
    // Each damaged block starts from a fresh copy of sound, so it carries one change only.
    QByteArray bytes = sound;
    bytes[8] = char(0xF0);
    Write("program_block", "length_past_the_end", bytes);
    bytes = sound;
    // Flips the lowest bit of the last byte.
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 1);
    Write("program_block", "wrong_checksum", bytes);
    bytes = sound;
    bytes[6] = 7;
    Write("program_block", "unknown_version", bytes);
    Write("program_block", "cut_short", sound.left(sound.size() - 3));
    Write("program_block", "zeros", QByteArray(64, '\0'));
}

// What UCI programs write: a full handshake and search, and the damaged lines the client
// has to survive.
void UciOutputs() {
    // A handshake with spin, combo, string and button options, an info line with multipv and a
    // bound, and promotions in both bestmove and ponder.
    Write("uci_lines", "handshake_and_search",
          "id name Some Engine 1.0\nid author Someone\n"
          "option name Hash type spin default 16 min 1 max 1024\n"
          "option name Style type combo default Normal var Solid var Normal var Very Risky\n"
          "option name Book File type string default <empty>\n"
          "option name Clear Hash type button\nuciok\nreadyok\n"
          "info depth 3 seldepth 5 multipv 1 score cp -12 upperbound nodes 345 nps 1000 "
          "time 12 pv e2e4 e7e5 g1f3\ninfo string thinking hard\n"
          "bestmove e7e8q ponder a2a1n\n");
    // Fields without values, a negative depth, an off-board square, a from-equals-to move,
    // "(none)", a CRLF end and control bytes.
    Write("uci_lines", "damaged",
          "option name\noption name X type spin min max\ninfo score cp\ninfo depth -1 pv "
          "e9e4 e2e4\nbestmove\nbestmove e2e2\nbestmove (none)\r\n\x01\x02\xff\n");
    // Mate scores of both signs, a centipawn value beyond 32 bits, negative nodes, "1e3" as a
    // time, and the 0000 move.
    Write("uci_lines", "mate_scores",
          "info depth 9 score mate 3 lowerbound pv f7f8q e8f8\ninfo score mate -2\n"
          "info depth 1 score cp 99999999999 nodes -5 time 1e3\nbestmove 0000\n");
    // Tabs, extra spaces, CRLF ends and blank lines between tokens.
    Write("uci_lines", "blanks_and_line_ends",
          "\t id   name\tTabbed  Engine \r\nuciok\r\n  readyok  \n\n\r\n"
          "info\tdepth\t2\tpv\te2e4\r\nbestmove\te2e4\tponder\te7e5\r\n");
    // No final line end, and the last move is cut to "a7".
    Write("uci_lines", "no_line_end", "info depth 4 pv e2e4 e7e5 g1f3 b8c6 f1b5 a7");
}

} // namespace

int main(int argc, char** argv) {
    // The first argument is read in the local 8-bit encoding; without it the BORVIDY_FUZZ_CORPUS
    // macro gives the folder.
    Folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(BORVIDY_FUZZ_CORPUS);
    PlayerFiles();
    PhotoLibraries();
    TableFiles();
    AdjournedGames();
    WaveFiles();
    OpeningBooks();
    PasteTexts();
    PgnFiles();
    ProgramBlocks();
    UciOutputs();
    // Reached only when every Write succeeded, since Write ends the program on any failure.
    std::printf("%d files written under %s\n", Written, qPrintable(Folder));
    return 0;
}
