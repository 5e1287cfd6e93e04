// The archive of finished games: the text of one game with its archive tags, and appending
// it to Games.pgn so that a failed write never costs the games already there.

#include "archive/GameArchive.h"
#include "board/BoardRules.h"
#include "board/Paste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Moves are four-character square pairs parted by single spaces: in "f2f3 e7e5", f2f3 is read at 0
// and e7e5 at 5, and a trailing piece shorter than four characters is skipped. A failed ASSERT
// returns from this helper only, so the calling test goes on.
void Play(TBoardRules& board, const char* moves) {
    const std::string text(moves);
    for (size_t i = 0; i + 4 <= text.size(); i += 5)
        ASSERT_TRUE(board.MakeMove(SquareFromName(text.substr(i, 2)),
                                   SquareFromName(text.substr(i + 2, 2))))
            << text.substr(i, 4);
}

// The archive tests change this game one field at a time; Result -1 is written "0-1" and
// TimeControl 5400 "5400", as the first test shows.
TArchivedGame FoolsMate() {
    TArchivedGame game;
    game.Event = ArchiveEvent(QString());
    game.Date = QDate(2026, 12, 12);
    game.White = u"Белов"_s;
    game.Black = u"Чернов"_s;
    game.WhiteElo = 1900;
    game.BlackElo = 1875;
    game.Result = -1;
    game.TimeControl = 5400;
    game.Comment = u"Мат. Черные выиграли."_s;
    return game;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // An unreadable file gives a marker text instead of empty bytes, so it can never match
    // expected empty or old content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(GameArchive, OneGameWithItsArchiveTags) {
    TBoardRules board;
    Play(board, "f2f3 e7e5 g2g4 d8h4");
    // PlyCount 4 comes from the four moves on the board. Termination reads "normal" although
    // FoolsMate sets none, and the comment stands after the last move, before the result.
    EXPECT_EQ(ArchivedGamePgn(board, FoolsMate()).toStdString(),
              "[Event \"Борвиды\"]\n"
              "[Site \"?\"]\n"
              "[Date \"2026.12.12\"]\n"
              "[Round \"-\"]\n"
              "[White \"Белов\"]\n"
              "[Black \"Чернов\"]\n"
              "[Result \"0-1\"]\n"
              "[WhiteElo \"1900\"]\n"
              "[BlackElo \"1875\"]\n"
              "[TimeControl \"5400\"]\n"
              "[Termination \"normal\"]\n"
              "[PlyCount \"4\"]\n"
              "\n"
              "1. f3 e5 2. g4 Qh4# {Мат. Черные выиграли.} 0-1\n"
              "\n");
}

TEST(GameArchive, TerminationEventAndUnknownValues) {
    struct TCase {
        TTermination Termination;
        const char* Tag;
    };
    // Each termination kind must appear with its own tag text; the default board has no moves,
    // which these checks do not need.
    for (const TCase& c : {TCase{TTermination::Normal, "[Termination \"normal\"]\n"},
                           TCase{TTermination::TimeForfeit, "[Termination \"time forfeit\"]\n"},
                           TCase{TTermination::Adjudication, "[Termination \"adjudication\"]\n"}}) {
        TArchivedGame game = FoolsMate();
        game.Termination = c.Termination;
        EXPECT_TRUE(ArchivedGamePgn(TBoardRules(), game).contains(QString::fromUtf8(c.Tag)))
            << c.Tag;
    }

    // An empty tournament path gives the default event; otherwise the file name without its folder
    // and its ".tbl" ending is used, spaces kept.
    EXPECT_EQ(ArchiveEvent(QString()), u"Борвиды"_s);
    EXPECT_EQ(ArchiveEvent(u"/data/Кубок.tbl"_s), u"Кубок"_s);
    EXPECT_EQ(ArchiveEvent(u"C:/Турниры/Осень 2026.tbl"_s), u"Осень 2026"_s);

    // A resumed game whose time control is not known, and a day not known.
    TArchivedGame game = FoolsMate();
    game.TimeControl = 0;
    game.Date = QDate();
    const QString pgn = ArchivedGamePgn(TBoardRules(), game);
    EXPECT_TRUE(pgn.contains(u"[TimeControl \"?\"]\n"_s)) << pgn.toStdString();
    EXPECT_TRUE(pgn.contains(u"[Date \"????.??.??\"]\n"_s)) << pgn.toStdString();
}

TEST(GameArchive, AGameFromASetUpPositionKeepsItsStart) {
    TBoardRules board;
    // One queen move from the set-up position leaves Black with no move, and Result 0 is written
    // "1/2-1/2".
    ASSERT_TRUE(PastePosition(board, u"7k/4Q3/6K1/8/8/8/8/8 w - - 0 1"_s));
    Play(board, "e7f7");
    TArchivedGame game = FoolsMate();
    game.Result = 0;
    game.Comment = u"Пат. Ничья."_s;
    const QString pgn = ArchivedGamePgn(board, game);
    // The FEN kept is the position before the move, and the SetUp and FEN tags follow PlyCount.
    EXPECT_TRUE(pgn.contains(u"[PlyCount \"1\"]\n[SetUp \"1\"]\n"
                             "[FEN \"7k/4Q3/6K1/8/8/8/8/8 w - - 0 1\"]\n\n"
                             "1. Qf7 {Пат. Ничья.} 1/2-1/2\n\n"_s))
        << pgn.toStdString();
}

