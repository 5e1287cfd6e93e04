// Benchmarks of the program as a player meets it: start-up to the main window shown (with
// the shipped opening book), and the selection window opening with 200 players and photos.

#include "game/ProgramWindows.h"
#include "platform/Settings.h"
#include "players/JpgImage.h"
#include "players/PlayerFile.h"
#include "players/ResourceLib.h"
#include "players/Select.h"

#include "board/ChessBrd.h"
#include "board/Paste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A data folder with the shipped book and sound and a player database of n players, each
// with a 150 × 200 photograph.
std::unique_ptr<QTemporaryDir> DataFolder(int players) {
    // The folder and everything in it are removed when the returned QTemporaryDir is destroyed, so
    // each benchmark keeps it alive for as long as its windows read from it.
    auto dir = std::make_unique<QTemporaryDir>();
    QFile::copy(QStringLiteral(BORVIDY_SOURCE_DIR "/data/Opening.dat"),
                dir->filePath(u"Opening.dat"_s));
    std::vector<PlayerRecord> records;
    TDCResourceLib photos;
    photos.ResetLibrary();
    for (int i = 1; i <= players; ++i) {
        // Ratings spread over 1500..2399: player 1 gets 1500 + 37 = 1537, and player 25 gets 1500
        // + 925 % 900 = 1525.
        PlayerRecord r = NewPlayer(u"Игрок %1"_s.arg(i), QString(), i);
        r.Rating = 1500 + (i * 37) % 900;
        records.push_back(r);
        QImage face(150, 200, QImage::Format_RGB32);
        face.fill(QColor::fromHsv((i * 29) % 360, 90, 220));
        QPainter p(&face);
        p.setBrush(Qt::white);
        p.drawEllipse(40, 40, 70, 90);
        p.end();
        QByteArray jpeg;
        SavePhoto(TPicture::FromBitmap(face), jpeg);
        photos.AddItem(jpeg);
    }
    QString error;
    photos.SaveLibraryAs(dir->filePath(u"Players.imi"_s), error);
    WritePlayerFile(dir->filePath(u"Players.rat"_s), records, error);
    return dir;
}

void BM_StartUpToMainWindow(benchmark::State& state) {
    const auto dir = DataFolder(4);
    // Settings are read from and written to a file inside the temporary folder while the benchmark
    // runs, and this choice is switched away again at the end.
    TSettings::UseFile(dir->filePath(u"settings.ini"_s));
    // Each timed iteration builds every program window from the folder, shows the main one and
    // runs the event queue once.
    for (auto _ : state) {
        TProgramWindows windows = CreateProgramWindows(dir->path());
        windows.Main->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(windows.Main.get());
        // Destroying the main window is kept out of the measured time.
        state.PauseTiming();
        windows.Main.reset();
        state.ResumeTiming();
    }
    TSettings::UseFile(QString());
}
BENCHMARK(BM_StartUpToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelectionWindowWith200Players(benchmark::State& state) {
    const auto dir = DataFolder(200);
    TSettings::UseFile(dir->filePath(u"settings.ini"_s));
    // The windows are built only once; each iteration times just the showing of the selection
    // window and the events that follow it.
    TProgramWindows windows = CreateProgramWindows(dir->path());
    for (auto _ : state) {
        windows.Select->show();
        QApplication::processEvents();
        state.PauseTiming();
        // Hiding the window and handling its events are left untimed, so each iteration starts
        // from a hidden window.
        windows.Select->hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(windows.Select->Tiles().size());
    TSettings::UseFile(QString());
}
BENCHMARK(BM_SelectionWindowWith200Players)->Unit(benchmark::kMillisecond)->Iterations(10);

// The clock keeps ticking while the engine thinks: the largest gap between two ticks of the
// game clock while a computer White searches its first move at depth 6 (from a middle-game
// position, so that the book does not answer).
void BM_ClockTicksDuringADepth6Search(benchmark::State& state) {
    const auto dir = DataFolder(2);
    TSettings::UseFile(dir->filePath(u"settings.ini"_s));
    double worstGap = 0;
    for (auto _ : state) {
        TProgramWindows windows = CreateProgramWindows(dir->path());
        TFormChess* main = windows.Main.get();
        // Sound and move animation are switched off, so only the search and the clock's timer
        // share the event loop.
        main->PlayMoveSound = nullptr;
        main->ChessBrd1->AnimateMoves = false;
        QString error;
        windows.Select->Database.LoadPlayers(error);
        windows.Select->WhitePlayer = windows.Select->PlayerList.at(0);
        windows.Select->WhitePlayer.Engine = EngineParameters::DialogDefaults();
        windows.Select->WhitePlayer.Engine.SearchDepth = 6;
        windows.Select->BlackPlayer = windows.Select->PlayerList.at(1);
        main->show();
        main->NNewClick();
        // Starting a new game may set the engine thinking on the start position, so it is stopped
        // before the middle-game position is pasted.
        main->ChessBrd1->StopEngine();
        PastePosition(*main->ChessBrd1,
                      u"r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8"_s);
        main->ApplyEngineParameters(windows.Select->WhitePlayer);
        // StopEngine leaves EngineHold set, so the hold is cleared before the engine is started on
        // White's move.
        main->ChessBrd1->EngineHold = false;
        main->ChessBrd1->StartEngine();
        QElapsedTimer clock;
        clock.start();
        qint64 last = -1;
        // Each tick after the first raises worstGap to the time since the previous tick if that is
        // larger; the first tick only records its time.
        QObject::connect(main->Timer1, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            if (last >= 0)
                worstGap = std::max(worstGap, double(now - last));
            last = now;
        });
        // Waits until White's move has been made or two minutes have passed; each wait for events
        // returns after at most 50 ms, so the condition is checked again.
        while (main->ChessBrd1->WhiteToMove && clock.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.counters["search_ms"] = double(clock.elapsed());
        main->Timer1->stop();
    }
    state.counters["largest_tick_gap_ms"] = worstGap;
    TSettings::UseFile(QString());
}
BENCHMARK(BM_ClockTicksDuringADepth6Search)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // When no platform is chosen, the offscreen one is used, so the windows can be created without
    // a display; the application object must exist before any benchmark builds widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
