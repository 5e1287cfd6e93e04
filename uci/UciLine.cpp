/*
 * Turns one line of UCI output into a TUciLine. ParseUciLine splits the line into words on any run
 * of whitespace, picks the kind from the first word, and passes option, info and bestmove lines to
 * their readers. Malformed numbers are rejected, and int fields are also range-checked. Readers
 * leave fields they cannot read unset rather than failing the line, except option lines, which
 * then become Ignored.
 */
#include "uci/UciLine.h"

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

std::optional<qint64> Number(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<int> SmallNumber(const QString& text) {
    const auto n = Number(text);
    // A value outside the range of int, such as 3000000000, counts as absent instead of wrapping.
    if (!n || *n < INT_MIN || *n > INT_MAX)
        return std::nullopt;
    return int(*n);
}

// Joins words[from, to) with single blanks.
QString Join(const QStringList& words, qsizetype from, qsizetype to) {
    return words.mid(from, to - from).join(u' ');
}

std::optional<TUciOptionType> OptionType(const QString& word) {
    if (word == u"spin"_s)
        return TUciOptionType::Spin;
    if (word == u"check"_s)
        return TUciOptionType::Check;
    if (word == u"combo"_s)
        return TUciOptionType::Combo;
    if (word == u"string"_s)
        return TUciOptionType::String;
    if (word == u"button"_s)
        return TUciOptionType::Button;
    return std::nullopt;
}

bool IsOptionKeyword(const QString& w) {
    return w == u"type"_s || w == u"default"_s || w == u"min"_s || w == u"max"_s || w == u"var"_s;
}

// option name <words> type <t> [default <words>] [min <n>] [max <n>] [var <words>]...
bool ReadOption(const QStringList& words, TUciOption& option) {
    // The shortest accepted line is "option name X type button", five words. The name runs up to
    // the first "type", so "option name Skill Level type spin default 20 min 0 max 20" gives the
    // name "Skill Level".
    if (words.size() < 5 || words[1] != u"name"_s)
        return false;
    qsizetype i = 2;
    qsizetype end = i;
    while (end < words.size() && words[end] != u"type"_s)
        ++end;
    if (end == i || end + 1 >= words.size())
        return false;
    option.Name = Join(words, i, end);
    const auto type = OptionType(words[end + 1]);
    if (!type)
        return false;
    option.Type = *type;
    i = end + 2;
    // Each key takes every word up to the next keyword as its value, so multi-word defaults and
    // combo choices stay whole. A later default, min or max replaces an earlier one, a min or max
    // that is not a number becomes absent, and an empty var is skipped.
    while (i < words.size()) {
        const QString key = words[i];
        qsizetype next = i + 1;
        while (next < words.size() && !IsOptionKeyword(words[next]))
            ++next;
        const QString value = Join(words, i + 1, next);
        if (key == u"default"_s)
            option.Default = value == u"<empty>"_s ? QString() : value;
        else if (key == u"min"_s)
            option.Min = Number(value);
        else if (key == u"max"_s)
            option.Max = Number(value);
        else if (key == u"var"_s && !value.isEmpty())
            option.Vars.append(value);
        i = next;
    }
    return true;
}

void ReadScore(const QStringList& words, qsizetype& i, TUciScore& score) {
    // words[i] is "score"; leaves i on the last word used.
    if (i + 2 >= words.size())
        return;
    const auto value = SmallNumber(words[i + 2]);
    if (!value)
        return;
    if (words[i + 1] == u"cp"_s)
        score.Kind = TUciScore::TKind::Centipawns;
    else if (words[i + 1] == u"mate"_s)
        score.Kind = TUciScore::TKind::Mate;
    else
        return;
    score.Value = *value;
    i += 2;
    // For "score cp 35 lowerbound", Value is 35, LowerBound is set and i ends on "lowerbound".
    while (i + 1 < words.size()) {
        if (words[i + 1] == u"lowerbound"_s)
            score.LowerBound = true;
        else if (words[i + 1] == u"upperbound"_s)
            score.UpperBound = true;
        else
            break;
        ++i;
    }
}

TUciInfo ReadInfo(const QStringList& words) {
    TUciInfo info;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& key = words[i];
        const QString value = i + 1 < words.size() ? words[i + 1] : QString();
        // A value is consumed only when it is a non-negative number. Otherwise the word stays and
        // is tried as a key on the next turn, which is also how unknown keys such as "currmove"
        // are skipped, one word at a time.
        auto small = [&](std::optional<int>& field) {
            if (auto n = SmallNumber(value); n && *n >= 0) {
                field = n;
                ++i;
            }
        };
        auto large = [&](std::optional<qint64>& field) {
            if (auto n = Number(value); n && *n >= 0) {
                field = n;
                ++i;
            }
        };
        if (key == u"depth"_s)
            small(info.Depth);
        else if (key == u"seldepth"_s)
            small(info.SelDepth);
        else if (key == u"multipv"_s)
            small(info.MultiPv);
        else if (key == u"nodes"_s)
            large(info.Nodes);
        else if (key == u"nps"_s)
            large(info.Nps);
        else if (key == u"time"_s)
            large(info.TimeMs);
        else if (key == u"score"_s)
            ReadScore(words, i, info.Score);
        else if (key == u"string"_s) {
            info.Text = Join(words, i + 1, words.size());
            break;
        } else if (key == u"pv"_s) {
            while (i + 1 < words.size() && IsUciMoveText(words[i + 1]))
                info.Pv.append(words[++i]);
        }
    }
    return info;
}

