/*
 * Speaks UCI for the engine. HandleLine splits each command line into words and dispatches it, and
 * SetOption and SetPosition change the engine's settings and the current Position. Go hands a copy
 * of Position to a worker thread that runs RunSearch or RunDeepening, and each of those ends with
 * a "bestmove" line. Every command that changes state or starts a search first calls StopSearch,
 * which asks the engine to stop and joins the worker, so the worker never runs while options,
 * Position or the next search are being set. Send keeps the lines of both threads whole on one
 * stream.
 */
#include "tools/borvidy-engine/Uci.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "engine/Benchmark.h"
#include "engine/Perft.h"
#include "players/PlayerFile.h"
#include "tools/borvidy-engine/RefereePerft.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return s;
}

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The text after the word at index wordIndex of line and the blanks behind it, as typed: a
// player's name or a path may hold runs of blanks that the split into words would lose.
std::string RestAfterWord(const std::string& line, size_t wordIndex) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t pos = 0;
    // Each pass skips the blanks before a word and then the word itself, leaving pos just past
    // word wordIndex. For "setoption name Player value  Ann  Lee " and wordIndex 3 ("value"), the
    // result is "Ann  Lee": inner blanks are kept and outer ones trimmed.
    for (size_t word = 0; word <= wordIndex; ++word) {
        while (pos < line.size() && blank(line[pos]))
            ++pos;
        while (pos < line.size() && !blank(line[pos]))
            ++pos;
    }
    while (pos < line.size() && blank(line[pos]))
        ++pos;
    size_t end = line.size();
    while (end > pos && blank(line[end - 1]))
        --end;
    return line.substr(pos, end - pos);
}

