#pragma once
// TFormChessPromotion: the piece a person's pawn becomes, picked from four square buttons
// with the pictures of a queen, rook, bishop and knight. Closing the window any other way
// gives a queen.

#include <QDialog>
#include <QImage>
#include <array>
#include <vector>

class TBitBtnWithColor;

class TFormChessPromotion : public QDialog {
    Q_OBJECT

public:
    explicit TFormChessPromotion(QWidget* parent = nullptr);

    // Shows the window modally and returns the choice.
    int Execute();

    // 1 queen, 2 rook, 3 bishop, 4 knight.
    int Choice() const { return FChoice; }
    // The board's letter for a choice: "q", "r", "b" or "n" (a queen for anything else).
    static QChar ChoiceLetter(int choice);

    std::array<TBitBtnWithColor*, 4> BtnColor{}; // BtnColor1..BtnColor4, Tags 1..4
    std::vector<QImage> ImageList1;              // the four pictures, in button order

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnColorClick(int tag);

    int FChoice = 1;
};
