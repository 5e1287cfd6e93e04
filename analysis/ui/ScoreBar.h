#pragma once
// The bar beside a board that shows who stands better: White's share from the bottom (from
// the top when the board is turned), grey while there is no score.

#include <QWidget>

class TScoreBar : public QWidget {
public:
    explicit TScoreBar(QWidget* parent = nullptr);

    // A score from White's side in the built-in engine's scale.
    void SetScore(int whiteScore);
    void Clear();
    void SetWhiteOnTop(bool on);
    bool HasScore() const { return FHasScore; }
    double Share() const { return FShare; }

    QSize sizeHint() const override { return {16, 352}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FHasScore = false;
    double FShare = 0.5;
    bool FWhiteOnTop = false;
    QString FText;
};
