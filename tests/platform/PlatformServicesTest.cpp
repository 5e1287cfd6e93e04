/*
 * Checks the platform services the game relies on. TSettings keeps sound, minutes and table path
 * in a file, with defaults when values are missing and limits on bad values. ParseWave turns
 * RIFF/WAVE bytes into 16-bit samples with one or two channels; the file reader and player build
 * on it and turn every fault into a refusal or silence. The help lookup finds the shipped files
 * and hands only the .chm file to the desktop opener. WAV files are built byte by byte with
 * little-endian helpers, and the last tests read the real data folder from the source tree.
 */
#include "platform/Help.h"
#include "platform/Settings.h"
#include "platform/Sound.h"
#include "platform/WaveFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <random>

namespace {

// ---------------------------------------------------------------- settings store

class SettingsStore : public ::testing::Test {
protected:
    // The file lives in the fixture's temporary folder, so each test starts with no stored
    // settings.
    QString FileName() const { return FDir.filePath(QStringLiteral("Borvidy.conf")); }
    QByteArray FileText() const {
        QFile file(FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteFile(const QByteArray& text) {
        QFile file(FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir FDir;
};

// Reading alone leaves every value unset and writes no file.
TEST_F(SettingsStore, FirstStartHasNoValuesAndCreatesNothing) {
    {
        TSettings settings(FileName());
        EXPECT_FALSE(settings.Sound());
        EXPECT_FALSE(settings.TimeControl());
        EXPECT_FALSE(settings.Table());
    }
    EXPECT_FALSE(QFile::exists(FileName()));
}

// The inner scope destroys the store before its file is read. Sound is stored as a number,
// "Sound=0", not as a word.
TEST_F(SettingsStore, ExitWritesSoundAsNumberAndTimeControl) {
    {
        TSettings settings(FileName());
        EXPECT_TRUE(settings.SetSound(false));
        EXPECT_TRUE(settings.SetTimeControl(90));
    }
    const QByteArray text = FileText();
    EXPECT_TRUE(text.contains("Sound=0")) << text.constData();
    EXPECT_TRUE(text.contains("TimeControl=90")) << text.constData();

    TSettings again(FileName());
    EXPECT_EQ(again.Sound(), false);
    EXPECT_EQ(again.TimeControl(), 90);
}

// A table path with Cyrillic letters and a space must come back unchanged.
TEST_F(SettingsStore, ValuesSurviveARoundTrip) {
    const QString table = QStringLiteral("/home/игрок/Турнир 1.tbl");
    {
        TSettings settings(FileName());
        EXPECT_TRUE(settings.SetSound(true));
        EXPECT_TRUE(settings.SetTimeControl(15));
        EXPECT_TRUE(settings.SetTable(table));
    }
    TSettings settings(FileName());
    EXPECT_EQ(settings.Sound(), true);
    EXPECT_EQ(settings.TimeControl(), 15);
    EXPECT_EQ(settings.Table(), table);
}

// Values edited by hand or left by another version.
struct TStoredCase {
    const char* Name;
    const char* Text;
    std::optional<bool> Sound;
    std::optional<int> TimeControl;
};

class SettingsStoredValue : public SettingsStore,
                            public ::testing::WithParamInterface<TStoredCase> {};

// Each case's keys are placed after a "[General]" line before the store opens the file.
TEST_P(SettingsStoredValue, IsReadOrLeftToTheDefault) {
    const TStoredCase& c = GetParam();
    WriteFile(QByteArray("[General]\n") + c.Text);
    TSettings settings(FileName());
    EXPECT_EQ(settings.Sound(), c.Sound);
    EXPECT_EQ(settings.TimeControl(), c.TimeControl);
}

// Worked cases. Sound accepts any non-zero number (7) or the word "true", while "loud" leaves it
// unset. TimeControl is kept between 5 and 599: 0 and -30 become 5, 100000 becomes 599, and 599
// stays. Empty values, non-numbers and binary junk leave values unset.
const TStoredCase StoredCases[] = {
    {"Plain", "Sound=1\nTimeControl=45\n", true, 45},
    {"SoundAnyNonZero", "Sound=7\n", true, std::nullopt},
    {"SoundWords", "Sound=true\nTimeControl=abc\n", true, std::nullopt},
    {"SoundGarbage", "Sound=loud\n", std::nullopt, std::nullopt},
    {"ZeroMinutesRaised", "TimeControl=0\n", std::nullopt, 5},
    {"NegativeMinutesRaised", "TimeControl=-30\n", std::nullopt, 5},
    {"HugeMinutesLowered", "TimeControl=100000\n", std::nullopt, 599},
    {"EdgesKept", "TimeControl=599\n", std::nullopt, 599},
    {"Empty", "Sound=\nTimeControl=\n", std::nullopt, std::nullopt},
    {"NotSettingsAtAll", "\x01\x02\xff\xfe garbage = = [\n", std::nullopt, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Values, SettingsStoredValue, ::testing::ValuesIn(StoredCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A plain file named FileName() blocks the store's folder. The failed write returns false and also
// leaves no value in memory.
TEST_F(SettingsStore, UnwritablePlaceIsReportedNotFatal) {
    // A file where the store's folder should be: nothing can be written beneath it.
    WriteFile("x");
    TSettings settings(FileName() + QStringLiteral("/sub/Borvidy.conf"));
    EXPECT_FALSE(settings.SetTimeControl(30));
    EXPECT_FALSE(settings.TimeControl());
}

// UseFile changes where a default-constructed TSettings writes. Resetting it to an empty string
// keeps that redirection from reaching later tests.
TEST_F(SettingsStore, UseFileRedirectsTheDefaultStore) {
    TSettings::UseFile(FileName());
    {
        TSettings settings;
        EXPECT_TRUE(settings.SetTimeControl(120));
    }
    TSettings::UseFile(QString());
    EXPECT_TRUE(FileText().contains("TimeControl=120"));
}

// ---------------------------------------------------------------- WAV reader

void Put16(QByteArray& b, int v) {
    // Low byte first, as RIFF stores numbers.
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// Low half first, so the bytes come out little-endian.
void Put32(QByteArray& b, uint32_t v) {
    Put16(b, int(v & 0xFFFF));
    Put16(b, int(v >> 16));
}

// A chunk is a four-byte id, a 32-bit size and the body, plus one pad byte after an odd body:
// "abc" gives 4+4+3+1 = 12 bytes. A non-negative declared size lets a test write a size that lies,
// and then no pad is added.
QByteArray Chunk(const char* id, const QByteArray& body, qint64 declared = -1) {
    QByteArray b(id, 4);
    Put32(b, uint32_t(declared < 0 ? body.size() : declared));
    b += body;
    if (body.size() % 2 == 1 && declared < 0) {
        b.append('\0');
    }
    return b;
}

// Writes the 16-byte format body. Block align defaults to channels*bits/8 and byte rate to
// rate*align, so stereo 16-bit at 44100 gives 4 and 176400. Passing blockAlign writes inconsistent
// headers.
QByteArray Fmt(int tag, int channels, int rate, int bits, int blockAlign = -1) {
    QByteArray b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, uint32_t(rate));
    const int align = blockAlign < 0 ? channels * bits / 8 : blockAlign;
    Put32(b, uint32_t(rate * align));
    Put16(b, align);
    Put16(b, bits);
    return b;
}

// Tag 0xFFFE with a 22-byte extension: valid bits (2), channel mask (4), then 16 sub-format bytes
// made of the two-byte subFormat and the 14 fixed bytes.
QByteArray Extensible(int channels, int rate, int bits, int subFormat) {
    QByteArray b = Fmt(0xFFFE, channels, rate, bits);
    Put16(b, 22);   // extra size
    Put16(b, bits); // valid bits
    Put32(b, 3);    // channel mask
    Put16(b, subFormat);
    b += QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return b;
}

// The RIFF size counts the "WAVE" tag plus every chunk, hence the 4.
QByteArray Riff(const QByteArray& chunks) {
    QByteArray b("RIFF");
    Put32(b, uint32_t(4 + chunks.size()));
    return b + "WAVE" + chunks;
}

QByteArray Samples16(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) {
        Put16(b, v);
    }
    return b;
}

// Copies each float's bytes as the host stores them.
QByteArray FloatSamples(std::initializer_list<float> values) {
    QByteArray b;
    for (float v : values) {
        b.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    return b;
}

// Five mono 16-bit samples at 22050 Hz, including both extremes. Tests cut or resize this file.
QByteArray ValidClick() {
    return Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)) +
                Chunk("data", Samples16({0, 1000, -1000, 32767, -32768})));
}

// Samples hold interleaved 16-bit values, as ParseWave must produce them.
struct TWaveCase {
    const char* Name;
    QByteArray Bytes;
    int Channels; // 0: refused
    int Rate;
    std::vector<int16_t> Samples;
};

class WaveReader : public ::testing::TestWithParam<TWaveCase> {};

// A refusal must always come with a non-empty error text.
TEST_P(WaveReader, ReadsOrRefuses) {
    const TWaveCase& c = GetParam();
    QString error;
    const std::optional<TWaveSound> sound = ParseWave(c.Bytes, &error);
    if (c.Channels == 0) {
        EXPECT_FALSE(sound);
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    ASSERT_TRUE(sound) << error.toStdString();
    EXPECT_EQ(sound->Channels, c.Channels);
    EXPECT_EQ(sound->SampleRate, c.Rate);
    EXPECT_EQ(sound->Samples, c.Samples);
}

// Worked conversions. Unsigned 8-bit samples are shifted by 128 and scaled by 256: 0x80 gives 0,
// 0xFF gives 127*256 and 0x00 gives -128*256. 24-bit samples keep their top 16 bits: 0x123456
// gives 0x1234. Float 0.5 gives 16384, and the out-of-range -2.0 is held at -32767. Six channels
// keep only the first two of each frame, giving 0, 1, 10, 11.
std::vector<TWaveCase> WaveCases() {
    const QByteArray mono16 = Chunk("fmt ", Fmt(1, 1, 22050, 16));
    const QByteArray data = Chunk("data", Samples16({100, -200, 300}));
    QByteArray bytes8;
    bytes8.append(char(0x80)).append(char(0xFF)).append(char(0x00));
    QByteArray stereo24;
    // Each 24-bit value is written as three bytes, low first.
    for (int v : {0x123456, -0x123456 & 0xFFFFFF, 0x7FFFFF, 0x800000}) {
        stereo24.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)).append(char(v >> 16));
    }
    QByteArray six;
    for (int frame = 0; frame < 2; ++frame) {
        for (int ch = 0; ch < 6; ++ch) {
            Put16(six, frame * 10 + ch);
        }
    }
    // Built by hand because Chunk would write the true size. The data chunk declares 1000 bytes
    // but holds five, so only the two whole samples 7 and 8 are read.
    QByteArray truncated = Riff(mono16) + QByteArray("data", 4);
    Put32(truncated, 1000); // claims 1000 bytes, holds 5
    truncated += Samples16({7, 8}) + QByteArray(1, '\x09');
    // Keeps the "fmt " id, writes a size far beyond the file, then appends the body that follows
    // mono16's eight-byte header.
    QByteArray bigFmt = Riff(mono16.left(4));
    Put32(bigFmt, 0xFFFFFFF0u);
    bigFmt += mono16.mid(8);

    return {
        {"Mono16", Riff(mono16 + data), 1, 22050, {100, -200, 300}},
        {"Unsigned8",
         Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8)) + Chunk("data", bytes8)),
         1,
         8000,
         {0, 127 * 256, -128 * 256}},
        {"Stereo24",
         Riff(Chunk("fmt ", Fmt(1, 2, 44100, 24)) + Chunk("data", stereo24)),
         2,
         44100,
         {0x1234, int16_t(0xEDCB), 0x7FFF, int16_t(0x8000)}},
        {"Float32",
         Riff(Chunk("fmt ", Fmt(3, 1, 48000, 32)) + Chunk("data", FloatSamples({0.5f, -2.0f}))),
         1,
         48000,
         {16384, -32767}},
        {"Extensible",
         Riff(Chunk("fmt ", Extensible(1, 22050, 16, 1)) + Chunk("data", Samples16({5, 6}))),
         1,
         22050,
         {5, 6}},
        {"SixChannelsKeepFirstTwo",
         Riff(Chunk("fmt ", Fmt(1, 6, 22050, 16)) + Chunk("data", six)),
         2,
         22050,
         {0, 1, 10, 11}},
        {"OddChunkBeforeFormatIsPadded",
         Riff(Chunk("LIST", QByteArray("abc")) + mono16 + data),
         1,
         22050,
         {100, -200, 300}},
        {"DataBeforeFormat", Riff(data + mono16), 1, 22050, {100, -200, 300}},
        {"DataCutShortPlaysWhatIsThere", truncated, 1, 22050, {7, 8}},
        {"Empty", QByteArray(), 0, 0, {}},
        {"NotRiff", QByteArray("MThd\0\0\0\6 not a wave file", 24), 0, 0, {}},
        {"RiffButNotWave", QByteArray("RIFF\4\0\0\0AVI "), 0, 0, {}},
        {"NoFormat", Riff(data), 0, 0, {}},
        {"FormatTooShort", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16).left(12)) + data), 0, 0, {}},
        {"FormatClaimsMoreThanThere", bigFmt, 0, 0, {}},
        {"Compressed", Riff(Chunk("fmt ", Fmt(2, 1, 22050, 4, 1)) + data), 0, 0, {}},
        {"TwelveBits", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 12, 2)) + data), 0, 0, {}},
        {"ZeroChannels", Riff(Chunk("fmt ", Fmt(1, 0, 22050, 16, 2)) + data), 0, 0, {}},
        {"RateZero", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + data), 0, 0, {}},
        {"BlockAlignLies", Riff(Chunk("fmt ", Fmt(1, 2, 22050, 16, 1)) + data), 0, 0, {}},
        {"NoData", Riff(mono16), 0, 0, {}},
        {"LessThanOneFrame", Riff(mono16 + Chunk("data", QByteArray(1, 'x'))), 0, 0, {}},
    };
}

