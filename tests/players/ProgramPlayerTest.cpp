/*
 * Tests the block that stores an external program's settings in a player record's reserved bytes.
 * EncodeProgramBlock and DecodeProgramBlock fix its byte layout, SetProgramSettings and
 * ClearProgramSettings write it into a PlayerRecord while leaving the bytes after it alone, and
 * ProgramCommandLine with SetProgramCommandLine turn program and arguments into one quoted line
 * and back. Damaged, resealed and random blocks must decode to nothing, or to settings that encode
 * back to the very same bytes.
 */
#include "players/ProgramPlayer.h"
#include "players/PlayerRecord.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// Settings with something in program, arguments, options and limit: an argument holding a space,
// an option with an empty value and a move-time limit of 1500.
TProgramSettings Stockfish() {
    TProgramSettings s;
    s.Program = u"/usr/games/stockfish"_s;
    s.Arguments = {u"--uci"_s, u"с пробелом"_s};
    s.Options = {{u"Skill Level"_s, u"5"_s},
                 {u"UCI_LimitStrength"_s, u"true"_s},
                 {u"UCI_Elo"_s, u"1500"_s},
                 {u"Debug Log File"_s, QString()}};
    s.Limit = TProgramLimit::MoveTime;
    s.LimitValue = 1500;
    return s;
}

// A computer player whose reserved bytes hold what an older program left there.
PlayerRecord OldRecord(uint8_t filler) {
    PlayerRecord p = NewPlayer(u"Старый"_s, QString(), 2);
    p.Engine = EngineParameters::DialogDefaults();
    for (size_t i = 0; i < p.Reserved.size(); ++i) {
        // Adding 7 per index makes neighbouring bytes differ, the sum wrapping modulo 256, so a
        // byte the block code moves or zeroes shows up in a comparison.
        p.Reserved[i] = static_cast<uint8_t>(filler + i * 7);
    }
    return p;
}

// Fails the current test with the encoder's error text and yields an empty vector when encoding is
// refused.
std::vector<uint8_t> Block(const TProgramSettings& s) {
    QString error;
    auto block = EncodeProgramBlock(s, error);
    EXPECT_TRUE(block.has_value()) << error.toStdString();
    return block.value_or(std::vector<uint8_t>{});
}

// Writes v low byte first, the order in which the length at offset 8 and the trailing checksum are
// stored.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// The checksum of a changed block made right again, so that only the change is judged.
uint32_t Crc(const std::vector<uint8_t>& b, size_t n) {
    // Bitwise reflected CRC-32 with polynomial 0xEDB88320, started at all ones and inverted at the
    // end; Reseal runs it over every byte before the checksum, header included.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= b[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void Reseal(std::vector<uint8_t>& b) {
    PutU32(b, b.size() - 4, Crc(b, b.size() - 4));
}

std::optional<TProgramSettings> Decode(const std::vector<uint8_t>& b) {
    // The block goes at the start of a zeroed area of PlayerReservedSize bytes, as it lies in a
    // record; b must be no longer than that area.
    std::vector<uint8_t> reserved(PlayerReservedSize, 0);
    std::copy(b.begin(), b.end(), reserved.begin());
    return DecodeProgramBlock(reserved.data(), reserved.size());
}

} // namespace

TEST(ProgramPlayerTest, SettingsRoundTripThroughTheRecordFile) {
    PlayerRecord p = OldRecord(3);
    QString error;
    ASSERT_TRUE(SetProgramSettings(p, Stockfish(), error)) << error.toStdString();

    QByteArray bytes(PlayerRecordSize, '\0');
    WritePlayerRecord(p, bytes.data());
    const PlayerRecord back = ReadPlayerRecord(bytes.constData());
    EXPECT_TRUE(back.IsComputer());
    EXPECT_TRUE(IsProgramPlayer(back));
    EXPECT_EQ(ProgramSettings(back), Stockfish());
}

