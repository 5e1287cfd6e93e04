#pragma once
// Builds the opening book from a text of opening lines. Every line is a weight followed by
// its moves in standard notation ("40 e4 e5 Nf3 Nc6 Bb5"); "#" starts a comment. Each line
// is replayed from the start position through the board's rules, and every position on it
// gets the next move with the line's weight; weights of equal moves add up, so positions
// that several lines pass through list their moves in proportion.

#include <string>
#include <string_view>
#include <vector>

class TBoardRules;

struct TOpeningLine {
    int LineNumber = 0; // in the text, from 1
    int Weight = 0;
    std::vector<std::string> Moves;
};

// Reads the lines; on a malformed line answers false and says where.
bool ParseOpeningLines(std::string_view text, std::vector<TOpeningLine>& lines, std::string& error);

// Finds the move a token in standard notation ("Nf3", "exd5", "O-O", "e8=Q+") or in
// coordinates ("g1f3", "e7e8q") names in the board's position. Answers false unless exactly
// one legal move fits; promotion is 0 or the lower-case letter of the new piece.
bool ResolveMove(const TBoardRules& board, std::string_view token, int& from, int& to,
                 char& promotion);

// The book text: for each position in the order first met, its key line and its weighted
// move line ("e2e4{120} d2d4{95}", heaviest first), every line ended by a line feed. Refuses
// (false, with the line and move in the error) a move that is not legal where it stands.
bool BuildBook(const std::vector<TOpeningLine>& lines, std::string& book, std::string& error);

// The key the engine looks a position up by: the board's key-form position text without its
// closing blank.
std::string BookKeyOf(const TBoardRules& board);