bool ParseInt(const std::string& text, long long& value) {
    try {
        size_t used = 0;
        // stoll takes a sign. Requiring every character to be used rejects "12x", and an empty or
        // out-of-range text throws, which gives false.
        value = std::stoll(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

constexpr int DefaultDepth = 5;
// Go turns the side's clock into minutes and caps it at this value, and uses this value when no
// clock is given.
constexpr int NoTimeLimit = 1000000; // minutes: the clock never limits the depth

} // namespace

std::string UciScore(int score) {
    // Scores beyond ±9000 are read as mate distances in plies from EngineMateScore and turned into
    // moves. EngineMateScore - 5 gives (5 + 1) / 2, which is "mate 3". -(EngineMateScore - 4)
    // gives -(4 / 2), which is "mate -2".
    if (score > 9000)
        return "mate " + std::to_string((EngineMateScore - score + 1) / 2);
    if (score < -9000)
        return "mate " + std::to_string(-((EngineMateScore + score) / 2));
    return "cp " + std::to_string(score);
}

TUciSession::TUciSession(std::ostream& out)
    : Out(out), Engine(std::make_unique<TEngine>()), Board(std::make_unique<EngineBoard>()),
      Position(StartPosition()) {
    // These starting settings match what SendOptions advertises, such as FirstMoveTruncation being
    // true. Setting the Player option to <empty> restores the same parameters.
    Engine->Parameters = EngineParameters::DialogDefaults();
    Engine->SetMaxPositions(Engine->Parameters.MaxPositions);
    Engine->FirstMoveTruncation = true;
    PlayDepth = DefaultDepth;
}

TUciSession::~TUciSession() {
    // Joins a running worker before the members it uses are destroyed; destroying a std::thread
    // that is still joinable would end the program.
    StopSearch();
}

void TUciSession::Send(const std::string& line) {
    // Both the command thread and the worker answer, so each line is written and flushed whole
    // under the lock.
    std::lock_guard<std::mutex> lock(OutLock);
    Out << line << '\n';
    Out.flush();
}

void TUciSession::SendOptions() {
    Send("id name Borvidy");
    Send("id author Mornaval Company");
    Send("option name OwnBook type string default <empty>");
    Send("option name FirstMoveTruncation type check default true");
    // The advertised default is read back from the engine after the constructor has set it.
    Send("option name MaxPositions type spin default " + std::to_string(Engine->MaxPositions) +
         " min 1000000 max 2147483647");
    Send("option name Referee type check default false");
    Send("option name PlayerFile type string default <empty>");
    Send("option name Player type string default <empty>");
    Send("uciok");
}

bool TUciSession::HandleLine(const std::string& line) {
    const auto words = Words(line);
    if (words.empty())
        return true;
    const std::string& command = words[0];
    if (command == "uci") {
        SendOptions();
    } else if (command == "isready") {
        // Answered without stopping a search, so a GUI can check on the engine while it thinks.
        Send("readyok");
    } else if (command == "ucinewgame") {
        // Each branch below that changes Position, options or the engine first waits for the
        // worker to end, so a search never sees a change halfway.
        StopSearch();
        Position = StartPosition();
        EarlierPlacements.clear();
    } else if (command == "setoption") {
        StopSearch();
        SetOption(line, words);
    } else if (command == "position") {
        StopSearch();
        SetPosition(words);
    } else if (command == "go") {
        StopSearch();
        Go(words);
    } else if (command == "stop") {
        StopSearch();
    } else if (command == "quit") {
        StopSearch();
        return false;
    } else if (command == "bench") {
        StopSearch();
        long long depth = 5;
        // A missing or unparsable depth keeps 5, and any number is clamped to 1..12.
        if (words.size() > 1 && !ParseInt(words[1], depth))
            depth = 5;
        Bench(int(std::clamp<long long>(depth, 1, 12)));
    } else if (command == "d") {
        Send("info string " + ToFen(Position));
    } else {
        Send("info string unknown command " + command);
    }
    return true;
}

void TUciSession::SetOption(const std::string& line, const std::vector<std::string>& words) {
    // setoption name <name> [value <text>]; the name may hold blanks, so may the value.
    std::string name, value, rawValue;
    // into stays null until "name" is seen, then points at name, and points at value once "value"
    // follows. Words before "name" are dropped, and a second "name" simply becomes part of the
    // name.
    std::string* into = nullptr;
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "name" && !into) {
            into = &name;
            continue;
        }
        if (words[i] == "value" && into == &name) {
            into = &value;
            rawValue = RestAfterWord(line, i);
            continue;
        }
        if (into) {
            // Words are joined with single blanks, so runs of blanks are lost here; rawValue keeps
            // them for the options that need them.
            if (!into->empty())
                *into += ' ';
            *into += words[i];
        }
    }
    const std::string key = Lower(name);
    if (key == "ownbook") {
        // "<empty>" is the default SendOptions advertises and means no book. The old book is
        // dropped before loading, so a failed load leaves the engine with none.
        BookFile = value == "<empty>" ? std::string() : value;
        Engine->Book = TOpeningBook();
        if (!BookFile.empty() && !Engine->LoadBook(BookFile))
            Send("info string cannot read the book " + BookFile);
    } else if (key == "firstmovetruncation") {
        // Any value except "false", in any case, turns it on, and so does a missing value.
        Engine->FirstMoveTruncation = Lower(value) != "false";
    } else if (key == "maxpositions") {
        long long n = 0;
        // The value is clamped to 1..2147483647 before the cast to int, so a larger number cannot
        // wrap.
        if (ParseInt(value, n))
            Engine->SetMaxPositions(int(std::clamp<long long>(n, 1, 2147483647)));
        else
            Send("info string MaxPositions needs a number");
    } else if (key == "referee") {
        // Only "true", in any case, turns the referee perft on; any other value turns it off.
        Referee = Lower(value) == "true";
    } else if (key == "playerfile") {
        // rawValue keeps blanks inside the path. ChoosePlayer does nothing until Player is also
        // set, so the two options may come in either order.
        PlayerFile = rawValue == "<empty>" ? std::string() : rawValue;
        ChoosePlayer();
    } else if (key == "player") {
        PlayerName = rawValue == "<empty>" ? std::string() : rawValue;
        if (PlayerName.empty()) {
            Engine->Parameters = EngineParameters::DialogDefaults();
            Engine->SetMaxPositions(Engine->Parameters.MaxPositions);
            PlayDepth = DefaultDepth;
            Send("info string playing with the engine's own parameters");
        } else if (PlayerFile.empty()) {
            Send("info string set PlayerFile first; the parameters stay as they were");
        } else {
            ChoosePlayer();
        }
    } else {
        Send("info string unknown option " + name);
    }
}

