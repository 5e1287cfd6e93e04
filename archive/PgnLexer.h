#pragma once
// The tokens of PGN text, read from raw bytes. Every token is a view into the text with the
// line it starts on; nothing is copied, so the listing of a large file stays fast. Any byte
// sequence gives tokens: a byte the notation has no use for is a token of its own
// (TPgnToken::Other), and an unclosed comment or string ends at the end of the text or line.

#include <cstddef>
#include <string_view>

enum class TPgnTokenKind {
    End,          // no more text
    Symbol,       // a move, a move number, a result, a tag name ("Nf3", "12", "1-0", "Event")
    String,       // a tag value with its quotes; Text is the raw inside, escapes not resolved
    Comment,      // "{...}" or "; ..." (Text is the inside)
    Periods,      // "." or "..."
    Star,         // "*"
    Nag,          // "$12"
    Annotation,   // "!", "?!" standing alone
    LeftBracket,  // "["
    RightBracket, // "]"
    LeftParen,    // "("
    RightParen,   // ")"
    Other,        // anything else: one byte, or one UTF-8 character
};

struct TPgnToken {
    TPgnTokenKind Kind = TPgnTokenKind::End;
    std::string_view Text;
    size_t Begin = 0; // offset of the token's first byte
    size_t End = 0;   // offset past its last byte
    int Line = 1;
    bool Unclosed = false; // a comment without "}" or a string without its closing quote
};

class TPgnLexer {
public:
    // Reads text from start on; firstLine is the line number of that byte. A byte-order mark
    // is skipped at the very start of the text.
    explicit TPgnLexer(std::string_view text, size_t start = 0, int firstLine = 1);

    TPgnToken Next();
    // The next token without taking it.
    const TPgnToken& Peek();

private:
    TPgnToken Read();
    void SkipBlanks();
    void NewLineAt(size_t i);
    bool TagLineAt(size_t i) const;

    std::string_view Text;
    size_t Pos = 0;
    int Line = 1;
    bool HasPeeked = false;
    TPgnToken Peeked;
};

// "1-0", "0-1", "1/2-1/2" (the "*" result is a token of its own).
bool IsPgnResult(std::string_view symbol);
