// borvidy-engine: the program's engine behind the UCI protocol, for chess GUIs and for
// checking it against other engines.

#include <iostream>
#include <string>

#include "tools/borvidy-engine/Uci.h"

int main() {
    std::ios::sync_with_stdio(false);
    // The search thread writes its answers while this thread waits for input; untied, reading
    // a command does not flush the output behind the session's back.
    std::cin.tie(nullptr);
    TUciSession session(std::cout);
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!session.HandleLine(line))
            return 0;
    }
    session.WaitForSearch(); // input ended: let a running search report its move
    return 0;
}
