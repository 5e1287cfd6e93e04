#pragma once
// The bodies of the fuzz targets, one per file reader. libFuzzer reaches each through
// FuzzMain.cpp; the ordinary test run feeds the same functions every file kept under
// tests/fuzz/corpus/<target>/, so a corpus file that once broke a reader keeps being tried.

#include <cstddef>
#include <cstdint>

// Reports a broken promise of a reader: the fuzzer aborts on it, the replay test turns it
// into a failure of the corpus file being replayed. Never returns.
[[noreturn]] void FuzzFailed(const char* what);

inline void FuzzCheck(bool condition, const char* what) {
    if (!condition) {
        FuzzFailed(what);
    }
}

// "Players.rat" (the input is taken both as deciphered content and as the file itself).
int FuzzPlayerFile(const uint8_t* data, size_t size);
// "Players.imi", the photo library.
int FuzzResourceLib(const uint8_t* data, size_t size);
// A ".tbl" table file.
int FuzzTableFile(const uint8_t* data, size_t size);
// An ".adj" adjourned game.
int FuzzAdjournFile(const uint8_t* data, size_t size);
// The move sound "1.wav".
int FuzzWaveFile(const uint8_t* data, size_t size);
// "Opening.dat", the opening book.
int FuzzOpeningBook(const uint8_t* data, size_t size);
// Clipboard text pasted onto a board.
int FuzzPaste(const uint8_t* data, size_t size);
// The reserved bytes of a player record holding an external program's settings.
int FuzzProgramBlock(const uint8_t* data, size_t size);
// A PGN file of games (the archive, or one opened for import).
int FuzzPgn(const uint8_t* data, size_t size);
// What a UCI chess program writes on its output.
int FuzzUciLines(const uint8_t* data, size_t size);
