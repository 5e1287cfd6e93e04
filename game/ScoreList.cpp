#include "game/ScoreList.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

TFormScoreList::TFormScoreList(QWidget* parent)
    : TFormTextList(QStringLiteral("Оценка ходов"), parent) {
    setObjectName(QStringLiteral("FormScoreList"));
    // The list takes the colour of the window around it.
    QPalette colours = Memo1->palette();
    colours.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo1->setPalette(colours);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        PlaceOnScreen(screen->geometry());
    }
    Clear();
}

void TFormScoreList::PlaceOnScreen(const QRect& screen) {
    TFormTextList::PlaceOnScreen(screen, screen.top() + screen.height() / 2 + 30);
}

QStringList TFormScoreList::SplitScoreList(const QString& scoreList) {
    QStringList lines = scoreList.split(u';');
    lines.removeLast(); // what follows the last ";" (all of it when there is none)
    return lines;
}

void TFormScoreList::ShowMoveScores(const QString& scoreList) {
    Clear();
    const QStringList lines = SplitScoreList(scoreList);
    if (!lines.isEmpty()) {
        SetText(lines.join(u'\n'));
    }
}