TUciBestMove ReadBestMove(const QStringList& words) {
    TUciBestMove best;
    // A bare "bestmove" leaves Move empty and WellFormed false.
    if (words.size() < 2)
        return best;
    best.Move = words[1];
    best.NoMove = best.Move == u"0000"_s || best.Move == u"(none)"_s;
    best.WellFormed = best.NoMove || IsUciMoveText(best.Move);
    if (words.size() >= 4 && words[2] == u"ponder"_s && IsUciMoveText(words[3]))
        best.Ponder = words[3];
    return best;
}

} // namespace

bool IsUciMoveText(const QString& text) {
    if (text.size() != 4 && text.size() != 5)
        return false;
    auto file = [](QChar c) { return c >= u'a' && c <= u'h'; };
    auto rank = [](QChar c) { return c >= u'1' && c <= u'8'; };
    if (!file(text[0]) || !rank(text[1]) || !file(text[2]) || !rank(text[3]))
        return false;
    // A move from a square to itself, such as "e2e2", is rejected. The promotion letter must be
    // lowercase, so "e7e8Q" fails as well.
    if (text[0] == text[2] && text[1] == text[3])
        return false;
    return text.size() == 4 || u"qrbn"_s.contains(text[4]);
}

TUciLine ParseUciLine(const QString& line) {
    TUciLine out;
    const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return out;
    const QString& head = words[0];
    // uciok and readyok count only when they stand alone on the line. A bestmove or info line
    // keeps its kind even when damaged, so the engine can fault on a bad bestmove.
    if (head == u"uciok"_s && words.size() == 1) {
        out.Kind = TUciLine::TKind::UciOk;
    } else if (head == u"readyok"_s && words.size() == 1) {
        out.Kind = TUciLine::TKind::ReadyOk;
    } else if (head == u"id"_s && words.size() >= 3 &&
               (words[1] == u"name"_s || words[1] == u"author"_s)) {
        out.Kind = words[1] == u"name"_s ? TUciLine::TKind::IdName : TUciLine::TKind::IdAuthor;
        out.Text = Join(words, 2, words.size());
    } else if (head == u"option"_s) {
        if (ReadOption(words, out.Option))
            out.Kind = TUciLine::TKind::Option;
    } else if (head == u"bestmove"_s) {
        out.Kind = TUciLine::TKind::BestMove;
        out.Best = ReadBestMove(words);
    } else if (head == u"info"_s) {
        out.Kind = TUciLine::TKind::Info;
        out.Info = ReadInfo(words);
    }
    return out;
}
