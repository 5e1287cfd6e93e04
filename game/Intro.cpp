/*
 * Builds the splash window: a built-in picture stretched over a fixed 342×269 frameless area, with
 * the title and the loading line drawn over it in the light form colour with a drop shadow,
 * centred on the screen. ShowAndPaint centres it again, shows it, raises it and repaints it at
 * once. It then lets the event loop run without user input, so the window appears before the
 * caller goes on with blocking work.
 */
#include "game/Intro.h"

#include "game/FormLook.h"
#include "resources/BuiltInImages.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>

namespace {

constexpr int IntroWidth = 342;
constexpr int IntroHeight = 269;

} // namespace

TFormIntro::TFormIntro(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormIntro"));
    setWindowTitle(QStringLiteral("Борвиды"));
    setFont(FormFont());
    setFixedSize(IntroWidth, IntroHeight);

    Image1 = new QLabel(this);
    // qGuiApp is null when no QGuiApplication exists yet, so the ratio falls back to 1.0. The
    // picture is asked for at the screen's device pixel ratio.
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    Image1->setPixmap(QPixmap::fromImage(BuiltInPicture(QStringLiteral("SPLASH"), ratio)));
    Image1->setScaledContents(true);
    Image1->setGeometry(0, 0, IntroWidth, IntroHeight);

    const QColor light = ColorFromBgr(LightColorBgr);
    // Shared by both labels: light text plus a dark, half-blurred shadow so the text stays
    // readable over any part of the picture. The effect is parented to its label.
    auto lightText = [&light](QLabel* label) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, light);
        label->setPalette(p);
        auto* shadow = new QGraphicsDropShadowEffect(label);
        shadow->setOffset(1.5, 1.5);
        shadow->setBlurRadius(4);
        shadow->setColor(QColor(0, 0, 0, 200));
        label->setGraphicsEffect(shadow);
    };

    Label1 = new QLabel(QStringLiteral("Борвиды"), this);
    QFont title(QStringLiteral("serif"));
    title.setStyleHint(QFont::Serif);
    title.setPixelSize(34);
    title.setBold(true);
    title.setItalic(true);
    Label1->setFont(title);
    Label1->setGeometry(14, 8, 220, 46);
    lightText(Label1);

    Label2 = new QLabel(QStringLiteral("Загрузка библиотеки дебютов..."), this);
    QFont loading = font();
    loading.setPixelSize(13);
    Label2->setFont(loading);
    Label2->setAlignment(Qt::AlignCenter);
    // 20 px high, starting at 269 - 30 = 239, so it ends 10 px above the lower edge and spans the
    // full width.
    Label2->setGeometry(0, IntroHeight - 30, IntroWidth, 20);
    lightText(Label2);

    CentreOver(this, nullptr);
}

void TFormIntro::ShowAndPaint() {
    CentreOver(this, nullptr);
    show();
    raise();
    repaint();
    // Paint and other pending events are handled here, but clicks and keys are left queued while
    // loading goes on.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