INSTANTIATE_TEST_SUITE_P(Files, WaveReader, ::testing::ValuesIn(WaveCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Every prefix of a good file and many damaged copies: read or refused, never more samples
// than the bytes could hold.
TEST(WaveReaderDamage, SurvivesCutsAndFlippedBytes) {
    const QByteArray good =
        Riff(Chunk("LIST", QByteArray("info!")) + Chunk("fmt ", Extensible(2, 44100, 16, 1)) +
             Chunk("data", Samples16({1, 2, 3, 4, 5, 6, 7, 8})));
    // Every prefix of the file, from empty to whole, is either refused or read. A 16-bit sample
    // needs two bytes, so an accepted read of n bytes can hold at most n/2 samples.
    for (int n = 0; n <= good.size(); ++n) {
        const auto sound = ParseWave(good.left(n));
        if (sound) {
            EXPECT_LE(qsizetype(sound->Samples.size()) * 2, n);
        }
    }
    // The fixed seed makes every run damage the file in the same way.
    std::mt19937 random(1251);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes = good;
        // Each round overwrites one to four random bytes.
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i) {
            bytes[int(random() % bytes.size())] = char(random());
        }
        const auto sound = ParseWave(bytes);
        if (sound) {
            // Whatever damage gets through, an accepted sound has one or two channels and never
            // more samples than the file has bytes.
            EXPECT_GE(sound->Channels, 1);
            EXPECT_LE(sound->Channels, 2);
            EXPECT_LE(qsizetype(sound->Samples.size()), bytes.size());
        }
    }
}

