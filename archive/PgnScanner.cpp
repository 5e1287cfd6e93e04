/*
 * Splits PGN bytes into games and decodes their text. ScanPgnGame pulls tokens from the caller's
 * lexer into a TGameBuilder, which records the game's span and its first tag fault, and passes
 * each move-section token to an optional sink as it goes. A game ends at its result, at a bracket
 * after the moves have begun, at a repeated roster tag, or at the end of the text. The lexer is
 * left at the start of whatever follows. PgnText, PgnTagValue and PgnQuote turn raw bytes into
 * strings, falling back to Latin-1 when UTF-8 does not decode.
 */
#include "archive/PgnScanner.h"

#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The tags a header keeps in fields of their own, and the bit each sets once it is seen.
QString* Field(TPgnGameHeader& h, std::string_view name, uint32_t& bit) {
    // A name's index here gives its bit, so Event sets bit 0 and PlyCount bit 11; the order must
    // match the field pointers below.
    static constexpr std::string_view Names[] = {
        "Event",  "Site",     "Date",     "Round",       "White",       "Black",
        "Result", "WhiteElo", "BlackElo", "TimeControl", "Termination", "PlyCount"};
    QString* const fields[] = {&h.Event,    &h.Site,        &h.Date,        &h.Round,
                               &h.White,    &h.Black,       &h.Result,      &h.WhiteElo,
                               &h.BlackElo, &h.TimeControl, &h.Termination, &h.PlyCount};
    for (size_t i = 0; i < std::size(Names); ++i) {
        if (Names[i] == name) {
            bit = 1u << i;
            return fields[i];
        }
    }
    // Any other tag name sets no bit and has no field, so it may repeat without ending the game.
    bit = 0;
    return nullptr;
}

class TGameBuilder {
public:
    TGameBuilder(TScannedGame& game, TPgnTokenSink* sink) : Game(game), Sink(sink) {}

    // The first token fixes Offset and Line, and every later one stretches Length to its own end.
    // The span therefore runs from the first token taken, a comment included, to the last.
    void Take(const TPgnToken& t) {
        if (!Started) {
            Started = true;
            Game.Header.Offset = qint64(t.Begin);
            Game.Header.Line = t.Line;
        }
        Game.Header.Length = qint64(t.End) - Game.Header.Offset;
    }
    void Record(const TPgnToken& t) {
        if (Sink != nullptr)
            Sink->Take(t, Game.Header);
    }
    // Only the first fault is kept; later ones in the same game are dropped.
    void Fault(int line, const QString& problem) {
        if (Game.Problem.isEmpty()) {
            Game.ProblemLine = line;
            Game.Problem = problem;
        }
    }

    bool Started = false;
    bool Contents = false; // a tag or anything of the moves: more than comments
    uint32_t Fields = 0;   // the tags with fields of their own seen so far

private:
    TScannedGame& Game;
    TPgnTokenSink* Sink;
};

} // namespace

QString PgnText(std::string_view bytes) {
    // Pure ASCII reads the same in Latin-1 and UTF-8, so it skips the decoder.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // Any invalid sequence sends the whole text to Latin-1, so nothing is half decoded.
    if (utf8.hasError())
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return text;
}

QString PgnTagValue(std::string_view raw) {
    if (raw.find('\\') == std::string_view::npos)
        return PgnText(raw);
    std::string plain;
    plain.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size())
            ++i;
        plain.push_back(raw[i]);
    }
    return PgnText(plain);
}