void TUciSession::ChoosePlayer() {
    // This is called after either option is set; until both are known there is nothing to choose.
    if (PlayerFile.empty() || PlayerName.empty())
        return;
    const std::string keep = "; the parameters stay as they were";
    std::vector<PlayerRecord> records;
    QString error;
    switch (ReadPlayerFile(QString::fromStdString(PlayerFile), records, error)) {
    case TReadStatus::Ok:
        break;
    case TReadStatus::Missing:
        Send("info string no player file " + PlayerFile + keep);
        return;
    case TReadStatus::Failed:
        Send("info string cannot read the player file " + PlayerFile + ": " + error.toStdString() +
             keep);
        return;
    }
    const PlayerRecord* player = FindPlayerByName(records, QString::fromStdString(PlayerName));
    if (player == nullptr) {
        Send("info string no player named " + PlayerName + " in " + PlayerFile + keep);
        return;
    }
    if (!player->IsComputer()) {
        Send("info string " + PlayerName + " is a person, not a computer player" + keep);
        return;
    }
    // Everything the program hands to the engine before this player's moves; the depth
    // becomes the depth of a "go" that names none.
    Engine->Parameters = player->Engine;
    Engine->SetMaxPositions(player->Engine.MaxPositions);
    // A file depth outside 1..EngineMaxPly is clamped into that range.
    PlayDepth = std::clamp(player->Engine.SearchDepth, 1, EngineMaxPly);
    Send("info string playing as " + player->Name.toStdString() + ", depth " +
         std::to_string(PlayDepth));
}

bool TUciSession::PlayMove(const std::string& text) {
    // Long algebraic form has four characters, or five with a promotion letter: "e2e4", "e7e8n".
    if (text.size() < 4 || text.size() > 5)
        return false;
    // A name the lookup rejects gives 0 or less after the subtraction, and the move is refused.
    const int from = BoardSquareFromName(text.substr(0, 2)) - 1;
    const int to = BoardSquareFromName(text.substr(2, 2)) - 1;
    if (from < 0 || to < 0)
        return false;
    int promotion = 4; // a promotion without its letter makes a queen
    if (text.size() == 5) {
        // The letter's place in "nbrq" plus one is the promotion code: n is 1, b 2, r 3 and q 4,
        // so "e7e8n" asks for 1. Capital letters work too.
        const auto at = std::string("nbrq").find(char(std::tolower(text[4])));
        if (at == std::string::npos)
            return false;
        promotion = int(at) + 1;
    }
    Board->Load(Position);
    Board->GenerateAll();
    // Only a move the engine generates for Position is accepted. A promoting move must also match
    // the chosen piece; for other moves the piece is ignored.
    for (int i = Board->FirstMove[0]; i < Board->EndMove[0]; ++i) {
        const MoveEntry& e = Board->MoveStack[i];
        if (e.From != from || e.To != to)
            continue;
        if ((e.Flags & FlagPromotion) && e.Promotion != promotion)
            continue;
        // If MakeMove refuses the matching generated move, the text counts as illegal.
        if (!Board->MakeMove(e.Packed()))
            return false;
        // The placement before the move is kept for SetEarlierPositions. The clock field is
        // carried over from the old position instead of being taken from the export.
        const int timeLeft = Position.EngineTimeLeft;
        EarlierPlacements.push_back(Position.Placement());
        Position = Board->Export();
        Position.EngineTimeLeft = timeLeft;
        return true;
    }
    return false;
}

