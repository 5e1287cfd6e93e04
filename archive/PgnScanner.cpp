#include "archive/PgnScanner.h"

#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void SetField(TPgnGameHeader& h, const QString& name, const QString& value) {
    QString* field = nullptr;
    if (name == u"Event")
        field = &h.Event;
    else if (name == u"Site")
        field = &h.Site;
    else if (name == u"Date")
        field = &h.Date;
    else if (name == u"Round")
        field = &h.Round;
    else if (name == u"White")
        field = &h.White;
    else if (name == u"Black")
        field = &h.Black;
    else if (name == u"Result")
        field = &h.Result;
    else if (name == u"WhiteElo")
        field = &h.WhiteElo;
    else if (name == u"BlackElo")
        field = &h.BlackElo;
    else if (name == u"TimeControl")
        field = &h.TimeControl;
    else if (name == u"Termination")
        field = &h.Termination;
    else if (name == u"PlyCount")
        field = &h.PlyCount;
    const bool repeated =
        std::any_of(h.Tags.begin(), h.Tags.end(), [&](const TPgnTag& t) { return t.Name == name; });
    if (field != nullptr && !repeated)
        *field = value;
}

bool HasTag(const TPgnGameHeader& h, std::string_view name) {
    const QString n = QString::fromLatin1(name.data(), qsizetype(name.size()));
    return std::any_of(h.Tags.begin(), h.Tags.end(), [&](const TPgnTag& t) { return t.Name == n; });
}

class TGameBuilder {
public:
    TGameBuilder(TScannedGame& game, bool keep) : Game(game), Keep(keep) {}

    void Take(const TPgnToken& t) {
        if (!Started) {
            Started = true;
            Game.Header.Offset = qint64(t.Begin);
            Game.Header.Line = t.Line;
        }
        Game.Header.Length = qint64(t.End) - Game.Header.Offset;
    }
    void Record(const TPgnToken& t) {
        if (Keep)
            Game.Tokens.push_back(t);
    }
    void Fault(int line, const QString& problem) {
        if (Keep && Game.Problem.isEmpty()) {
            Game.ProblemLine = line;
            Game.Problem = problem;
        }
    }

    bool Started = false;
    bool Contents = false; // a tag or anything of the moves: more than comments

private:
    TScannedGame& Game;
    bool Keep;
};

} // namespace

QString PgnText(std::string_view bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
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
    constexpr qsizetype Longest = 24;
    QString text = PgnText(bytes.substr(0, 4 * Longest));
    for (QChar& c : text)
        if (c.unicode() < 32)
            c = u' ';
    if (text.size() > Longest)
        text = text.left(Longest - 1) + u'…';
    return text;
}

bool ScanPgnGame(TPgnLexer& lexer, bool keepTokens, TScannedGame& game) {
    game = TScannedGame();
    TGameBuilder b(game, keepTokens);
    bool moves = false; // the move text has begun: tags now belong to the next game
    int depth = 0;      // variations open
    for (;;) {
        const TPgnToken& next = lexer.Peek();
        if (next.Kind == TPgnTokenKind::End)
            break;

        if (next.Kind == TPgnTokenKind::LeftBracket) {
            if (moves)
                break;
            TPgnLexer look = lexer;
            const TPgnToken open = look.Next();
            const TPgnToken name = look.Next();
            const TPgnToken value = look.Next();
            const TPgnToken close = look.Next();
            if (name.Kind == TPgnTokenKind::Symbol && value.Kind == TPgnTokenKind::String &&
                !value.Unclosed && close.Kind == TPgnTokenKind::RightBracket) {
                // A tag the game already has begins the next game (which lacks a result).
                if (b.Contents && HasTag(game.Header, name.Text))
                    break;
                lexer = look;
                b.Take(open);
                b.Take(close);
                b.Contents = true;
                const QString n =
                    QString::fromLatin1(name.Text.data(), qsizetype(name.Text.size()));
                const QString v = PgnTagValue(value.Text);
                SetField(game.Header, n, v);
                game.Header.Tags.push_back({n, v});
                continue;
            }
            // Not a tag: what is left of its line up to "]" goes with it.
            lexer.Next();
            b.Take(open);
            b.Contents = true;
            b.Fault(open.Line, value.Kind == TPgnTokenKind::String && value.Unclosed
                                   ? u"значение тега без закрывающей кавычки"_s
                                   : u"неверная запись тега"_s);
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
        if (t.Kind == TPgnTokenKind::Comment)
            continue;
        b.Contents = true;
        moves = true;
        if (t.Kind == TPgnTokenKind::Star ||
            (t.Kind == TPgnTokenKind::Symbol && IsPgnResult(t.Text)))
            break;
        if (t.Kind == TPgnTokenKind::LeftParen)
            ++depth;
        else if (t.Kind == TPgnTokenKind::RightParen && depth > 0)
            --depth;
        else if (t.Kind == TPgnTokenKind::Symbol && depth == 0 && !AllDigits(t.Text))
            ++game.Header.Plies;
    }
    return b.Contents;
}
