// PGN of the board's game: the notation of single moves against a table of tricky cases,
// whole games written and read back through a small SAN reader of the test's own, the
// tags and the starting position, and the file write.

#include "BoardTestSupport.h"

#include "board/Pgn.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <random>
#include <sys/resource.h>

namespace {

// Plays one move given as "e7e8" with the piece a promotion becomes.
void PlayMove(TBoardRules& board, const std::string& move, char promotion = 'q') {
    board.PromotionPiece = promotion;
    ASSERT_TRUE(board.MakeMove(Sq(move.substr(0, 2).c_str()), Sq(move.substr(2, 2).c_str())))
        << move;
}

// --- A SAN reader of the test's own: finds the one legal move a token names. ------------

struct TParsedMove {
    int From = None;
    int To = None;
    char Promotion = 'q';
};

bool ReadSan(const TBoardRules& board, QString token, TParsedMove& move) {
    while (token.endsWith(u'+') || token.endsWith(u'#'))
        token.chop(1);
    const bool white = board.WhiteToMove;
    if (token == u"O-O" || token == u"O-O-O") {
        move.From = white ? E1 : E8;
        move.To = token == u"O-O" ? (white ? G1 : G8) : (white ? C1 : C8);
        return board.Cells[move.From] == (white ? 'K' : 'k') &&
               board.IsLegalMove(move.From, move.To);
    }
    static const QRegularExpression pattern(
        QStringLiteral("^([KQRBN]?)([a-h]?)([1-8]?)(x?)([a-h][1-8])(=([QRBN]))?$"));
    const auto m = pattern.match(token);
    if (!m.hasMatch())
        return false;
    const char kind = m.captured(1).isEmpty() ? 'P' : m.captured(1).at(0).toLatin1();
    const char piece = white ? kind : char(kind + 32);
    move.To = SquareFromName(m.captured(5).toStdString());
    move.Promotion = m.captured(7).isEmpty() ? 'q' : char(m.captured(7).at(0).toLatin1() + 32);
    const bool pawnToLastRank = kind == 'P' && (RankOf(move.To) == 8 || RankOf(move.To) == 1);
    if (pawnToLastRank == m.captured(7).isEmpty())
        return false; // a promotion names its piece, nothing else does
    int found = 0;
    for (int s = 1; s <= 64; ++s) {
        if (board.Cells[s] != piece || !board.IsLegalMove(s, move.To))
            continue;
        if (!m.captured(2).isEmpty() && SquareName(s)[0] != m.captured(2).at(0).toLatin1())
            continue;
        if (!m.captured(3).isEmpty() && SquareName(s)[1] != m.captured(3).at(0).toLatin1())
            continue;
        move.From = s;
        ++found;
    }
    const bool capture =
        board.PieceColour(move.To) != -1 || (kind == 'P' && move.To == board.EnPassant);
    return found == 1 && capture == !m.captured(4).isEmpty();
}

// The move text of a PGN: what follows the blank line after the tags, as tokens, with the
// move numbers left out.
QStringList MoveTokens(const QString& pgn) {
    const QString moves = pgn.mid(pgn.indexOf(QStringLiteral("\n\n")) + 2);
    QStringList tokens;
    for (const QString& t :
         moves.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!t.contains(u'.'))
            tokens.append(t);
    }
    return tokens;
}

