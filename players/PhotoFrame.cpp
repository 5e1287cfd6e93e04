/*
 * Builds one player's tile: a fixed-size frame holding a bevel, a name label, a clickable
 * photograph, a rating box and a hidden marker icon. The photograph widget paints its stored image
 * stretched over its whole rectangle and hands presses, left double-clicks and context-menu
 * requests to the callbacks and menu that the selection window assigns. Each of those events is
 * accepted, so none of them travels on to the tile. The tile's setters and getters go only through
 * its labels, so the name and the rating read back as text.
 */
#include "players/PhotoFrame.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The marker: a green disc with a white tick, 32 × 32.
QPixmap MarkerIcon(qreal ratio) {
    // The pixmap holds ratio times as many device pixels, and setting the ratio makes it paint at
    // 32 × 32 logical pixels, so the marker stays sharp on high-density screens.
    QPixmap icon(QSize(32, 32) * ratio);
    icon.setDevicePixelRatio(ratio);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.setBrush(QColor(24, 140, 48));
    // The disc is inset by 3 pixels, so its 2-pixel white outline is not clipped at the pixmap's
    // edge.
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QPainterPath tick;
    tick.moveTo(9.5, 16.5);
    tick.lineTo(14, 21);
    tick.lineTo(23, 11);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return icon;
}

} // namespace

TTilePhoto::TTilePhoto(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TTilePhoto::SetPicture(const QImage& picture) {
    FPicture = picture;
    update();
}

void TTilePhoto::paintEvent(QPaintEvent*) {
    // An empty picture paints nothing, and the tile's background shows through.
    if (FPicture.isNull()) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), FPicture);
}

void TTilePhoto::mousePressEvent(QMouseEvent* event) {
    // A press of any button reaches OnMouseDown, including the right press that also opens the
    // pop-up menu.
    if (OnMouseDown) {
        OnMouseDown(this);
    }
    event->accept();
}

void TTilePhoto::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnDblClick) {
        OnDblClick(this);
    }
    event->accept();
}

void TTilePhoto::contextMenuEvent(QContextMenuEvent* event) {
    // exec blocks until the menu closes.
    if (PopupMenu) {
        PopupMenu->exec(event->globalPos());
    }
    event->accept();
}

TFrame1::TFrame1(QWidget* parent) : QFrame(parent) {
    setFixedSize(TileWidth, TileHeight);

    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(0, 0, TileWidth, TileHeight);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label1 = new QLabel(this);
    Label1->setGeometry(2, 3, TileWidth - 4, 13);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText);

    Image1 = new TTilePhoto(this);
    Image1->setGeometry(0, 18, 90, 120);

    StaticText1 = new QLabel(this);
    StaticText1->setGeometry(90, 120, 28, 17);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setAutoFillBackground(true);
    StaticText1->setBackgroundRole(QPalette::Base);
    // Four digits fit the 28-pixel box only in a slightly smaller type.
    QFont ratingFont = StaticText1->font();
    ratingFont.setPixelSize(10);
    StaticText1->setFont(ratingFont);
    StaticText1->setTextFormat(Qt::PlainText);

    Image2 = new QLabel(this);
    // The marker overlaps the photograph's right edge by 2 pixels and sits level with its upper
    // half.
    Image2->setGeometry(88, 52, 32, 32);
    // The icon is drawn once, at the pixel ratio the tile has when it is built.
    Image2->setPixmap(MarkerIcon(devicePixelRatioF()));
    Image2->hide();
}

void TFrame1::SetPlayerName(const QString& name) {
    Label1->setText(name);
}

QString TFrame1::PlayerName() const {
    return Label1->text();
}

void TFrame1::SetRating(int32_t rating) {
    StaticText1->setText(QString::number(rating));
}

QString TFrame1::RatingText() const {
    return StaticText1->text();
}

void TFrame1::SetMarked(bool marked) {
    Image2->setVisible(marked);
}

bool TFrame1::IsMarked() const {
    // isHidden rather than isVisible, so a marked tile reads as marked even before the tile itself
    // is shown.
    return !Image2->isHidden();
}
