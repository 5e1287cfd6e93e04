// Dragging pieces, gliding the pieces of moves that were not dropped, and resizing the
// board by its bottom-right corner.

#include "board/ChessBrd.h"
#include "board/DragImage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdlib>

QPoint TNewChessBrd::InParent(const QPoint& p) const {
    QWidget* host = FDragImage ? FDragImage->parentWidget() : nullptr;
    return host ? mapTo(host, p) : p;
}

void TNewChessBrd::ShowDragImage(char letter, const QPoint& topLeftInParent) {
    if (!FDragImage) {
        // The image floats over the whole window, not only over the board.
        QWidget* host = window() != this ? window() : this;
        FDragImage = new TDragImage(host);
    }
    FDragImage->SetPicture(PieceImage(letter));
    FDragImage->move(topLeftInParent);
    FDragImage->show();
    FDragImage->raise();
    FDragImageShown = true;
}

void TNewChessBrd::HideDragImage() {
    if (FDragImage)
        FDragImage->hide();
    FDragImageShown = false;
}

void TNewChessBrd::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    const int s = SquareAtPoint(pos.x(), pos.y());
    if (s != None && PieceColour(s) != -1) {
        DragSource = s;
        FPressPending = true;
        FPressPoint = pos;
    }
}

void TNewChessBrd::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    UpdateResizing(pos, event->buttons());
    if (Resizing)
        return;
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
    if (!FDragImageShown) {
        DrawSquare(DragSource);
        DrawGridLines();
        ShowDragImage(Cells[DragSource], InParent(pos) - QPoint(half, half));
    }
    FDragImage->move(InParent(pos) - QPoint(half, half));
    FTargetAccepted =
        rect().contains(pos) && !Thinking() && (IsLegalMove(DragSource, t) || t == DragSource);
}

void TNewChessBrd::FinishDrag(const QPoint& pos) {
    DragOver(pos);
    if (!FTargetAccepted) {
        CancelDrag();
        return;
    }
    HideDragImage();
    DropTarget = SquareAtPoint(pos.x(), pos.y());
    if (DropTarget == DragSource) {
        DrawSquare(DragSource);
        DrawPiece(DragSource, Cells[DragSource]);
        DrawGridLines();
        return;
    }
    PlayMove(DragSource, DropTarget);
}

void TNewChessBrd::CancelDrag() {
    HideDragImage();
    FPressPending = false;
    DrawSquare(DragSource);
    DrawPiece(DragSource, Cells[DragSource]);
    DrawGridLines();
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

void TNewChessBrd::AnimateMove(int from, int to) {
    if (!AnimateMoves || (from == DragSource && to == DropTarget))
        return;
    DrawGridLines();
    if (!FDragImageShown) {
        const char piece = Cells[from];
        const QPoint start = InParent(SquareOrigin(from));
        const QPoint end = InParent(SquareOrigin(to));
        repaint(); // the piece has left its square before it starts to glide
        ShowDragImage(piece, start);
        QWidget* host = FDragImage->parentWidget();
        const auto step = [&](int x, int y) {
            QElapsedTimer tick;
            tick.start();
            const QRect old = FDragImage->geometry();
            FDragImage->move(x, y);
            host->repaint(old.united(FDragImage->geometry()));
            if (AnimationDelay > 0)
                while (tick.elapsed() <= AnimationDelay) {
                }
        };
        const int dx = end.x() - start.x();
        const int dy = end.y() - start.y();
        if (piece == 'N' || piece == 'n') {
            // A knight goes along its L: first across, then up or down.
            const int sx = dx >= 0 ? 1 : -1;
            for (int x = start.x();; x += sx) {
                step(x, start.y());
                if (x == end.x())
                    break;
            }
            const int sy = dy >= 0 ? 1 : -1;
            for (int y = start.y() + (dy != 0 ? sy : 0); dy != 0; y += sy) {
                step(end.x(), y);
                if (y == end.y())
                    break;
            }
        } else if (dx != 0 || dy != 0) {
            const bool alongX = std::abs(dx) >= std::abs(dy);
            const int length = alongX ? std::abs(dx) : std::abs(dy);
            const int other = alongX ? dy : dx;
            for (int i = 0; i <= length; ++i) {
                const int along = i * (alongX ? (dx >= 0 ? 1 : -1) : (dy >= 0 ? 1 : -1));
                const int across = other * i / length; // truncated toward zero
                if (alongX)
                    step(start.x() + along, start.y() + across);
                else
                    step(start.x() + across, start.y() + along);
            }
        }
    }
    HideDragImage();
}

void TNewChessBrd::UpdateResizing(const QPoint& pos, Qt::MouseButtons buttons) {
    const Qt::CursorShape shape = cursor().shape();
    if (shape != Qt::SizeHorCursor && shape != Qt::SizeFDiagCursor && shape != Qt::SizeVerCursor)
        FSavedCursor = shape;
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
        const int v = std::clamp(std::max(pos.x(), pos.y()), FResizeMinSize, FResizeMaxSize);
        if (v != width())
            resize(v, height());
    }
}
