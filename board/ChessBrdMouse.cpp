// Dragging pieces, gliding the pieces of moves that were not dropped, and resizing the
// board by its bottom-right corner.

#include "board/ChessBrd.h"
#include "board/DragImage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdlib>

// The image floats over the whole window, not only over the board. The window is asked
// for every time: the image may not exist yet when its first point is worked out, and the
// board may have been moved into another window since the last one.
QWidget* TNewChessBrd::DragHost() const {
    return window();
}

QPoint TNewChessBrd::InParent(const QPoint& p) const {
    return mapTo(DragHost(), p);
}

void TNewChessBrd::ShowDragImage(char letter, const QPoint& topLeftInParent) {
    // An image left in another window after the board moved is deleted. The QPointer then reads
    // null, and a new image is made in the present window.
    if (FDragImage && FDragImage->parentWidget() != DragHost())
        delete FDragImage.data();
    if (!FDragImage)
        FDragImage = new TDragImage(DragHost());
    FDragImage->SetPicture(PieceImage(letter));
    FDragImage->move(topLeftInParent);
    FDragImage->show();
    // Raised so that it floats over the window's other children.
    FDragImage->raise();
    FDragImageShown = true;
}

void TNewChessBrd::HideDragImage() {
    if (FDragImage)
        FDragImage->hide();
    FDragImageShown = false;
    // Clearing the lifted square lets the next redraw draw that piece again.
    FLiftedSquare = None;
}

void TNewChessBrd::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    const int s = SquareAtPoint(pos.x(), pos.y());
    // A press only arms a drag: squares whose PieceColour is -1 are not armed, and nothing moves
    // until the cursor has travelled the system drag distance.
    if (s != None && PieceColour(s) != -1) {
        DragSource = s;
        FPressPending = true;
        FPressPoint = pos;
    }
}

void TNewChessBrd::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    UpdateResizing(pos, event->buttons());
    // Resizing by the corner takes precedence over dragging.
    if (Resizing)
        return;
    // With a drag distance of 10, moving from (50,50) to (56,54) has length 6+4 = 10 and begins
    // the drag.
    if (FPressPending && event->buttons() != Qt::NoButton &&
        (pos - FPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        FPressPending = false;
        DragOver(pos);
        return;
    }
    if (FDragImageShown)
        DragOver(pos);
}

void TNewChessBrd::mouseReleaseEvent(QMouseEvent* event) {
    // A release always ends resizing and any pending press; only a shown drag image is dropped.
    Resizing = false;
    FPressPending = false;
    if (FDragImageShown)
        FinishDrag(event->position().toPoint());
}

