#pragma once
// The picture of a piece that floats over the board's window while it is dragged or glides.

#include <QPixmap>
#include <QWidget>

class TDragImage : public QWidget {
public:
    explicit TDragImage(QWidget* parent);
    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap FPicture;
};
