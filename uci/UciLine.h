#pragma once
// What a UCI program says, one line at a time. Pure functions: nothing here starts a process,
// so every answer a program can give is tested from tables of lines.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class TUciOptionType { Spin, Check, Combo, String, Button };

// One "option name … type …" line. Default is the text the program gave ("<empty>" reads as
// an empty text); Min and Max only for spin options that gave numbers.
struct TUciOption {
    QString Name;
    TUciOptionType Type = TUciOptionType::String;
    QString Default;
    std::optional<qint64> Min;
    std::optional<qint64> Max;
    QStringList Vars; // the choices of a combo
};

// A score in centipawns or in moves to mate (negative: the program is being mated).
struct TUciScore {
    enum class TKind { None, Centipawns, Mate };
    TKind Kind = TKind::None;
    int Value = 0;
    bool LowerBound = false;
    bool UpperBound = false;
};

// One "info" line; only the fields the program sent are set.
struct TUciInfo {
    std::optional<int> Depth;
    std::optional<int> SelDepth;
    std::optional<int> MultiPv;
    std::optional<qint64> Nodes;
    std::optional<qint64> Nps;
    std::optional<qint64> TimeMs;
    TUciScore Score;
    QStringList
        Pv;       // moves as the program wrote them ("e2e4", "e7e8q"); stops at the first non-move
    QString Text; // the rest of the line after "string"
};

// "bestmove …": WellFormed is false when the word after it is not a move at all. A program
// with no move to play says "0000" or "(none)": that is well formed and NoMove.
struct TUciBestMove {
    QString Move;
    QString Ponder;
    bool WellFormed = false;
    bool NoMove = false;
};

struct TUciLine {
    enum class TKind { Ignored, IdName, IdAuthor, Option, UciOk, ReadyOk, BestMove, Info };
    TKind Kind = TKind::Ignored;
    QString Text; // the name or author of an id line
    TUciOption Option;
    TUciBestMove Best;
    TUciInfo Info;
};

// Reads one line (without its line end). Anything not understood, including a damaged known
// line (an option without a type, an id without a value), is Ignored.
TUciLine ParseUciLine(const QString& line);

// True for "e2e4" and "e7e8q" (files a–h, ranks 1–8, promotion q r b n): the shape, not legality.
bool IsUciMoveText(const QString& text);
