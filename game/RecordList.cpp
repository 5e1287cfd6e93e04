#include "game/RecordList.h"

#include <QGuiApplication>
#include <QScreen>

TFormRecordList::TFormRecordList(QWidget* parent)
    : TFormTextList(QStringLiteral("Запись ходов"), parent) {
    setObjectName(QStringLiteral("FormRecordList"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        PlaceOnScreen(screen->geometry());
    }
    Clear();
}

void TFormRecordList::PlaceOnScreen(const QRect& screen) {
    TFormTextList::PlaceOnScreen(screen, screen.top() + 30);
}
