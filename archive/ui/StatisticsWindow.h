#pragma once
// TFormStatistics: one player's history from the archive — the rating before each archived
// game drawn as a chart over the dates, the score against each opponent, and the list of
// the player's games, which opens them in the replay window.

#include <QDate>
#include <QDialog>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

// One archived game of the player.
struct TPlayerGame {
    QDate Date;
    QString Opponent;
    bool White = true; // the player had White
    int Rating = 0;    // the player's rating before the game; 0 when the game does not say
    int Score = 0;     // from the player's side: 1 won, 0 drawn, -1 lost
    QString Result;    // as the game's tag holds it
    int Game = -1;     // the game's index among the archive's games
};

// The rating over time: a point per game that gives a rating, joined by lines, with dates
// along the bottom and ratings up the side.
class TRatingChart : public QWidget {
public:
    explicit TRatingChart(QWidget* parent = nullptr);
    void SetPoints(std::vector<std::pair<QDate, int>> points);
    const std::vector<std::pair<QDate, int>>& Points() const { return FPoints; }
    // The rating axis: lowest and highest value and the step between labelled lines.
    int AxisLow() const { return FLow; }
    int AxisHigh() const { return FHigh; }
    int AxisStep() const { return FStep; }
    QSize sizeHint() const override { return {520, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::pair<QDate, int>> FPoints;
    int FLow = 1850;
    int FHigh = 1950;
    int FStep = 25;
};

class TFormStatistics : public QDialog {
public:
    explicit TFormStatistics(QWidget* parent = nullptr);
    ~TFormStatistics() override;

    TRatingChart* Chart = nullptr;
    QLabel* LabelNote = nullptr;       // shown when there is nothing to draw
    QTableWidget* Opponents = nullptr; // opponent, games, wins, draws, losses
    QTableWidget* GameList = nullptr;  // date, colour, opponent, result

    // The player's games in the order they were played.
    void SetPlayer(const QString& name, const std::vector<TPlayerGame>& games);

    // A game of the list is to be opened: its index among the archive's games.
    std::function<void(int game)> OnOpenGame;

private:
    std::vector<TPlayerGame> FGames;
};
