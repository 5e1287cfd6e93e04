/*
 * Tests the 8252-byte layout of one player record. WritePlayerRecord puts every field at a fixed
 * offset in little-endian form, and ReadPlayerRecord reads it back. Names and passwords are
 * Windows-1251 text after a length byte, cut to 20 and 12 characters. A computer player with a
 * different value in every engine field makes any field at the wrong offset show. Reserved bytes
 * come back exactly as they were read.
 */
#include "players/PlayerRecord.h"
#include "players/FileBytes.h"
#include "players/ShortString.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Serialise(const PlayerRecord& record) {
    // The buffer starts filled with 0x55, so any byte the writer skips stands out.
    QByteArray bytes(PlayerRecordSize, '\x55');
    WritePlayerRecord(record, bytes.data());
    return bytes;
}

int32_t IntAt(const QByteArray& bytes, int offset) {
    return GetInt32(bytes.constData() + offset);
}

PlayerRecord ComputerPlayer() {
    PlayerRecord p = NewPlayer(u"Компьютер"_s, QString(), 3);
    p.Engine = EngineParameters::DialogDefaults();
    p.Engine.SearchDepth = 4;
    // Distinct values everywhere, so a field written at the wrong place shows.
    int32_t v = 1000;
    // The tables hold 64 values each and are numbered on from 1000: pawn gets 1000 to 1063, knight
    // 1064 to 1127, and so on, up to queen ending at 1319.
    for (auto* table : {&p.Engine.PawnTable, &p.Engine.KnightTable, &p.Engine.BishopTable,
                        &p.Engine.RookTable, &p.Engine.QueenTable}) {
        for (auto& x : *table) {
            x = v++;
        }
    }
    p.Engine.PieceValues = {101, 302, 303, 504, 905, 20006};
    p.Engine.DrawLevel = -7;
    p.Engine.ResignLevel = -808;
    p.Engine.DoubledPawn = 11;
    p.Engine.PassedPawn = 12;
    p.Engine.IsolatedPawn = 13;
    p.Engine.RookOpenFile = 14;
    p.Engine.RookHalfOpenFile = 15;
    p.Engine.MaxPositions = 250000;
    return p;
}

TEST(PlayerRecord, FieldsSitAtTheirOffsets) {
    PlayerRecord p = ComputerPlayer();
    p.Wins = 17;
    p.Losses = -2;
    p.Draws = 0x01020304;
    p.Rating = 2345;
    const QByteArray b = Serialise(p);

    // Layout: name length at byte 0 with 20 bytes of text, password length at 21 with 12 bytes,
    // padding at 34 and 35, then wins, losses, draws, rating and id every 4 bytes from 36.
    ASSERT_EQ(b.size(), 8252);
    EXPECT_EQ(b[0], 9); // "Компьютер"
    EXPECT_EQ(uint8_t(b[1]), 0xCA);
    EXPECT_EQ(b[21], 0); // no password
    EXPECT_EQ(b[34], 0);
    EXPECT_EQ(b[35], 0);
    EXPECT_EQ(IntAt(b, 36), 17);
    EXPECT_EQ(IntAt(b, 40), -2);
    EXPECT_EQ(b.mid(44, 4), QByteArray("\x04\x03\x02\x01", 4)); // little-endian
    EXPECT_EQ(IntAt(b, 48), 2345);
    EXPECT_EQ(IntAt(b, 52), 3);

    // From 56: search depth; six piece values at 60 to 80; five tables of 256 bytes each from 84
    // to 1363; then seven single values from 1364 to 1392. The reserved area fills the last 6856
    // bytes from 1396 and is zero here.
    const struct {
        int offset;
        int32_t value;
    } engine[] = {
        {56, 4},     {60, 101},   {80, 20006},  {84, 1000},   {336, 1063}, {340, 1064},
        {596, 1128}, {852, 1192}, {1108, 1256}, {1360, 1319}, {1364, -7},  {1368, -808},
        {1372, 11},  {1376, 12},  {1380, 13},   {1384, 14},   {1388, 15},  {1392, 250000},
    };
    for (const auto& e : engine) {
        EXPECT_EQ(IntAt(b, e.offset), e.value) << "offset " << e.offset;
    }
    EXPECT_EQ(b.mid(1396), QByteArray(6856, '\0'));
}