void TUciSession::SetPosition(const std::vector<std::string>& words) {
    size_t i = 1;
    // The new position is built on the side, so a bad FEN or a missing keyword leaves Position and
    // its history untouched.
    TEnginePosition position = StartPosition();
    if (i < words.size() && words[i] == "startpos") {
        ++i;
    } else if (i < words.size() && words[i] == "fen") {
        std::string fen;
        // The FEN fields are joined again with blanks, up to "moves" or the end of the line.
        for (++i; i < words.size() && words[i] != "moves"; ++i)
            fen += words[i] + " ";
        std::string why;
        if (!ParseFen(fen, position, &why)) {
            Send("info string bad FEN: " + why);
            return;
        }
    } else {
        Send("info string position needs startpos or fen");
        return;
    }
    // From here the position is committed. An illegal move ends the list, leaving Position after
    // the moves that came before it.
    Position = position;
    EarlierPlacements.clear();
    if (i < words.size() && words[i] == "moves") {
        for (++i; i < words.size(); ++i) {
            if (!PlayMove(words[i])) {
                Send("info string illegal move " + words[i]);
                return;
            }
        }
    }
}

void TUciSession::Go(const std::vector<std::string>& words) {
    int depth = PlayDepth;
    long long whiteMs = -1, blackMs = -1, moveTimeMs = -1, nodes = -1;
    bool infinite = false;
    for (size_t i = 1; i < words.size(); ++i) {
        long long n = 0;
        // A keyword takes the next word as its number only when that whole word parses; otherwise
        // the keyword is skipped, so "go depth x" keeps PlayDepth.
        const bool hasNumber = i + 1 < words.size() && ParseInt(words[i + 1], n);
        if (words[i] == "perft") {
            // "perft" is counted at once on this thread and starts no search; its depth is clamped
            // to 1..20 and defaults to 1.
            Perft(hasNumber ? int(std::clamp<long long>(n, 1, 20)) : 1);
            return;
        }
        if (words[i] == "infinite")
            infinite = true; // depth after depth until "stop", each one reported
        if (!hasNumber)
            continue;
        if (words[i] == "depth")
            depth = int(std::clamp<long long>(n, 1, EngineMaxPly));
        else if (words[i] == "wtime")
            whiteMs = n;
        else if (words[i] == "btime")
            blackMs = n;
        else if (words[i] == "movetime")
            moveTimeMs = std::max<long long>(n, 0);
        else if (words[i] == "nodes")
            nodes = std::max<long long>(n, 1);
    }
    TEnginePosition position = Position;
    // Only the side to move's clock counts, in whole minutes: "wtime 150000" gives 2, under a
    // minute gives 0, and no clock gives NoTimeLimit.
    const long long ms = position.WhiteToMove ? whiteMs : blackMs;
    position.EngineTimeLeft =
        ms >= 0 ? int(std::min<long long>(ms / 60000, NoTimeLimit)) : NoTimeLimit;
    Engine->SetSearchDepth(depth);
    Engine->SetEarlierPositions(EarlierPlacements);
    // A stop flag left over from an earlier search is cleared before the worker starts.
    Engine->ClearStop();
    const long long started = NowMs();
    // A time, node or infinite limit needs depth after depth; otherwise one search runs at the set
    // depth. Worker is free here because HandleLine has just stopped any search, and position is
    // captured by copy.
    if (infinite || moveTimeMs >= 0 || nodes > 0) {
        Worker = std::thread([this, position, started, moveTimeMs, nodes] {
            RunDeepening(position, started, moveTimeMs, nodes);
        });
        return;
    }
    Worker = std::thread([this, position, started] { RunSearch(position, started); });
}

