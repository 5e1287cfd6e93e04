/*
 * Keeps the last score as a share of the bar's height plus a tooltip text. Each setter changes
 * that state and calls update(), and paintEvent draws only from the state.
 */
#include "analysis/ui/ScoreBar.h"

#include "analysis/AnalysisLine.h"

#include <QPainter>

TScoreBar::TScoreBar(QWidget* parent) : QWidget(parent) {
    setFixedWidth(16);
    // paintEvent fills the whole rectangle every time, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TScoreBar::SetScore(int whiteScore) {
    FHasScore = true;
    FShare = WhiteShare(whiteScore);
    FText = AnalysisScoreText(whiteScore);
    setToolTip(FText);
    update();
}

void TScoreBar::Clear() {
    FHasScore = false;
    // The share goes back to even, so Share() reads 0.5 while there is no score.
    FShare = 0.5;
    FText.clear();
    setToolTip({});
    update();
}

void TScoreBar::SetWhiteOnTop(bool on) {
    FWhiteOnTop = on;
    update();
}

void TScoreBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The outline is drawn one pixel in from the right and bottom edges, so its one-pixel pen
    // stays inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const QColor dark(0x30, 0x30, 0x30);
    const QColor light(0xf4, 0xf1, 0xe6);
    if (!FHasScore) {
        p.fillRect(rect(), QColor(0x9a, 0x9a, 0x90));
    } else {
        // For example, a share of 0.75 on a 352-pixel bar gives lround(264.0) = 264 light pixels,
        // counted from the top when White is on top and from the bottom otherwise.
        const int white = int(std::lround(FShare * height()));
        p.fillRect(rect(), dark);
        const QRect whitePart =
            FWhiteOnTop ? QRect(0, 0, width(), white) : QRect(0, height() - white, width(), white);
        p.fillRect(whitePart, light);
    }
    // The middle, where the two sides stand even.
    p.setPen(QColor(0xc0, 0x40, 0x30));
    p.drawLine(0, height() / 2, width(), height() / 2);
    p.setPen(QColor(0x60, 0x60, 0x58));
    p.drawRect(r);
}
