#pragma once
// A computer player that is an external chess program speaking UCI. Its settings live in
// the player record's reserved bytes as one block; the rest of the record is that of any
// computer player (SearchDepth > 0), so every reader of the player file that knows nothing
// of programs still sees a computer player. The block, little-endian, from Reserved[0]:
//
//    0  the tag "BVUCI" and a 0 byte     12  payload: the fields below, back to back
//    6  version (uint16) = 1             12 + n  CRC-32 of bytes 0 .. 12 + n - 1
//    8  payload length n (uint32)
//
// payload: program (string), argument count (uint16), each argument (string), option
// count (uint16), each option's name and value (strings), limit kind (uint8: 0 the game
// clock, 1 a fixed depth, 2 a time per move in ms), limit value (uint32; 0 with kind 0).
// A string is its UTF-8 byte count (uint16) and its bytes.
//
// A block is taken only when every part of it checks out against the bytes that are
// there: tag, version, length within the reserved bytes, every field inside the payload
// and filling it exactly, the checksum, valid UTF-8. Anything else is no block at all.

#include "players/PlayerRecord.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

enum class TProgramLimit : uint8_t {
    GameClock = 0, // the program gets the clocks of the game
    Depth = 1,     // a fixed depth in plies
    MoveTime = 2,  // a fixed time per move in milliseconds
};

struct TProgramSettings {
    QString Program;                                  // the executable's path
    QStringList Arguments;                            // passed to it as they are
    std::vector<std::pair<QString, QString>> Options; // UCI options set after the handshake
    TProgramLimit Limit = TProgramLimit::GameClock;
    uint32_t LimitValue = 0; // plies or milliseconds; 0 with the game clock

    bool operator==(const TProgramSettings&) const = default;
};

// Bytes before the payload and after it.
inline constexpr int ProgramBlockHeaderSize = 12;
inline constexpr int ProgramBlockChecksumSize = 4;
inline constexpr uint16_t ProgramBlockVersion = 1;

// The block for settings, or nothing with a Russian message in error when the settings
// are not valid (no program, an empty option name, a limit of 0) or do not fit.
std::optional<std::vector<uint8_t>> EncodeProgramBlock(const TProgramSettings& settings,
                                                       QString& error);

// The settings held by the reserved bytes, or nothing when they hold no sound block.
std::optional<TProgramSettings> DecodeProgramBlock(const uint8_t* reserved, size_t size);

// Whether record is a computer player played by an external program.
bool IsProgramPlayer(const PlayerRecord& record);

// The program's settings, when record holds a sound block.
std::optional<TProgramSettings> ProgramSettings(const PlayerRecord& record);

// Writes the block into record's reserved bytes: only the block's bytes change (and those
// of a sound block that was there before, which are cleared first). A record that was not
// a computer player gets the dialog's engine parameters so that SearchDepth > 0. False,
// with a Russian message and record untouched, when the settings are refused.
bool SetProgramSettings(PlayerRecord& record, const TProgramSettings& settings, QString& error);

// Zeroes the bytes of a sound block; reserved bytes that hold no block stay as they are.
// The player stays a computer player, of the built-in engine.
void ClearProgramSettings(PlayerRecord& record);

// The command line as one line of text, arguments quoted where they need it.
QString ProgramCommandLine(const TProgramSettings& settings);

// Program and arguments from one line of text, split at blanks outside double quotes (the
// quoting ProgramCommandLine writes). False, and settings untouched, when the line names no
// program.
bool SetProgramCommandLine(TProgramSettings& settings, const QString& line);
