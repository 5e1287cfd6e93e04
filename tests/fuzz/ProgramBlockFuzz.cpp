// The reserved bytes of a player record of any content: the program's block is either
// refused or taken whole, and what is taken is exactly what writing it back gives.

#include "FuzzTargets.h"

#include "players/ProgramPlayer.h"

#include <algorithm>
#include <vector>

int FuzzProgramBlock(const uint8_t* data, size_t size) {
    // The input is the start of the reserved bytes; the rest of them stays zero.
    std::vector<uint8_t> reserved(PlayerReservedSize, 0);
    std::copy_n(data, std::min(size, reserved.size()), reserved.begin());
    // Read from exactly the bytes there are, too: nothing past them is looked at.
    const auto cut = DecodeProgramBlock(data, size);
    const auto settings = DecodeProgramBlock(reserved.data(), reserved.size());
    FuzzCheck(!cut || settings, "a block inside the input is a block inside the record");
    if (!settings) {
        return 0;
    }
    QString error;
    const auto again = EncodeProgramBlock(*settings, error);
    FuzzCheck(again.has_value(), "settings that were read can be written");
    FuzzCheck(again->size() <= reserved.size() &&
                  std::equal(again->begin(), again->end(), reserved.begin()),
              "settings are written back to the bytes they were read from");

    PlayerRecord record;
    std::copy(reserved.begin(), reserved.end(), record.Reserved.begin());
    record.Engine.SearchDepth = 1;
    FuzzCheck(IsProgramPlayer(record), "a record with a block is a program player");
    ClearProgramSettings(record);
    FuzzCheck(!ProgramSettings(record).has_value(), "a cleared block is gone");
    FuzzCheck(std::all_of(record.Reserved.begin(), record.Reserved.begin() + again->size(),
                          [](uint8_t b) { return b == 0; }),
              "clearing zeroes the block");
    FuzzCheck(std::equal(record.Reserved.begin() + again->size(), record.Reserved.end(),
                         reserved.begin() + again->size()),
              "clearing keeps the bytes after the block");
    return 0;
}
