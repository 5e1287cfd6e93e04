/*
 * A child widget, transparent to mouse events and painted without a background, that shows one
 * pixmap at its logical size; it starts hidden.
 */
#include "board/DragImage.h"

#include <QPainter>

TDragImage::TDragImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void TDragImage::SetPicture(const QPixmap& picture) {
    FPicture = picture;
    resize(picture.deviceIndependentSize().toSize());
    update();
}

void TDragImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, FPicture);
}