// The file is padded with zeros to one byte past MaxWaveFileSize. It is refused for its size even
// though it begins as a valid click. The unpadded copy reads as 5 frames.
TEST(WaveFileRead, RefusesMissingAndOversizedFiles) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(ReadWaveFile(dir.filePath(QStringLiteral("1.wav")), &error));
    EXPECT_FALSE(error.isEmpty());

    QFile big(dir.filePath(QStringLiteral("big.wav")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(ValidClick());
    ASSERT_TRUE(big.resize(MaxWaveFileSize + 1));
    big.close();
    error.clear();
    EXPECT_FALSE(ReadWaveFile(big.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());

    QFile good(dir.filePath(QStringLiteral("good.wav")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(ValidClick());
    good.close();
    const auto sound = ReadWaveFile(good.fileName());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->FrameCount(), 5);
}

// ---------------------------------------------------------------- sound

TEST(MoveSound, MissingOrDamagedFileIsSilence) {
    QTemporaryDir dir;
    EXPECT_FALSE(PlaySoundFile(dir.filePath(QStringLiteral("1.wav"))));
    QFile damaged(dir.filePath(QStringLiteral("bad.wav")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(ValidClick().left(30));
    damaged.close();
    EXPECT_FALSE(PlaySoundFile(damaged.fileName()));
}

// A default TWaveSound has no samples. Three channels are refused even when samples are present.
TEST(MoveSound, EmptyOrOddSoundIsNotPlayed) {
    TWaveSound empty;
    EXPECT_FALSE(PlayWave(empty));
    TWaveSound tooManyChannels;
    tooManyChannels.Channels = 3;
    tooManyChannels.SampleRate = 8000;
    tooManyChannels.Samples.assign(30, 0);
    EXPECT_FALSE(PlayWave(tooManyChannels));
}

// The sound library's null output takes the samples like a device would, so the whole
// playing loop runs even on a machine without sound.
TEST(MoveSound, PlaysToTheNullOutput) {
    // The test is skipped, not failed, when the build has no sound library.
    if (!SoundSupported()) {
        GTEST_SKIP() << "built without a sound library";
    }
    const auto sound = ParseWave(ValidClick());
    ASSERT_TRUE(sound);
    TWaveSound longer = *sound;
    longer.Samples.assign(2205, 1000); // a tenth of a second
    EXPECT_TRUE(PlayWave(longer, "null"));
}

// A device name that opens nothing makes PlayWave return false instead of failing the test.
TEST(MoveSound, NoSuchDeviceIsSilence) {
    const auto sound = ParseWave(ValidClick());
    ASSERT_TRUE(sound);
    EXPECT_FALSE(PlayWave(*sound, "hw:97,0"));
}

// ---------------------------------------------------------------- help

class HelpFile : public ::testing::Test {
protected:
    // Replaces the global HelpOpener with a recorder whose return value the test controls.
    // TearDown clears it so no other test uses it.
    void SetUp() override {
        HelpOpener = [this](const QUrl& url) {
            FOpened.push_back(url);
            return FOpenerSucceeds;
        };
    }
    void TearDown() override { HelpOpener = nullptr; }
    // Makes any missing parent folders, then an empty file.
    void Touch(const QString& name) {
        QDir(FDir.path()).mkpath(QFileInfo(FDir.filePath(name)).path());
        QFile file(FDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir FDir;
    std::vector<QUrl> FOpened;
    bool FOpenerSucceeds = true;
};

// With both help forms present, only Help.chm goes to the desktop, passed as a local-file URL.
TEST_F(HelpFile, OnlyTheChmFileGoesToTheDesktop) {
    Touch(QStringLiteral("help/index.html"));
    Touch(QStringLiteral("Help.chm"));
    EXPECT_TRUE(OpenChmHelp(FDir.path()));
    ASSERT_EQ(FOpened.size(), 1u);
    EXPECT_EQ(FOpened[0], QUrl::fromLocalFile(FDir.filePath(QStringLiteral("Help.chm"))));
}

TEST_F(HelpFile, TheShippedHtmlIsFoundButNotHandedToTheDesktop) {
    Touch(QStringLiteral("help/index.html"));
    EXPECT_EQ(HtmlHelpPath(FDir.path()), FDir.filePath(QStringLiteral("help/index.html")));
    EXPECT_TRUE(ChmHelpPath(FDir.path()).isEmpty());
    // The program shows the HTML help in its own window, so the desktop is not asked.
    EXPECT_FALSE(OpenChmHelp(FDir.path()));
    EXPECT_TRUE(FOpened.empty());
}

// OpenChmHelp returns the opener's answer. A failing viewer gives false even though the opener was
// called once.
TEST_F(HelpFile, NothingToOpenOrAFailingViewer) {
    EXPECT_TRUE(ChmHelpPath(FDir.path()).isEmpty());
    EXPECT_TRUE(HtmlHelpPath(FDir.path()).isEmpty());
    EXPECT_FALSE(OpenChmHelp(FDir.path()));
    EXPECT_TRUE(FOpened.empty());

    // Folders named like the help files are not help files.
    QDir(FDir.path()).mkpath(QStringLiteral("Help.chm"));
    QDir(FDir.path()).mkpath(QStringLiteral("help/index.html"));
    EXPECT_TRUE(ChmHelpPath(FDir.path()).isEmpty());
    EXPECT_TRUE(HtmlHelpPath(FDir.path()).isEmpty());

    QDir(FDir.path()).rmdir(QStringLiteral("Help.chm"));
    Touch(QStringLiteral("Help.chm"));
    FOpenerSucceeds = false;
    EXPECT_FALSE(OpenChmHelp(FDir.path()));
    EXPECT_EQ(FOpened.size(), 1u);
}

} // namespace

namespace {

// What the program finds in its working directory: the move sound and the help it ships.
TEST(ShippedData, MoveSoundIsAShortClick) {
    // BORVIDY_SOURCE_DIR points the test at the data folder in the source tree.
    QString error;
    const auto sound = ReadWaveFile(QStringLiteral(BORVIDY_SOURCE_DIR "/data/1.wav"), &error);
    ASSERT_TRUE(sound) << error.toStdString();
    EXPECT_EQ(sound->Channels, 1);
    // Short enough not to hold up a fast game, long enough to be heard.
    EXPECT_GE(sound->FrameCount(), sound->SampleRate / 50);
    // At 22050 Hz these bounds allow 441 to 5512 frames.
    EXPECT_LE(sound->FrameCount(), sound->SampleRate / 4);
    const auto loudest =
        std::max_element(sound->Samples.begin(), sound->Samples.end(),
                         [](int16_t a, int16_t b) { return std::abs(int(a)) < std::abs(int(b)); });
    // The samples are compared as int, so taking the absolute value of -32768 cannot overflow
    // int16_t.
    EXPECT_GT(std::abs(int(*loudest)), 8000);
}

// The shipped page must declare UTF-8 and have style.css beside it. Every topic must have both a
// link and a section carrying its id.
TEST(ShippedData, HelpOpensTheShippedHtml) {
    const QString path = HtmlHelpPath(QStringLiteral(BORVIDY_SOURCE_DIR "/data"));
    ASSERT_TRUE(path.endsWith(QStringLiteral("help/index.html"))) << path.toStdString();
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(QFile::exists(QFileInfo(path).dir().filePath(QStringLiteral("style.css"))));
    // Every link inside the page leads to a section that is there.
    for (const QString& topic :
         {QStringLiteral("players"), QStringLiteral("choose"), QStringLiteral("play"),
          QStringLiteral("clock"), QStringLiteral("draw"), QStringLiteral("adjourn"),
          QStringLiteral("setup"), QStringLiteral("tables")}) {
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"#%1\"").arg(topic)));
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(topic)));
    }
}

} // namespace