// Members are built in declaration order, so Dir exists before Path is taken from it.
struct GameArchiveFile : ::testing::Test {
    QTemporaryDir Dir;
    QString Path = Dir.filePath(ArchiveFileName());
    QString Error;
    // Only the archive itself: no temporary file of a write left behind.
    QStringList Files() const {
        // Hidden files are listed too, so a temporary file with a dot name would also show.
        return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(GameArchiveFile, AppendsToNoneAndToWhatIsThere) {
    const QString game = u"[Event \"Борвиды\"]\n\n1. e4 {Ничья.} 1/2-1/2\n\n"_s;
    // The first append creates the file; the second puts the same game right after it.
    ASSERT_TRUE(AppendToArchive(Path, game, Error)) << Error.toStdString();
    EXPECT_EQ(Read(Path), game.toUtf8());
    ASSERT_TRUE(AppendToArchive(Path, game, Error)) << Error.toStdString();
    EXPECT_EQ(Read(Path), (game + game).toUtf8());
    EXPECT_EQ(Files(), QStringList{ArchiveFileName()});

    // Whatever the file held stays byte for byte, also bytes that are no UTF-8, and a blank
    // line parts it from the new game.
    struct TCase {
        QByteArray Old;
        QByteArray Between;
    };
    // Between depends on how the old text ends: text ending with no newline or with one newline is
    // topped up to a blank line, and "\n\n" already is one. The byte case is built with an
    // explicit length of 8 so its zero byte is kept; 3 << 20 gives 3 MiB of 'a' with no newline.
    for (const TCase& c :
         {TCase{"[Event \"x\"]\n\n*", "\n\n"}, TCase{"*\n", "\n"}, TCase{"*\n\n", ""},
          TCase{QByteArray("\xff\xfe\xcf\xe0\x00\x01\n\n", 8), ""},
          TCase{QByteArray(3 << 20, 'a'), "\n\n"}}) {
        Write(Path, c.Old);
        ASSERT_TRUE(AppendToArchive(Path, game, Error)) << Error.toStdString();
        // On failure only the hex of the first 20 old bytes is printed, so the 3 MiB case does not
        // flood the output.
        EXPECT_TRUE(Read(Path) == c.Old + c.Between + game.toUtf8())
            << c.Old.left(20).toHex().toStdString();
    }
}

TEST_F(GameArchiveFile, AFailedWriteLeavesTheArchiveAsItWas) {
    const QByteArray old = "[Event \"Борвиды\"]\n\n1. e4 e5 1/2-1/2\n\n";
    Write(Path, old);
    // 4000 Cyrillic letters take 8000 bytes in UTF-8, far beyond the ten bytes the limit leaves.
    const QString game = QString(4000, u'ж');

    // The disk fills up half way: no file may grow past the old archive and a few bytes.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // A write past the file size limit raises SIGXFSZ, which ends the process by default; while
    // the signal is ignored, the write fails instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = limit;
    // The cap is the old size plus 10 bytes, so only a few bytes of the new game could fit.
    capped.rlim_cur = rlim_t(old.size() + 10);
    setrlimit(RLIMIT_FSIZE, &capped);
    const bool written = AppendToArchive(Path, game, Error);
    // The limit and the handler are put back before any check, so a failing EXPECT cannot leave
    // them in force.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Error, u"не удаётся записать файл «%1»."_s.arg(Path));
    EXPECT_EQ(Read(Path), old);
    // No temporary file of the failed write may be left beside the archive.
    EXPECT_EQ(Files(), QStringList{ArchiveFileName()});

    // A folder where the archive should be is not replaced.
    const QString folder = Dir.filePath(u"folder.pgn"_s);
    // The folder has something inside it, so it is plain to see after the refused append that it
    // survived.
    ASSERT_TRUE(QDir().mkpath(folder + u"/inside"_s));
    EXPECT_FALSE(AppendToArchive(folder, game, Error));
    EXPECT_EQ(Error, u"«%1» — не файл; архив не тронут."_s.arg(folder));
    EXPECT_TRUE(QDir(folder + u"/inside"_s).exists());

    // A data folder that is a file: nothing can be made in it.
    const QString underFile = Dir.filePath(ArchiveFileName() + u"/"_s + ArchiveFileName());
    EXPECT_FALSE(AppendToArchive(underFile, game, Error));
    EXPECT_EQ(Error, u"не удаётся записать файл «%1»."_s.arg(underFile));
    EXPECT_EQ(Read(Path), old);
    EXPECT_EQ(Files(), QStringList{ArchiveFileName()});
}

} // namespace