TEST(ProgramPlayerTest, BlockLayoutIsTheDocumentedOne) {
    TProgramSettings s;
    s.Program = u"ab"_s;
    s.Limit = TProgramLimit::Depth;
    s.LimitValue = 9;
    const std::vector<uint8_t> b = Block(s);
    // A 12-byte header: the 6-byte tag with its zero, version byte 1 and a zero byte, then a
    // 32-bit payload length; the 13-byte payload is a program string with a 2-byte length (2 + 2),
    // two counts in 4 bytes, and a limit kind byte with a 32-bit value (5).
    const std::vector<uint8_t> expected = {'B', 'V', 'U', 'C', 'I', 0, 1,
                                           0,   13,  0,   0,   0,  // tag, version, payload length
                                           2,   0,   'a', 'b',     // program
                                           0,   0,   0,   0,       // no arguments, no options
                                           1,   9,   0,   0,   0}; // depth 9
    ASSERT_EQ(b.size(), expected.size() + 4);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), b.begin()));
    EXPECT_EQ(b[b.size() - 4] | b[b.size() - 3] << 8 | b[b.size() - 2] << 16 |
                  uint32_t(b[b.size() - 1]) << 24,
              Crc(b, b.size() - 4));
}

TEST(ProgramPlayerTest, WritingAndClearingTouchOnlyTheBlocksBytes) {
    const PlayerRecord old = OldRecord(11);
    EXPECT_FALSE(IsProgramPlayer(old));
    EXPECT_FALSE(ProgramSettings(old).has_value());

    // Clearing a record without a block changes nothing at all.
    PlayerRecord cleared = old;
    ClearProgramSettings(cleared);
    EXPECT_EQ(cleared, old);

    PlayerRecord p = old;
    QString error;
    ASSERT_TRUE(SetProgramSettings(p, Stockfish(), error));
    // n is the length of the full block; from byte n on the record must keep OldRecord's filler.
    const size_t n = Block(Stockfish()).size();
    EXPECT_EQ(p.Engine, old.Engine);
    for (size_t i = n; i < p.Reserved.size(); ++i) {
        ASSERT_EQ(p.Reserved[i], old.Reserved[i]) << "reserved byte " << i;
    }

    // A shorter block over a longer one leaves no trace of the longer one.
    TProgramSettings small;
    small.Program = u"g"_s;
    ASSERT_TRUE(SetProgramSettings(p, small, error));
    EXPECT_EQ(ProgramSettings(p), small);
    const size_t m = Block(small).size();
    for (size_t i = m; i < n; ++i) {
        ASSERT_EQ(p.Reserved[i], 0) << "reserved byte " << i;
    }

    ClearProgramSettings(p);
    EXPECT_FALSE(IsProgramPlayer(p));
    EXPECT_TRUE(p.IsComputer());
    // Clearing keeps the record a computer player and zeroes the block's area; bytes past the
    // longest block written still hold the old filler.
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(p.Reserved[i], 0) << "reserved byte " << i;
    }
    for (size_t i = n; i < p.Reserved.size(); ++i) {
        ASSERT_EQ(p.Reserved[i], old.Reserved[i]) << "reserved byte " << i;
    }
}

TEST(ProgramPlayerTest, APersonBecomesAComputerPlayer) {
    PlayerRecord p = NewPlayer(u"Человек"_s, QString(), 1);
    ASSERT_FALSE(p.IsComputer());
    QString error;
    ASSERT_TRUE(SetProgramSettings(p, Stockfish(), error));
    EXPECT_GT(p.Engine.SearchDepth, 0);
    EXPECT_TRUE(IsProgramPlayer(p));
    // A block in a person's record does not make a program player of it.
    p.Engine.SearchDepth = 0;
    EXPECT_FALSE(IsProgramPlayer(p));
}

