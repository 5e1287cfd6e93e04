#pragma once
// The QApplication of a widget test program and where its screenshots go. The application
// is made when the tests start (not when CTest lists them), on the offscreen platform
// unless the caller chose another.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

class TTestApp : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "borvidy-test";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QApplication> FApp;
};

// One application for the whole test program, whichever files it is made of.
inline ::testing::Environment* const TestAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new TTestApp);

// Saves a screenshot as <BORVIDY_SCREENSHOTS>/<name>.png (the folder is made if missing);
// without the variable it goes to the build tree's screenshots folder.
inline void SaveScreenshot(const QPixmap& pixmap, const QString& name) {
    QString dir = qEnvironmentVariable("BORVIDY_SCREENSHOTS");
    if (dir.isEmpty()) {
        dir = QStringLiteral(BORVIDY_DEFAULT_SCREENSHOTS);
    }
    QDir().mkpath(dir);
    EXPECT_TRUE(pixmap.save(dir + QStringLiteral("/") + name + QStringLiteral(".png")));
}
