// borvidy-artgen: draws the splash and about pictures into resources/pictures/ and makes
// the move sound data/1.wav.
//
//   borvidy-artgen SOURCE_DIR

#include "tools/artgen/ClickSound.h"
#include "tools/artgen/SplashArt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Creates the parent directories before saving the PNG. It reports the path and answers false if
// the write fails.
bool Save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

bool SaveBytes(const QByteArray& bytes, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file, and commit replaces the target only when open, write,
    // flush and commit all succeed. A short write also counts as a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The platform has to be chosen before the application object exists, which lets the tool run
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: borvidy-artgen SOURCE_DIR\n";
        return 2;
    }
    const QString pictures = args[1] + QStringLiteral("/resources/pictures/");
    // Because of the && chain, the first failed save stops every later file from being written.
    bool ok = Save(RenderSplash(1), pictures + QStringLiteral("SPLASH.png")) &&
              Save(RenderSplash(2), pictures + QStringLiteral("SPLASH@2x.png"));
    for (int which = 0; which < 2; ++which) {
        const QString name = QStringLiteral("ABOUT%1").arg(which + 1);
        ok = ok && Save(RenderAboutPicture(which, 1), pictures + name + QStringLiteral(".png")) &&
             Save(RenderAboutPicture(which, 2), pictures + name + QStringLiteral("@2x.png"));
    }
    ok = ok && SaveBytes(RenderClickWave(), args[1] + QStringLiteral("/data/1.wav"));
    // The exit code is 2 for bad usage, 1 if any file could not be written, and 0 otherwise.
    return ok ? 0 : 1;
}
