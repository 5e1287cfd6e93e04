#pragma once
// Helpers shared by the rules tests: setting up positions from text and logging events.

#include "board/BoardRules.h"
#include "board/Paste.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

inline void SetupFen(TBoardRules& board, const char* fen) {
    ASSERT_TRUE(PastePosition(board, QString::fromLatin1(fen))) << fen;
}

inline int Sq(const char* name) {
    return SquareFromName(name);
}

// Plays moves given as "e2e4 e7e5 ..."; each must be legal.
inline void Play(TBoardRules& board, const std::string& moves) {
    for (size_t i = 0; i + 4 <= moves.size(); i += 5) {
        const std::string from = moves.substr(i, 2);
        const std::string to = moves.substr(i + 2, 2);
        ASSERT_TRUE(board.MakeMove(SquareFromName(from), SquareFromName(to))) << from << to;
    }
}

// Records every event a board fires, with what the handler saw.
struct TEventLog {
    std::vector<std::string> Events;

    void Attach(TBoardRules& b) {
        auto mv = [this](const char* name) {
            return [this, name](TBoardRules*, int from, int to) {
                Events.push_back(std::string(name) + " " + SquareName(from) + SquareName(to));
            };
        };
        auto note = [this](const char* name) {
            return [this, name](TBoardRules*) { Events.push_back(name); };
        };
        b.OnLegalMove = mv("LegalMove");
        b.OnCastle = mv("Castle");
        b.OnCheck = mv("Check");
        b.OnMate = mv("Mate");
        b.OnStaleMate = mv("StaleMate");
        b.OnCapture = [this](TBoardRules*, int, int, char piece) {
            Events.push_back(std::string("Capture ") + piece);
        };
        b.OnResign = note("Resign");
        b.OnNoMatingMaterial = note("NoMatingMaterial");
        b.OnThreefoldPosition = note("Threefold");
        b.OnMoveLimit = note("MoveLimit");
        b.OnDraw = note("Draw");
        b.OnPaint = note("Paint");
    }
};
