/*
 * The move record window: a text list titled for moves, placed on the primary screen at top 30. It
 * adds a PGN item to the list's save menu, which calls OnSavePgn when one is plugged in.
 */
#include "game/RecordList.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

TFormRecordList::TFormRecordList(QWidget* parent)
    : TFormTextList(QStringLiteral("Запись ходов"), parent) {
    setObjectName(QStringLiteral("FormRecordList"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        PlaceOnScreen(screen->geometry());
    }
    Clear();
    NPgn = NSave->addAction(QStringLiteral("Как &PGN"));
    connect(NPgn, &QAction::triggered, this, [this] {
        if (OnSavePgn)
            OnSavePgn();
    });
}

void TFormRecordList::PlaceOnScreen(const QRect& screen) {
    TFormTextList::PlaceOnScreen(screen, screen.top() + 30);
}