TEST(PlayerRecord, ReadsBackWhatWasWritten) {
    PlayerRecord p = ComputerPlayer();
    p.Password = u"секрет"_s;
    // Reserved has 6856 entries, so index 6855 is the last byte of the record.
    p.Reserved[0] = 0xAB;
    p.Reserved[6855] = 0xCD;
    const QByteArray b = Serialise(p);
    EXPECT_EQ(ReadPlayerRecord(b.constData()), p);
    // A computer player's parameters come back value for value.
    EXPECT_EQ(ReadPlayerRecord(b.constData()).Engine, p.Engine);
}

TEST(PlayerRecord, KeepsReservedBytesAsRead) {
    QByteArray b = Serialise(NewPlayer(u"A"_s, {}, 1));
    // Every reserved byte is set to a different value, and reading then writing must give the same
    // bytes back.
    for (int i = PlayerReservedOffset; i < PlayerRecordSize; ++i) {
        b[i] = char(i * 7);
    }
    const PlayerRecord read = ReadPlayerRecord(b.constData());
    EXPECT_EQ(Serialise(read).mid(PlayerReservedOffset), b.mid(PlayerReservedOffset));
}

struct ShortFieldCase {
    const char* what;
    QString text;
    int offset;
    int width;
    QString expected;
};

TEST(PlayerRecord, NamesAndPasswordsFitTheirFieldsExactly) {
    const QString name20 = u"Абвгдежзийклмнопрсту"_s;
    const QString pass12 = u"пароль123456"_s;
    const ShortFieldCase cases[] = {
        {"name of 20", name20, 0, 20, name20},
        {"name of 21 is cut", name20 + u'ф', 0, 20, name20},
        {"long name is cut", name20 + name20, 0, 20, name20},
        {"password of 12", pass12, 21, 12, pass12},
        {"password of 13 is cut", pass12 + u'x', 21, 12, pass12},
        {"empty password", QString(), 21, 12, QString()},
    };
    for (const auto& c : cases) {
        PlayerRecord p = NewPlayer(u"x"_s, {}, 1);
        (c.offset == 0 ? p.Name : p.Password) = c.text;
        const QByteArray b = Serialise(p);
        // The length byte equals the number of characters kept, for example 20 for a 21-character
        // name.
        EXPECT_EQ(uint8_t(b[c.offset]), c.expected.size()) << c.what;
        EXPECT_EQ(b.mid(c.offset + 1, c.expected.size()), ToWindows1251(c.expected)) << c.what;
        // Nothing spills into the next field: the byte after the name field is the password's
        // length byte, the one after the password field is padding.
        const PlayerRecord back = ReadPlayerRecord(b.constData());
        EXPECT_EQ(c.offset == 0 ? back.Name : back.Password, c.expected) << c.what;
        EXPECT_EQ(c.offset == 0 ? back.Password : back.Name, c.offset == 0 ? QString() : u"x"_s)
            << c.what;
    }
}

TEST(PlayerRecord, DamagedLengthBytesStayInsideTheirFields) {
    QByteArray b = Serialise(NewPlayer(u"Иван"_s, u"пароль"_s, 1));
    // 255 and 200 exceed the field widths, so reading holds them to 20 and 12 instead of running
    // into the next field.
    b[0] = char(255);
    b[21] = char(200);
    const PlayerRecord p = ReadPlayerRecord(b.constData());
    EXPECT_EQ(p.Name.size(), 20);
    EXPECT_EQ(p.Password.size(), 12);
    EXPECT_TRUE(p.Name.startsWith(u"Иван"_s));
}

TEST(PlayerRecord, TextIsWindows1251) {
    EXPECT_EQ(ToWindows1251(u"Иван Ёж"_s), QByteArray("\xC8\xE2\xE0\xED\x20\xA8\xE6"));
    EXPECT_EQ(FromWindows1251(QByteArray("\xC8\xE2\xE0\xED")), u"Иван"_s);
    // A character the code page lacks takes one byte, so a cut never splits it.
    EXPECT_EQ(ToWindows1251(u"a\u4e2db😀c"_s), QByteArray("a?b?c"));
}

TEST(PlayerRecord, NewPlayerStartsAt1900AsAPerson) {
    const PlayerRecord p = NewPlayer(u"Новичок"_s, u"1"_s, 7);
    // A new player starts at rating 1900, with the given id, as a person, and with all counters at
    // zero.
    EXPECT_EQ(p.Rating, 1900);
    EXPECT_EQ(p.PlayerId, 7);
    EXPECT_FALSE(p.IsComputer());
    EXPECT_EQ(p.Wins + p.Losses + p.Draws, 0);
}

} // namespace