QString PgnQuote(std::string_view bytes) {
    // At most 96 bytes are decoded, four per shown character, which covers 24 characters of any
    // UTF-8.
    constexpr qsizetype Longest = 24;
    // (Cut where a UTF-8 character starts, so that the piece still reads as UTF-8.)
    size_t cut = std::min(bytes.size(), size_t(4 * Longest));
    // A cut on a continuation byte (10xxxxxx) moves back to the byte that starts its character.
    while (cut < bytes.size() && cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    QString text = PgnText(bytes.substr(0, cut));
    // Control characters such as newlines become spaces, so the quote stays on one line.
    for (QChar& c : text)
        if (c.unicode() < 32)
            c = u' ';
    // A 30-character text shows its first 23 characters and an ellipsis, 24 in all.
    if (text.size() > Longest)
        text = text.left(Longest - 1) + u'…';
    return text;
}

bool ScanPgnGame(TPgnLexer& lexer, TScannedGame& game, TPgnTokenSink* sink) {
    game = TScannedGame();
    TGameBuilder b(game, sink);
    bool moves = false; // the move text has begun: tags now belong to the next game
    int depth = 0;      // variations open
    for (;;) {
        // Peek leaves the token in place, so a token of the next game is not consumed.
        const TPgnToken& next = lexer.Peek();
        if (next.Kind == TPgnTokenKind::End)
            break;

        if (next.Kind == TPgnTokenKind::LeftBracket) {
            // A bracket after the move text starts the next game's tags.
            if (moves)
                break;
            // A copy of the lexer looks four tokens ahead; the real lexer advances only once the
            // tag proves well formed.
            TPgnLexer look = lexer;
            const TPgnToken open = look.Next();
            const TPgnToken name = look.Next();
            const TPgnToken value = look.Next();
            const TPgnToken close = look.Next();
            if (name.Kind == TPgnTokenKind::Symbol && value.Kind == TPgnTokenKind::String &&
                !value.Unclosed && close.Kind == TPgnTokenKind::RightBracket) {
                // A tag of the roster the game already has begins the next game (which lacks
                // its result).
                uint32_t bit = 0;
                QString* field = Field(game.Header, name.Text, bit);
                // Contents is set by the first tag, so a game's first roster tag never ends it.
                if (b.Contents && (b.Fields & bit) != 0)
                    break;
                lexer = look;
                // Taking both brackets brings the whole tag into the span.
                b.Take(open);
                b.Take(close);
                b.Contents = true;
                b.Fields |= bit;
                const QString v = PgnTagValue(value.Text);
                if (field != nullptr)
                    *field = v;
                // Every tag, roster or not, is also kept in order, with its name taken as Latin-1
                // bytes.
                game.Header.Tags.push_back(
                    {QString::fromLatin1(name.Text.data(), qsizetype(name.Text.size())), v});
                continue;
            }
            // Not a tag: what is left of its line up to "]" goes with it.
            lexer.Next();
            b.Take(open);
            b.Contents = true;
            // The fault names a missing closing quote when a value began but never closed, and
            // otherwise a badly written tag.
            b.Fault(open.Line, value.Kind == TPgnTokenKind::String && value.Unclosed
                                   ? u"значение тега без закрывающей кавычки"_s
                                   : u"неверная запись тега"_s);
            // The rest stops at the line's end or at a new "[", so one bad tag does not swallow
            // the next.
            while (lexer.Peek().Kind != TPgnTokenKind::End && lexer.Peek().Line == open.Line &&
                   lexer.Peek().Kind != TPgnTokenKind::LeftBracket) {
                const TPgnToken t = lexer.Next();
                b.Take(t);
                if (t.Kind == TPgnTokenKind::RightBracket)
                    break;
            }
            continue;
        }

        const TPgnToken t = lexer.Next();
        b.Take(t);
        b.Record(t);
        // Comments go to the sink but add no contents: a text holding only comments yields no
        // game.
        if (t.Kind == TPgnTokenKind::Comment)
            continue;
        b.Contents = true;
        moves = true;
        // The result token is already in the span when the loop ends.
        if (t.Kind == TPgnTokenKind::Star ||
            (t.Kind == TPgnTokenKind::Symbol && IsPgnResult(t.Text)))
            break;
        // A ")" with no open variation is ignored. Only symbols outside variations that are not
        // pure digits count as half-moves.
        if (t.Kind == TPgnTokenKind::LeftParen)
            ++depth;
        else if (t.Kind == TPgnTokenKind::RightParen && depth > 0)
            --depth;
        else if (t.Kind == TPgnTokenKind::Symbol && depth == 0 && !AllDigits(t.Text))
            ++game.Header.Plies;
    }
    // False only when nothing but comments, or nothing at all, was left.
    return b.Contents;
}
