// Every file of the checked-in fuzz corpora goes once more through the body of its fuzz
// target, built here without libFuzzer: a reader that once failed on a corpus file, or a
// new fault that a seed file shows, fails this ordinary test.

#include "../FuzzTargets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <ostream>
#include <stdexcept>
#include <string>

void FuzzFailed(const char* what) {
    throw std::runtime_error(what);
}

namespace {

struct TTarget {
    const char* Folder; // under tests/fuzz/corpus/
    int (*Body)(const uint8_t*, size_t);
};

const TTarget Targets[] = {
    {"player_file", FuzzPlayerFile},
    {"resource_lib", FuzzResourceLib},
    {"table_file", FuzzTableFile},
    {"adjourn_file", FuzzAdjournFile},
    {"wave_file", FuzzWaveFile},
    {"opening_book", FuzzOpeningBook},
    {"paste", FuzzPaste},
    {"pgn", FuzzPgn},
    {"program_block", FuzzProgramBlock},
    {"uci_lines", FuzzUciLines},
};

// The target's folder names its case in the test list.
void PrintTo(const TTarget& target, std::ostream* out) {
    *out << target.Folder;
}

class FuzzCorpusReplay : public ::testing::TestWithParam<TTarget> {};

TEST_P(FuzzCorpusReplay, EveryFilePassesItsTarget) {
    const TTarget& target = GetParam();
    const QDir dir(QStringLiteral(BORVIDY_FUZZ_CORPUS) + u'/' + QLatin1String(target.Folder));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // A corpus keeps valid and damaged files; a folder that lost them replays nothing.
    EXPECT_GE(names.size(), 5) << dir.path().toStdString();
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        try {
            target.Body(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        } catch (const std::exception& broken) {
            ADD_FAILURE() << target.Folder << '/' << name.toStdString() << ": " << broken.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusReplay, ::testing::ValuesIn(Targets),
                         [](const ::testing::TestParamInfo<TTarget>& info) {
                             return std::string(info.param.Folder);
                         });

} // namespace