void TUciSession::RunDeepening(TEnginePosition position, long long started, long long moveTimeMs,
                               long long nodes) {
    TEngine& e = *Engine;
    std::thread clock;
    // The clock thread sleeps up to moveTimeMs on ClockWake. It asks for a stop only if the time
    // runs out before SearchDone is set. SearchDone is reset under the lock first, so a flag left
    // from earlier cannot end the wait at once.
    if (moveTimeMs >= 0) {
        {
            std::lock_guard<std::mutex> lock(ClockLock);
            SearchDone = false;
        }
        clock = std::thread([this, &e, moveTimeMs] {
            std::unique_lock<std::mutex> lock(ClockLock);
            if (!ClockWake.wait_for(lock, std::chrono::milliseconds(moveTimeMs),
                                    [this] { return SearchDone; }))
                e.RequestStop();
        });
    }
    // The node limit is counted in engine evaluations. It is lifted again after the loop so that a
    // later plain "go" is not limited.
    e.EvaluationLimit = nodes > 0 ? uint64_t(nodes) : UINT64_MAX;

    // The last depth searched to its end: its move, score, line and evaluations.
    bool have = false, hasMove = false;
    int depth = 0;
    int32_t score = 0;
    uint64_t evaluations = 0;
    PackedMove best = 0;
    std::string pv;
    for (int d = 1; d <= EngineMaxPly - 2; ++d) {
        e.SetSearchDepth(d);
        e.Think(position.View());
        // A book move ends the deepening at once, with that move as the whole line; no depth line
        // is sent.
        if (e.FromBook) {
            Send("info string " + e.LineText);
            have = hasMove = e.HasBestMove;
            best = e.BestMove;
            pv = ' ';
            pv += MoveToUci(best);
            break;
        }
        // A depth cut short by time, by the node limit or by "stop" is discarded, so the result of
        // the last complete depth is kept.
        if (e.LastSearchCut || e.StopRequested())
            break;
        have = true;
        hasMove = e.HasBestMove;
        best = e.BestMove;
        depth = e.LastDepth;
        score = e.LastScore;
        evaluations = e.EvaluationCount;
        pv.clear();
        for (int j = 0; j < e.VariationLength[0]; ++j) {
            pv += ' ';
            pv += MoveToUci(e.PrincipalVariation[0][j]);
        }
        Send("info depth " + std::to_string(depth) + " score " + UciScore(score) + " nodes " +
             std::to_string(evaluations) + " time " + std::to_string(NowMs() - started) +
             (pv.empty() ? std::string() : " pv" + pv));
        // No legal move, or the depth no longer grows (the per-ply arrays end there).
        if (!hasMove || e.LastDepth >= EngineMaxPly - 2)
            break;
        // Time is checked again so that no new depth begins once movetime is spent.
        if (moveTimeMs >= 0 && NowMs() - started >= moveTimeMs)
            break;
    }
    e.EvaluationLimit = UINT64_MAX;
    // SearchDone is set and the clock is woken before the join, so the clock thread returns at
    // once instead of sleeping out its time.
    if (clock.joinable()) {
        {
            std::lock_guard<std::mutex> lock(ClockLock);
            SearchDone = true;
        }
        ClockWake.notify_all();
        clock.join();
    }
    if (!have || !hasMove) {
        // Not even the first depth ended in time: any legal move will do.
        hasMove = AnyLegalMove(position, best);
    }
    Send("bestmove " + (hasMove ? MoveToUci(best) : std::string("0000")));
}

void TUciSession::Bench(int depth) {
    // An engine of its own, so that the figures do not depend on the session's settings.
    auto engine = std::make_unique<TEngine>();
    PrepareBenchmarkEngine(*engine);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<TBenchmarkSearch> results = RunBenchmark(*engine, depth);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    uint64_t total = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        const TBenchmarkSearch& r = results[i];
        total += r.Evaluations;
        Send("info string position " + std::to_string(i + 1) + " depth " + std::to_string(depth) +
             " score " + std::to_string(r.Score) + " evaluations " + std::to_string(r.Evaluations) +
             " move " + (r.Move ? MoveToUci(r.Move) : std::string("none")));
    }
    // Seconds are rounded to the nearest millisecond. With no measured time, the rate is reported
    // as 0 rather than dividing by zero.
    const long long ms = (long long)(seconds * 1000.0 + 0.5);
    Send("Total evaluations: " + std::to_string(total));
    Send("Time (ms): " + std::to_string(ms));
    Send("Evaluations per second: " +
         std::to_string(seconds > 0 ? (unsigned long long)(double(total) / seconds) : 0ull));
}

