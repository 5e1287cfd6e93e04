#pragma once
// TFrame1: one player's tile in the selection window, 122 × 145: the name across the top,
// the photograph (90 × 120, stretched), the rating box beside the photograph's lower
// corner and a marker that shows while the tile is highlighted.

#include <QFrame>
#include <QImage>

#include <cstdint>
#include <functional>

class QLabel;
class QMenu;

// The tile's photograph: its picture stretched over the whole control, with a hand cursor.
// Mouse presses (any button), double-clicks and the pop-up menu are handed to the window.
class TTilePhoto : public QWidget {
public:
    explicit TTilePhoto(QWidget* parent);

    std::function<void(TTilePhoto* sender)> OnMouseDown;
    std::function<void(TTilePhoto* sender)> OnDblClick;
    QMenu* PopupMenu = nullptr;

    QImage Picture() const { return FPicture; }
    void SetPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage FPicture;
};

class TFrame1 : public QFrame {
public:
    explicit TFrame1(QWidget* parent);

    static constexpr int TileWidth = 122;
    static constexpr int TileHeight = 145;

    int PlayerIndex = -1; // the player's index in the window's PlayerList when built
    int32_t PlayerId = 0; // the player the tile shows; the list may be re-sorted since

    QLabel* Label1 = nullptr;      // the name
    QFrame* Bevel1 = nullptr;      // the frame around the tile
    TTilePhoto* Image1 = nullptr;  // the photograph
    QLabel* StaticText1 = nullptr; // the rating
    QLabel* Image2 = nullptr;      // the marker

    void SetPlayerName(const QString& name);
    QString PlayerName() const;
    void SetRating(int32_t rating);
    QString RatingText() const;
    void SetMarked(bool marked);
    bool IsMarked() const;
    QImage TilePhoto() const { return Image1->Picture(); }
};
