#pragma once
// Helpers of the PGN reader's tests: a read game's moves as plain text, and one-game reads.

#include "archive/PgnReader.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

// "e2e4 e7e5 e7e8q": the squares of every move, with the promotion letter.
inline std::string MovesText(const TPgnGame& game) {
    std::string text;
    for (const TPgnMove& m : game.Moves) {
        if (!text.empty())
            text += ' ';
        text += SquareName(m.From);
        text += SquareName(m.To);
        if (m.Promotion != 0)
            text += m.Promotion;
    }
    return text;
}

// The one game of a text that must read.
inline TPgnGame ReadOne(const QByteArray& text) {
    const TPgnImport read = ReadPgnText(text);
    EXPECT_EQ(read.Games.size(), 1u) << text.toStdString();
    for (const TPgnError& e : read.Errors)
        ADD_FAILURE() << e.Message().toStdString();
    return read.Games.empty() ? TPgnGame() : read.Games.front();
}