QString Fen(const QString& pgn) {
    const auto m = QRegularExpression(QStringLiteral("\\[FEN \"([^\"]*)\"\\]")).match(pgn);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Replays the PGN's moves on a board set up from its FEN tag (or the start), compares
// every position with the game's record and answers the board reached.
void Replay(const TBoardRules& game, const QString& pgn, TBoardRules& board) {
    board.NewGame();
    if (!Fen(pgn).isEmpty()) {
        ASSERT_TRUE(PastePosition(board, Fen(pgn))) << Fen(pgn).toStdString();
    }
    QStringList tokens = MoveTokens(pgn);
    ASSERT_FALSE(tokens.isEmpty());
    tokens.removeLast(); // the result
    int n = game.FirstMoveNumber;
    int side = 0;
    for (const QString& token : tokens) {
        TParsedMove move;
        ASSERT_TRUE(ReadSan(board, token, move)) << token.toStdString() << "\n"
                                                 << pgn.toStdString();
        // The record's next half-move, skipping entries that hold none.
        while (game.GameRecord[n][side].FromSq == None) {
            side = 1 - side;
            n += side == 0;
        }
        const MoveInfo& recorded = game.GameRecord[n][side];
        ASSERT_EQ(board.GetPosition(), recorded.Board) << token.toStdString();
        ASSERT_EQ(move.From, recorded.FromSq) << token.toStdString();
        ASSERT_EQ(move.To, recorded.ToSq) << token.toStdString();
        board.RepetitionList.clear();
        PlayMove(board, std::string(SquareName(move.From)) + SquareName(move.To), move.Promotion);
        side = 1 - side;
        n += side == 0;
    }
    EXPECT_EQ(board.GetPosition(), game.GetPosition());
}

void ExpectShortLines(const QString& pgn) {
    for (const QString& line : pgn.split(u'\n'))
        EXPECT_LT(line.size(), 80) << line.toStdString();
}

// --- Single moves. -------------------------------------------------------------------------

struct TSanCase {
    const char* Fen;
    const char* Move;
    char Promotion;
    const char* San;
};

TEST(Pgn, MovesInStandardAlgebraicNotation) {
    const TSanCase cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", 'q', "e4"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3", 'q', "Nf3"},
        // Two knights reach d2: the file tells them apart, also when taking.
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", 'q', "Nbd2"},
        {"4k3/8/8/8/8/5N2/3p4/1N2K3 w - - 0 1", "b1d2", 'q', "Nbxd2"},
        // Two knights on one file: the rank.
        {"4k3/8/8/6N1/8/8/8/4K1N1 w - - 0 1", "g1f3", 'q', "N1f3"},
        // One shares the file, another the rank: both.
        {"4k3/8/8/2N5/8/2N3N1/8/K7 w - - 0 1", "c3e4", 'q', "Nc3e4"},
        // Two rooks on one rank, and two on one file.
        {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "a1d1", 'q', "Rad1"},
        {"7k/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", 'q', "R1a3"},
        {"7k/8/8/R7/8/8/8/R3K3 w - - 0 1", "a5a3", 'q', "R5a3"},
        // The knight on d2 is pinned against the king: Nf3 needs nothing more.
        {"4k3/8/8/b7/8/8/3N4/4K1N1 w - - 0 1", "g1f3", 'q', "Nf3"},
        // A rook that cannot reach the square through a piece is no rival either.
        {"4k3/8/8/8/8/8/4K3/R2N3R w - - 0 1", "h1f1", 'q', "Rf1"},
        // Captures by pawns, en passant for both sides.
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 'q', "exd5"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 'q', "exd6"},
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "d4e3", 'q', "dxe3"},
        // Promotions, with the check each piece gives or not.
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8", 'q', "e8=Q+"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8", 'r', "e8=R+"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8", 'b', "e8=B"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8", 'n', "e8=N"},
        {"5r1k/4P1pp/8/8/8/8/8/4K3 w - - 0 1", "e7f8", 'q', "exf8=Q#"},
        {"5r1k/4P1pp/8/8/8/8/8/4K3 w - - 0 1", "e7f8", 'n', "exf8=N"},
        {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1", 'q', "a1=Q+"},
        // Castling, once with check from the rook.
        {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8g8", 'q', "O-O"},
        {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8c8", 'q', "O-O-O"},
        {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", 'q', "O-O-O+"},
        // King captures; check by a discovered line; mate on the back rank.
        {"4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", "e1e2", 'q', "Kxe2"},
        {"4k3/8/8/8/8/4N3/8/4R1K1 w - - 0 1", "e3g4", 'q', "Ng4+"},
        {"6k1/5ppp/8/8/8/8/8/3RK3 w - - 0 1", "d1d8", 'q', "Rd8#"},
    };
    for (const TSanCase& c : cases) {
        SCOPED_TRACE(std::string(c.Fen) + " " + c.Move);
        TBoardRules board;
        SetupFen(board, c.Fen);
        const int from = Sq(std::string(c.Move).substr(0, 2).c_str());
        const int to = Sq(std::string(c.Move).substr(2, 2).c_str());
        EXPECT_EQ(SanMove(board, from, to, c.Promotion), QString::fromLatin1(c.San));

        // The same move played and written as a game: the promotion piece comes from the
        // position after it, since the record keeps none.
        PlayMove(board, c.Move, c.Promotion);
        const QString pgn = GamePgn(board, {});
        const QStringList tokens = MoveTokens(pgn);
        ASSERT_EQ(tokens.size(), 2) << pgn.toStdString();
        EXPECT_EQ(tokens[0], QString::fromLatin1(c.San));
        TBoardRules replayed;
        Replay(board, pgn, replayed);
    }
}

TEST(Pgn, IllegalMoveHasNoNotation) {
    TBoardRules board;
    EXPECT_TRUE(SanMove(board, Sq("e2"), Sq("e5")).isEmpty());
    EXPECT_TRUE(SanMove(board, Sq("e7"), Sq("e5")).isEmpty()); // not Black's turn
}

// --- Whole games. --------------------------------------------------------------------------

TEST(Pgn, OperaGameAsEveryChessProgramWritesIt) {
    TBoardRules board;
    Play(board, "e2e4 e7e5 g1f3 d7d6 d2d4 c8g4 d4e5 g4f3 d1f3 d6e5 f1c4 g8f6 f3b3 d8e7 "
                "b1c3 c7c6 c1g5 b7b5 c3b5 c6b5 c4b5 b8d7 e1c1 a8d8 d1d7 d8d7 h1d1 e7e6 "
                "b5d7 f6d7 b3b8 d7b8 d1d8");
    TPgnTags tags;
    tags.Event = QStringLiteral("Paris");
    tags.Site = QStringLiteral("Paris FRA");
    tags.Date = QStringLiteral("1858.??.??");
    tags.White = QStringLiteral("Paul Morphy");
    tags.Black = QStringLiteral("Duke Karl / Count Isouard");
    tags.Result = QStringLiteral("1-0");
    const QString pgn = GamePgn(board, tags);
    EXPECT_EQ(pgn.toStdString(),
              "[Event \"Paris\"]\n"
              "[Site \"Paris FRA\"]\n"
              "[Date \"1858.??.??\"]\n"
              "[Round \"?\"]\n"
              "[White \"Paul Morphy\"]\n"
              "[Black \"Duke Karl / Count Isouard\"]\n"
              "[Result \"1-0\"]\n"
              "\n"
              "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 8.\n"
              "Nc3 c6 9. Bg5 b5 10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14.\n"
              "Rd1 Qe6 15. Bxd7+ Nxd7 16. Qb8+ Nxb8 17. Rd8# 1-0\n"
              "\n");
    TBoardRules replayed;
    Replay(board, pgn, replayed);
}

// Random games, with every kind of promotion: whatever the moves, the text replays them.
TEST(Pgn, RandomGamesReplayFromTheirText) {
    std::mt19937 random(20240517);
    for (int game = 0; game < 12; ++game) {
        TBoardRules board;
        if (game % 3 == 2) // some from a set-up position with Black to move
            SetupFen(board, "r3k2r/1P4P1/8/3pP3/8/8/1p4p1/R3K2R b KQkq - 0 1");
        for (int ply = 0; ply < 160 && !board.GameOver; ++ply) {
            std::vector<std::pair<int, int>> legal;
            for (int from = 1; from <= 64; ++from) {
                if (board.PieceColour(from) != (board.WhiteToMove ? 1 : 0))
                    continue;
                for (int to = 1; to <= 64; ++to)
                    if (board.IsLegalMove(from, to))
                        legal.emplace_back(from, to);
            }
            if (legal.empty())
                break;
            const auto [from, to] = legal[random() % legal.size()];
            board.PromotionPiece = "qrbn"[random() % 4];
            ASSERT_TRUE(board.MakeMove(from, to));
        }
        const QString pgn = GamePgn(board, {});
        SCOPED_TRACE(pgn.toStdString());
        ExpectShortLines(pgn);
        TBoardRules replayed;
        Replay(board, pgn, replayed);
    }
}

// --- Tags and the starting position. --------------------------------------------------------

TEST(Pgn, SetUpPositionWithBlackToMove) {
    TBoardRules board;
    SetupFen(board, "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 2 3");
    Play(board, "g8f6 f3e5 c6e5");
    const QString pgn = GamePgn(board, {});
    EXPECT_TRUE(pgn.contains(QStringLiteral("[SetUp \"1\"]\n")));
    EXPECT_TRUE(pgn.contains(QStringLiteral(
        "[FEN \"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1\"]\n")));
    EXPECT_TRUE(pgn.endsWith(QStringLiteral("\n\n1... Nf6 2. Nxe5 Nxe5 *\n\n")))
        << pgn.toStdString();
    TBoardRules replayed;
    Replay(board, pgn, replayed);
}

TEST(Pgn, FenKeepsOnlyUsableCastlingAndEnPassant) {
    TBoardRules board;
    // The pasted text claims every right and e3, but the rooks of h1 and a8 are gone and no
    // pawn has just passed e3.
    SetupFen(board, "r3k3/8/8/8/8/8/8/R3K2B w KQkq e3 0 1");
    EXPECT_TRUE(
        GamePgn(board, {}).contains(QStringLiteral("[FEN \"r3k3/8/8/8/8/8/8/R3K2B w Qq - 0 1\"]")));
    SetupFen(board, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    Play(board, "e7e5");
    EXPECT_TRUE(GamePgn(board, {}).contains(
        QStringLiteral("[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\"]")));
    // From the standard position no FEN is written, and a game without moves is "*".
    const QString start = GamePgn(TBoardRules(), {});
    EXPECT_FALSE(start.contains(QStringLiteral("FEN")));
    EXPECT_TRUE(start.endsWith(QStringLiteral("\n\n*\n\n")));
}

TEST(Pgn, TagValuesAreEscapedAndUnknownOnesMarked) {
    TBoardRules board;
    Play(board, "f2f3 e7e5 g2g4 d8h4");
    TPgnTags tags;
    tags.White = QStringLiteral("Иван \"Гром\" Петров");
    tags.Black = QStringLiteral("C:\\Борвиды");
    tags.Round = QStringLiteral("1\n2");
    tags.Result = PgnResult(-1);
    const QString pgn = GamePgn(board, tags);
    EXPECT_TRUE(pgn.startsWith(QStringLiteral("[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n"
                                              "[Round \"1 2\"]\n")))
        << pgn.toStdString();
    EXPECT_TRUE(pgn.contains(QStringLiteral("[White \"Иван \\\"Гром\\\" Петров\"]\n")));
    EXPECT_TRUE(pgn.contains(QStringLiteral("[Black \"C:\\\\Борвиды\"]\n")));
    EXPECT_TRUE(pgn.contains(QStringLiteral("[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n")));

    // Results: the four of PGN; anything else is an unfinished game.
    EXPECT_EQ(PgnResult(1), QStringLiteral("1-0"));
    EXPECT_EQ(PgnResult(0), QStringLiteral("1/2-1/2"));
    tags.Result = QStringLiteral("выиграли белые");
    EXPECT_TRUE(
        GamePgn(board, tags).contains(QStringLiteral("[Result \"*\"]\n\n1. f3 e5 2. g4 Qh4# *\n")));
}

// --- Extra tags and the final comment. -----------------------------------------------------

TEST(Pgn, ExtrasFollowTheRosterAndTheCommentEndsTheMoves) {
    TBoardRules board;
    Play(board, "f2f3 e7e5 g2g4 d8h4");
    TPgnTags tags;
    tags.Event = u"Кубок"_s;
    tags.Date = u"2026.12.12"_s;
    tags.Round = u"-"_s;
    tags.White = u"Белов"_s;
    tags.Black = u"Чернов"_s;
    tags.Result = PgnResult(-1);
    TPgnExtras extras;
    extras.Tags = {{u"WhiteElo"_s, u"1900"_s},
                   {u"BlackElo"_s, QString()},
                   {u"Termination"_s, u"normal"_s},
                   // Names the writer keeps for itself, or that are no PGN symbol, are left out.
                   {u"Result"_s, u"1-0"_s},
                   {u"FEN"_s, u"8/8/8/8/8/8/8/8 w - - 0 1"_s},
                   {u"PlyCount"_s, u"99"_s},
                   {u"Bad Name"_s, u"x"_s},
                   {u"Имя"_s, u"x"_s},
                   {QString(), u"x"_s}};
    extras.PlyCount = true;
    extras.FinalComment = u"Мат. {Черные} выиграли."_s;
    EXPECT_EQ(GamePgn(board, tags, extras).toStdString(),
              "[Event \"Кубок\"]\n"
              "[Site \"?\"]\n"
              "[Date \"2026.12.12\"]\n"
              "[Round \"-\"]\n"
              "[White \"Белов\"]\n"
              "[Black \"Чернов\"]\n"
              "[Result \"0-1\"]\n"
              "[WhiteElo \"1900\"]\n"
              "[BlackElo \"?\"]\n"
              "[Termination \"normal\"]\n"
              "[PlyCount \"4\"]\n"
              "\n"
              "1. f3 e5 2. g4 Qh4# {Мат. (Черные) выиграли.} 0-1\n"
              "\n");
    // Without extras the text is what it always was.
    EXPECT_EQ(GamePgn(board, tags, {}), GamePgn(board, tags));
}

TEST(Pgn, PlyCountAndCommentOfASetUpStartAndOfNoMoveAtAll) {
    TBoardRules board;
    SetupFen(board, "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 2 3");
    Play(board, "g8f6 f3e5 c6e5");
    TPgnExtras extras;
    extras.PlyCount = true;
    extras.FinalComment = u"Белые сдались."_s;
    const QString pgn = GamePgn(board, {}, extras);
    EXPECT_TRUE(pgn.contains(u"[PlyCount \"3\"]\n[SetUp \"1\"]\n[FEN "_s)) << pgn.toStdString();
    EXPECT_TRUE(pgn.endsWith(u"\n\n1... Nf6 2. Nxe5 Nxe5 {Белые сдались.} *\n\n"_s))
        << pgn.toStdString();

    // A game given up before its first move.
    const QString none = GamePgn(TBoardRules(), {}, extras);
    EXPECT_TRUE(none.contains(u"[PlyCount \"0\"]\n\n{Белые сдались.} *\n\n"_s))
        << none.toStdString();
}

TEST(Pgn, ALongCommentWrapsWithTheMoves) {
    TBoardRules board;
    Play(board, "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6");
    TPgnExtras extras;
    extras.FinalComment = QString(12, u' ') + QStringList(30, u"слово"_s).join(u"\n"_s);
    const QString pgn = GamePgn(board, {}, extras);
    ExpectShortLines(pgn);
    QString moves = pgn.mid(pgn.indexOf(u"\n\n"_s) + 2);
    moves.replace(u'\n', u' ');
    EXPECT_TRUE(moves.contains(u"7. Bb3 d6 {слово слово "_s)) << pgn.toStdString();
    EXPECT_TRUE(moves.contains(u" слово слово} * "_s)) << pgn.toStdString();
    EXPECT_EQ(moves.count(u"слово"_s), 30);
}

// --- The file. -----------------------------------------------------------------------------

TEST(Pgn, FileIsUtf8AndAFailedWriteKeepsTheOldOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("партия.pgn"));
    const QString text = QStringLiteral("[White \"Пётр\"]\n");
    QString error;
    ASSERT_TRUE(SavePgnFile(path, text, error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text.toUtf8());
    file.close();

    // A write that cannot finish (no file may grow past 8 bytes) leaves the old file whole.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = old;
    capped.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &capped);
    const bool written = SavePgnFile(path, QString(1000, u'ж'), error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("Не удаётся записать файл «%1».").arg(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text.toUtf8());

    EXPECT_FALSE(SavePgnFile(dir.filePath(QStringLiteral("нет/такой.pgn")), text, error));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
