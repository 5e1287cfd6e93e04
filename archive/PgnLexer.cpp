/*
 * Walks a string_view with a byte position and a line counter. Read first skips whitespace and "%"
 * lines, then classifies the token that starts at the next byte. Peek caches one token, and Next
 * hands that back before reading on. Token texts are views into the input, so the input must
 * outlive them. TagLineAt lets an unclosed comment stop before the next game's header.
 */
#include "archive/PgnLexer.h"

namespace {

// These are the six ASCII whitespace bytes, checked directly so the result never depends on a
// locale.
bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Only ASCII letters count, so a byte of 0x80 or above never starts a Symbol.
bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// What may follow the first character of a symbol; the marks "!" and "?" are kept with the
// move they stand after ("Nf3!?").
bool IsSymbolTail(unsigned char c) {
    switch (c) {
    case '_':
    case '+':
    case '#':
    case '=':
    case ':':
    case '-':
    case '/':
    case '!':
    case '?':
        return true;
    default:
        return IsAlnum(c);
    }
}

// A byte of the form 10xxxxxx continues a UTF-8 character.
bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

// A line that starts at i and reads as a tag: "[Name ... "value"]".
bool TPgnLexer::TagLineAt(size_t i) const {
    // The line must start with "[" and then a letter.
    if (i + 1 >= Text.size() || Text[i] != '[' ||
        !IsLetter(static_cast<unsigned char>(Text[i + 1])))
        return false;
    size_t end = i;
    while (end < Text.size() && Text[end] != '\n' && Text[end] != '\r')
        ++end;
    // Trailing spaces and tabs are trimmed before the check. `[Event "x"]` passes, `[Event x]`
    // does not, and 4 bytes is the shortest line that can pass.
    while (end > i && (Text[end - 1] == ' ' || Text[end - 1] == '\t'))
        --end;
    return end - i >= 4 && Text[end - 1] == ']' && Text[end - 2] == '"';
}

bool IsPgnResult(std::string_view symbol) {
    return symbol == "1-0" || symbol == "0-1" || symbol == "1/2-1/2";
}

TPgnLexer::TPgnLexer(std::string_view text, size_t start, int firstLine)
    : Text(text), Pos(start < text.size() ? start : text.size()), Line(firstLine) {
    // A byte-order mark is skipped only at offset 0, not when reading starts further in.
    if (Pos == 0 && Text.substr(0, 3) == "\xEF\xBB\xBF")
        Pos = 3;
}

// A line ends with "\n", "\r\n" or a lone "\r"; the "\r" of "\r\n" does not count.
void TPgnLexer::NewLineAt(size_t i) {
    const char c = Text[i];
    // A lone "\r" counts as one line break. In "\r\n" only the "\n" counts, so that pair adds one
    // line, not two.
    if (c == '\n' || (c == '\r' && (i + 1 >= Text.size() || Text[i + 1] != '\n')))
        ++Line;
}

void TPgnLexer::SkipBlanks() {
    while (Pos < Text.size()) {
        const auto c = static_cast<unsigned char>(Text[Pos]);
        if (IsBlank(c)) {
            NewLineAt(Pos);
            ++Pos;
            continue;
        }
        // A line that starts with "%" is left out entirely.
        const bool lineStart = Pos == 0 || Text[Pos - 1] == '\n' || Text[Pos - 1] == '\r';
        if (c == '%' && lineStart) {
            while (Pos < Text.size() && Text[Pos] != '\n' && Text[Pos] != '\r')
                ++Pos;
            continue;
        }
        return;
    }
}

// The token is read at most once until Next takes it.
const TPgnToken& TPgnLexer::Peek() {
    if (!HasPeeked) {
        Peeked = Read();
        HasPeeked = true;
    }
    return Peeked;
}

TPgnToken TPgnLexer::Next() {
    if (HasPeeked) {
        HasPeeked = false;
        return Peeked;
    }
    return Read();
}

TPgnToken TPgnLexer::Read() {
    SkipBlanks();
    TPgnToken t;
    // At the end of the text the token keeps Kind End with Begin equal to End.
    t.Begin = Pos;
    t.Line = Line;
    if (Pos >= Text.size()) {
        t.End = Pos;
        return t;
    }
    const size_t start = Pos;
    const auto c = static_cast<unsigned char>(Text[Pos++]);
    // Text is set to the whole span except for Comment and String tokens, whose case has already
    // set Text to the inside.
    const auto finish = [&](TPgnTokenKind kind) {
        t.Kind = kind;
        t.End = Pos;
        if (kind != TPgnTokenKind::Comment && kind != TPgnTokenKind::String)
            t.Text = Text.substr(start, Pos - start);
        return t;
    };

    switch (c) {
    case '{': {
        // A comment left open ends where a line starts with the next game's tag, so that the
        // games after it still read.
        size_t end = Pos;
        bool closed = false;
        for (; end < Text.size(); ++end) {
            const char b = Text[end];
            if (b == '}') {
                closed = true;
                break;
            }
            // For example, in "{ note\n[Event "x"]" the comment stops before the "\n" and is
            // Unclosed. The break is then counted by SkipBlanks, and the tag line is read as
            // usual.
            if ((b == '\n' || b == '\r') && TagLineAt(end + 1))
                break;
            NewLineAt(end);
        }
        t.Text = Text.substr(Pos, end - Pos);
        t.Unclosed = !closed;
        // A closed comment steps over its "}". An unclosed one leaves Pos at the break or at the
        // end of the text.
        Pos = closed ? end + 1 : end;
        return finish(TPgnTokenKind::Comment);
    }
    case ';': {
        while (Pos < Text.size() && Text[Pos] != '\n' && Text[Pos] != '\r')
            ++Pos;
        // The text runs from after the ";" up to, but not including, the line break.
        t.Text = Text.substr(start + 1, Pos - start - 1);
        return finish(TPgnTokenKind::Comment);
    }
    case '"': {
        // A backslash keeps the next character; a string does not run past its line.
        size_t i = Pos;
        // A backslash skips the next byte unless that byte is a line break, so in `"a\"b"` the
        // Text is `a\"b`.
        while (i < Text.size() && Text[i] != '"' && Text[i] != '\n' && Text[i] != '\r')
            i += (Text[i] == '\\' && i + 1 < Text.size() && Text[i + 1] != '\n' &&
                  Text[i + 1] != '\r')
                     ? 2
                     : 1;
        t.Text = Text.substr(Pos, i - Pos);
        // The string is Unclosed when the line or the text ends first. Pos then stays on the break
        // so the line count still sees it.
        t.Unclosed = i >= Text.size() || Text[i] != '"';
        Pos = t.Unclosed ? i : i + 1;
        return finish(TPgnTokenKind::String);
    }
    case '.':
        while (Pos < Text.size() && Text[Pos] == '.')
            ++Pos;
        return finish(TPgnTokenKind::Periods);
    case '*':
        return finish(TPgnTokenKind::Star);
    case '[':
        return finish(TPgnTokenKind::LeftBracket);
    case ']':
        return finish(TPgnTokenKind::RightBracket);
    case '(':
        return finish(TPgnTokenKind::LeftParen);
    case ')':
        return finish(TPgnTokenKind::RightParen);
    case '$': {
        const size_t digits = Pos;
        while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9')
            ++Pos;
        // A "$" with no digits after it becomes a one-byte Other token.
        return finish(Pos > digits ? TPgnTokenKind::Nag : TPgnTokenKind::Other);
    }
    case '!':
    case '?':
        // A run such as "?!" becomes one Annotation token.
        while (Pos < Text.size() && (Text[Pos] == '!' || Text[Pos] == '?'))
            ++Pos;
        return finish(TPgnTokenKind::Annotation);
    default:
        break;
    }
    // A symbol starts with a letter or digit. Since "." is not a tail byte, "12." gives the Symbol
    // "12" and then a Periods token, while "e8=Q+" and "1/2-1/2" each stay whole.
    if (IsAlnum(c)) {
        while (Pos < Text.size() && IsSymbolTail(static_cast<unsigned char>(Text[Pos])))
            ++Pos;
        return finish(TPgnTokenKind::Symbol);
    }
    // One whole UTF-8 character, so that a message can quote it.
    if (c >= 0xC0)
        while (Pos < Text.size() && Pos - start < 4 &&
               IsContinuationByte(static_cast<unsigned char>(Text[Pos])))
            ++Pos;
    return finish(TPgnTokenKind::Other);
}