bool TUciSession::AnyLegalMove(const TEnginePosition& position, PackedMove& move) {
    Board->Load(position);
    Board->GenerateAll();
    for (int i = Board->FirstMove[0]; i < Board->EndMove[0]; ++i) {
        // Each generated move is tried with MakeMove and undone right away; the first one accepted
        // is returned.
        if (Board->MakeMove(Board->MoveStack[i].Packed())) {
            Board->UnmakeMove();
            move = Board->MoveStack[i].Packed();
            return true;
        }
    }
    return false;
}

void TUciSession::RunSearch(TEnginePosition position, long long started) {
    TEngine& e = *Engine;
    // One search at the depth Go set; "stop" can cut it short through RequestStop.
    e.Think(position.View());
    const long long elapsed = NowMs() - started;

    PackedMove best = e.BestMove;
    bool hasMove = e.HasBestMove;
    if (!hasMove) {
        // Stopped before the search began: any legal move will do.
        hasMove = AnyLegalMove(position, best);
    }
    if (e.FromBook) {
        Send("info string " + e.LineText);
        // A book move is reported at depth 0 with score cp 0, with the book move as the whole
        // line.
        Send("info depth 0 score cp 0 nodes " + std::to_string(e.EvaluationCount) + " time " +
             std::to_string(elapsed) + " pv " + MoveToUci(best));
    } else {
        std::string pv;
        for (int j = 0; j < e.VariationLength[0]; ++j) {
            pv += ' ';
            pv += MoveToUci(e.PrincipalVariation[0][j]);
        }
        Send("info depth " + std::to_string(e.LastDepth) + " score " + UciScore(e.LastScore) +
             " nodes " + std::to_string(e.EvaluationCount) + " time " + std::to_string(elapsed) +
             (pv.empty() ? std::string() : " pv" + pv));
        // Without first-move truncation, each ';'-terminated item of ScoreListText goes out as its
        // own info string. Text after the last ';' is not sent.
        if (!e.FirstMoveTruncation) {
            std::string item;
            for (char c : e.ScoreListText) {
                if (c != ';') {
                    item += c;
                    continue;
                }
                Send("info string " + item);
                item.clear();
            }
        }
    }
    Send("bestmove " + (hasMove ? MoveToUci(best) : std::string("0000")));
}

void TUciSession::StopSearch() {
    // Nothing to do when no search was started or it has already been joined.
    if (!Worker.joinable())
        return;
    Engine->RequestStop();
    Worker.join();
    // The stop flag is cleared after the join so the next search does not begin stopped.
    Engine->ClearStop();
}

void TUciSession::WaitForSearch() {
    // Joins without asking for a stop, so a search with a limit finishes and reports its move.
    if (Worker.joinable())
        Worker.join();
}

void TUciSession::Perft(int depth) {
    std::vector<std::pair<std::string, uint64_t>> lines;
    // The Referee option counts by asking the board's rules about every square pair; otherwise the
    // engine's PerftDivide runs on Board.
    if (Referee) {
        lines = RefereePerftDivide(Position, depth);
    } else {
        Board->Load(Position);
        for (const auto& [move, count] : PerftDivide(*Board, depth))
            lines.emplace_back(MoveToUci(move), count);
    }
    uint64_t total = 0;
    for (const auto& [move, count] : lines) {
        Send(move + ": " + std::to_string(count));
        total += count;
    }
    // An empty line separates the per-move counts from the total.
    Send("");
    Send("Nodes searched: " + std::to_string(total));
}