TEST(ProgramPlayerTest, DamagedBlocksAreNoBlock) {
    const std::vector<uint8_t> good = Block(Stockfish());
    ASSERT_EQ(Decode(good), Stockfish());
    const size_t payloadEnd = good.size() - 4;

    struct Case {
        const char* What;
        std::function<void(std::vector<uint8_t>&)> Damage;
        bool Reseal;
    };
    // Cases marked to reseal get a correct checksum again, so only the damaged field can cause the
    // refusal; the others keep the old checksum, which the changed bytes no longer match. The
    // limit kind is the fifth byte before payloadEnd and its value the four after it; the
    // move-time limit makes 0 invalid.
    const Case cases[] = {
        {"wrong tag", [](auto& b) { b[1] = 'W'; }, true},
        {"tag without its zero", [](auto& b) { b[5] = 'X'; }, true},
        {"newer version", [](auto& b) { b[6] = 2; }, true},
        {"version 0", [](auto& b) { b[6] = 0; }, true},
        {"length past the reserved bytes", [](auto& b) { PutU32(b, 8, PlayerReservedSize); },
         false},
        {"length of 2^32 - 1", [](auto& b) { PutU32(b, 8, 0xFFFFFFFFu); }, false},
        {"length one short", [&](auto& b) { PutU32(b, 8, uint32_t(payloadEnd - 13)); }, false},
        {"checksum", [](auto& b) { b[b.size() - 1] ^= 0x40; }, false},
        {"payload byte", [](auto& b) { b[20] ^= 1; }, false},
        {"program string past the payload",
         [](auto& b) {
             // Bytes 12 and 13 are the program's length field; 0xFFFF claims 65535 bytes, far more
             // than the payload holds.
             b[12] = 0xFF;
             b[13] = 0xFF;
         },
         true},
        {"argument count past the payload",
         [](auto& b) {
             // The program's bytes start at 14 and number fewer than 256 here, so 14 + b[12] is
             // the first byte of the argument count.
             const size_t at = 14 + b[12];
             b[at] = 0xFF;
         },
         true},
        {"bad UTF-8 in the program",
         [](auto& b) {
             // 0xC3 opens a two-byte sequence, and 0x28 is not a continuation byte.
             b[14] = 0xC3;
             b[15] = 0x28;
         },
         true},
        {"overlong UTF-8 in the program",
         [](auto& b) {
             // 0xC0 0xAF is a two-byte form of a character that has a one-byte form, which UTF-8
             // forbids.
             b[14] = 0xC0;
             b[15] = 0xAF;
         },
         true},
        {"unknown limit kind", [&](auto& b) { b[payloadEnd - 5] = 3; }, true},
        {"limit of 0 with a time per move", [&](auto& b) { PutU32(b, payloadEnd - 4, 0); }, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        c.Damage(b);
        if (c.Reseal) {
            Reseal(b);
        }
        EXPECT_FALSE(Decode(b).has_value()) << c.What;
    }

    // A payload with a byte left over after its last field.
    std::vector<uint8_t> longer(good.begin(), good.end() - 4);
    longer.push_back(0);
    PutU32(longer, 8, uint32_t(longer.size() - 12));
    longer.resize(longer.size() + 4);
    Reseal(longer);
    EXPECT_FALSE(Decode(longer).has_value()) << "trailing byte";

    // A block cut short by the bytes that are there.
    EXPECT_FALSE(DecodeProgramBlock(good.data(), good.size() - 1).has_value());
    // With the exact size the same bytes decode, so the size passed bounds what the decoder may
    // read.
    EXPECT_TRUE(DecodeProgramBlock(good.data(), good.size()).has_value());
}

TEST(ProgramPlayerTest, SettingsThatDoNotFitOrMakeNoSenseAreRefused) {
    struct Case {
        const char* What;
        std::function<void(TProgramSettings&)> Change;
    };
    // Each case breaks one rule: a blank program, a nameless option, a depth of 0, or a block too
    // large, from 'я' taking two UTF-8 bytes per character, from 70000 bytes exceeding what a
    // 2-byte length holds, or from 1000 options.
    const Case cases[] = {
        {"no program", [](auto& s) { s.Program = u"  "_s; }},
        {"option without a name", [](auto& s) { s.Options.emplace_back(QString(), u"1"_s); }},
        {"depth of 0",
         [](auto& s) {
             s.Limit = TProgramLimit::Depth;
             s.LimitValue = 0;
         }},
        {"long program path", [](auto& s) { s.Program = QString(PlayerReservedSize, u'я'); }},
        {"path longer than its length field", [](auto& s) { s.Program = QString(70000, u'a'); }},
        {"many options",
         [](auto& s) {
             for (int i = 0; i < 1000; ++i) {
                 s.Options.emplace_back(u"Option %1"_s.arg(i), u"value"_s);
             }
         }},
    };
    for (const Case& c : cases) {
        TProgramSettings s = Stockfish();
        c.Change(s);
        PlayerRecord p = OldRecord(5);
        const PlayerRecord before = p;
        QString error;
        EXPECT_FALSE(SetProgramSettings(p, s, error)) << c.What;
        EXPECT_FALSE(error.isEmpty()) << c.What;
        // A refused setting leaves the record exactly as it was, filler included.
        EXPECT_EQ(p, before) << c.What;
    }

    // The largest program path that fits is taken, one byte more is not.
    TProgramSettings s;
    // 12 header bytes, 4 checksum bytes, 2 for the program length, 4 for the counts and 5 for the
    // limit: PlayerReservedSize - 27 one-byte characters fill the reserved bytes exactly.
    s.Program = QString(PlayerReservedSize - 12 - 4 - 2 - 4 - 5, u'a');
    QString error;
    PlayerRecord p = OldRecord(1);
    ASSERT_TRUE(SetProgramSettings(p, s, error)) << error.toStdString();
    EXPECT_EQ(ProgramSettings(p), s);
    s.Program += u'a';
    EXPECT_FALSE(SetProgramSettings(p, s, error));
}

TEST(ProgramPlayerTest, RandomReservedBytesAreReadSafely) {
    // A fixed seed makes each run test the same 3000 byte patterns.
    std::mt19937 random(20261212);
    const std::vector<uint8_t> good = Block(Stockfish());
    std::vector<uint8_t> reserved(PlayerReservedSize);
    for (int round = 0; round < 3000; ++round) {
        std::generate(reserved.begin(), reserved.end(), [&] { return uint8_t(random()); });
        if (round % 2 == 0) {
            // Mostly a sound block with a few bytes changed: that reaches the fields.
            std::copy(good.begin(), good.end(), reserved.begin());
            // k starts at 0 to 3, so 1 to 4 bytes of the block are overwritten.
            for (int k = random() % 4; k >= 0; --k) {
                reserved[random() % good.size()] = uint8_t(random());
            }
            // Every fourth round the checksum is recomputed, so the changed fields themselves must
            // be judged.
            if (round % 4 == 0) {
                std::vector<uint8_t> b(reserved.begin(), reserved.begin() + good.size());
                Reseal(b);
                std::copy(b.begin(), b.end(), reserved.begin());
            }
        }
        const auto s = DecodeProgramBlock(reserved.data(), reserved.size());
        if (s) {
            // Whatever is taken encodes again to the very bytes it came from.
            QString error;
            const auto again = EncodeProgramBlock(*s, error);
            ASSERT_TRUE(again.has_value());
            // Decoded settings must have a single encoding: encoding them again gives exactly the
            // bytes at the start of the reserved area.
            ASSERT_TRUE(std::equal(again->begin(), again->end(), reserved.begin()));
        }
    }
}

TEST(ProgramPlayerTest, CommandLineQuotesWhatNeedsIt) {
    TProgramSettings s;
    s.Program = u"/opt/my engine/run"_s;
    s.Arguments = {u"--uci"_s, u"say \"hi\""_s};
    // The path holds a space and is quoted, --uci needs nothing, and the argument with quotes is
    // quoted with each quote inside written as three.
    EXPECT_EQ(ProgramCommandLine(s), u"\"/opt/my engine/run\" --uci \"say \"\"\"hi\"\"\"\""_s);
    // What is printed splits back into the program and its arguments.
    TProgramSettings back;
    ASSERT_TRUE(SetProgramCommandLine(back, ProgramCommandLine(s)));
    EXPECT_EQ(back.Program, s.Program);
    EXPECT_EQ(back.Arguments, s.Arguments);
}

TEST(ProgramPlayerTest, ALineWithoutAProgramChangesNothing) {
    // An empty or blank line, or a quoted program that is empty or only spaces, gives no program
    // to take.
    for (const QString& line : {u""_s, u"   "_s, u"\t"_s, u"\"\""_s, u"\"  \" --uci"_s}) {
        TProgramSettings s;
        s.Program = u"/usr/games/engine"_s;
        s.Arguments = {u"-x"_s};
        const TProgramSettings before = s;
        EXPECT_FALSE(SetProgramCommandLine(s, line)) << line.toStdString();
        EXPECT_EQ(s, before) << line.toStdString();
    }
    TProgramSettings s;
    // Runs of spaces before, between and after the words separate them and give no empty
    // arguments.
    ASSERT_TRUE(SetProgramCommandLine(s, u"  engine  -t 2 "_s));
    EXPECT_EQ(s.Program, u"engine"_s);
    EXPECT_EQ(s.Arguments, QStringList({u"-t"_s, u"2"_s}));
}