void TNewChessBrd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && FDragImageShown) {
        CancelDrag();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TNewChessBrd::DragOver(const QPoint& pos) {
    const int t = SquareAtPoint(pos.x(), pos.y());
    const int half = FSizeOfSquare / 2;
    // The first call lifts the piece: its square is cleared, the grid lines are redrawn, and the
    // image is placed with its centre on the cursor.
    if (!FDragImageShown) {
        FLiftedSquare = DragSource;
        DrawSquare(DragSource);
        DrawGridLines();
        ShowDragImage(Cells[DragSource], InParent(pos) - QPoint(half, half));
    }
    FDragImage->move(InParent(pos) - QPoint(half, half));
    // A drop is accepted only inside the widget, only while nothing is thinking, and only onto a
    // legal target or back onto the source square.
    FTargetAccepted =
        rect().contains(pos) && !Thinking() && (IsLegalMove(DragSource, t) || t == DragSource);
}

void TNewChessBrd::FinishDrag(const QPoint& pos) {
    // Acceptance is worked out again at the release point.
    DragOver(pos);
    if (!FTargetAccepted) {
        CancelDrag();
        return;
    }
    HideDragImage();
    DropTarget = SquareAtPoint(pos.x(), pos.y());
    // Dropping on the source puts the piece back without a move.
    if (DropTarget == DragSource) {
        DrawSquare(DragSource);
        DrawPiece(DragSource, Cells[DragSource]);
        DrawGridLines();
        return;
    }
    // DragSource and DropTarget stay set, so AnimateMove can recognise this move as already placed
    // by hand.
    PlayMove(DragSource, DropTarget);
}

void TNewChessBrd::CancelDrag() {
    HideDragImage();
    FPressPending = false;
    DrawSquare(DragSource);
    DrawPiece(DragSource, Cells[DragSource]);
    DrawGridLines();
    // Every cancel, Escape included, reports the source square to OnIllegalMove if it is set.
    if (OnIllegalMove)
        OnIllegalMove(this, DragSource);
}

void TNewChessBrd::EndDrag(bool drop) {
    FPressPending = false;
    if (!FDragImageShown)
        return;
    if (drop)
        FinishDrag(mapFromGlobal(QCursor::pos()));
    else
        CancelDrag();
}

std::vector<QPoint> TNewChessBrd::AnimationPath(char piece, QPoint start, QPoint end) {
    std::vector<QPoint> path;
    const int dx = end.x() - start.x();
    const int dy = end.y() - start.y();
    const int sx = dx >= 0 ? 1 : -1;
    const int sy = dy >= 0 ? 1 : -1;
    // A knight from (0,0) to (80,40) passes 81 points along x, then 40 along y. A knight that does
    // not move still yields its start point, where other pieces yield none.
    if (piece == 'N' || piece == 'n') {
        // A knight goes along its L: first across, then up or down.
        for (int i = 0; i <= std::abs(dx); ++i)
            path.emplace_back(start.x() + i * sx, start.y());
        for (int i = 1; i <= std::abs(dy); ++i)
            path.emplace_back(end.x(), start.y() + i * sy);
        return path;
    }
    if (dx == 0 && dy == 0)
        return path;
    // The longer axis steps one pixel per point and the other is scaled: from (0,0) to (40,20)
    // gives 41 points with y = 20*i/40.
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int length = alongX ? std::abs(dx) : std::abs(dy);
    for (int i = 0; i <= length; ++i) {
        if (alongX)
            path.emplace_back(start.x() + i * sx, start.y() + dy * i / length);
        else
            path.emplace_back(start.x() + dx * i / length, start.y() + i * sy);
    }
    return path;
}

void TNewChessBrd::AnimateMove(int from, int to) {
    // A move just dropped by hand has no glide, because the piece is already in place.
    if (!AnimateMoves || (from == DragSource && to == DropTarget))
        return;
    DrawGridLines();
    // No glide runs while a drag image is shown.
    if (!FDragImageShown) {
        const char piece = Cells[from];
        const QPoint start = InParent(SquareOrigin(from));
        const QPoint end = InParent(SquareOrigin(to));
        // The piece has left its square before it starts to glide, also from a picture
        // that this repaint has to draw whole.
        FLiftedSquare = from;
        // Repainted at once so the source square shows empty before the image appears.
        repaint();
        ShowDragImage(piece, start);
        QWidget* host = FDragImage->parentWidget();
        const auto step = [&](int x, int y) {
            QElapsedTimer tick;
            tick.start();
            const QRect old = FDragImage->geometry();
            FDragImage->move(x, y);
            // Each step repaints the old and new places synchronously, then busy-waits
            // AnimationDelay milliseconds; a zero delay runs the path with no wait.
            host->repaint(old.united(FDragImage->geometry()));
            if (AnimationDelay > 0)
                while (tick.elapsed() <= AnimationDelay) {
                }
        };
        for (const QPoint& at : AnimationPath(piece, start, end))
            step(at.x(), at.y());
    }
    HideDragImage();
}

void TNewChessBrd::UpdateResizing(const QPoint& pos, Qt::MouseButtons buttons) {
    const Qt::CursorShape shape = cursor().shape();
    // Only cursors that are not resize shapes are saved, so leaving the corner restores the cursor
    // that was in use before.
    if (shape != Qt::SizeHorCursor && shape != Qt::SizeFDiagCursor && shape != Qt::SizeVerCursor)
        FSavedCursor = shape;
    // The corner is the last 10 pixels in each direction.
    const bool inCorner = pos.x() >= width() - 10 && pos.x() <= width() &&
                          pos.y() >= height() - 10 && pos.y() <= height();
    if (Resizable && inCorner) {
        setCursor(Qt::SizeFDiagCursor);
        if (buttons & Qt::LeftButton)
            Resizing = true;
    } else if (Resizable && !Resizing) {
        setCursor(FSavedCursor);
    }
    if (Resizable && Resizing) {
        // Only the width is set, from the larger cursor coordinate clamped to the limits, and
        // resizeEvent then squares the board. A cursor at (420,380) with limits 100 and 1000 asks
        // for width 420.
        const int v = std::clamp(std::max(pos.x(), pos.y()), FResizeMinSize, FResizeMaxSize);
        if (v != width())
            resize(v, height());
    }
}
