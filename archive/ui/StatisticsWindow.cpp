/*
 * Draws a player's rating before each game and sums up that player's games. TRatingChart fixes its
 * scale in SetPoints, and paintEvent derives every coordinate from that scale.
 * TFormStatistics::SetPlayer gives the chart the games that have a rating and a valid date. It
 * also counts wins, draws and losses against each opponent, and lists every game in the order
 * given. A double click passes the row's Game to OnOpenGame, because rows follow the order of
 * FGames.
 */
#include "archive/ui/StatisticsWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// A read-only table that selects one whole row at a time, with its last column stretched.
QTableWidget* Table(const QStringList& headers, QWidget* parent) {
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QTableWidgetItem* Item(const QString& text, bool centred = false) {
    auto* item = new QTableWidgetItem(text);
    if (centred)
        item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

TRatingChart::TRatingChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(360, 180);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TRatingChart::SetPoints(std::vector<std::pair<QDate, int>> points) {
    FPoints = std::move(points);
    // With no points, the scale is built around 1900.
    int low = 1900;
    int high = 1900;
    if (!FPoints.empty()) {
        low = high = FPoints.front().second;
        for (const auto& [date, rating] : FPoints) {
            low = std::min(low, rating);
            high = std::max(high, rating);
        }
    }
    // Round lines at a step that gives a handful of them, and a margin round the values.
    const int span = std::max(high - low, 40);
    FStep = span <= 100 ? 25 : span <= 250 ? 50 : span <= 500 ? 100 : 200;
    FLow = int(std::floor(double(low - FStep / 2) / FStep)) * FStep;
    FHigh = int(std::ceil(double(high + FStep / 2) / FStep)) * FStep;
    update();
}

void TRatingChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    // Room is left for five-digit values on the left and for a row of dates below.
    const QRect plot =
        rect().adjusted(fm.horizontalAdvance(u"00000"_s) + 10, 10, -16, -(fm.height() + 10));
    const auto yOf = [&](int rating) {
        // FLow maps to the bottom and FHigh to the top; max(1, …) guards against a zero range.
        return plot.bottom() - (rating - FLow) * plot.height() / std::max(1, FHigh - FLow);
    };
    // The rating lines with their values.
    for (int r = FLow; r <= FHigh; r += FStep) {
        const int y = yOf(r);
        p.setPen(QColor(220, 220, 210));
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(Qt::black);
        p.drawText(QRect(0, y - fm.height() / 2, plot.left() - 6, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(r));
    }
    p.setPen(Qt::black);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    if (FPoints.empty())
        return;
    // The games stand evenly along the bottom in the order played; the dates are labelled
    // at the first and the last game and, where there is room, in between.
    const int n = int(FPoints.size());
    const auto xOf = [&](int i) {
        // A single game stands in the middle. Otherwise the first and last games stand 8 pixels
        // inside the plot, and the others are spaced evenly between them.
        return n == 1 ? plot.center().x() : plot.left() + 8 + i * (plot.width() - 16) / (n - 1);
    };
    const int labelWidth = fm.horizontalAdvance(u"00.00.0000"_s) + 12;
    // Labels every k-th game so that the labels fit. Example: 30 games, labels 80 pixels wide and
    // a plot 600 pixels wide give 2400/600+1 = 5, so every fifth game gets a label.
    const int every = std::max(1, (n * labelWidth) / std::max(1, plot.width()) + 1);
    int lastLabelRight = -1000;
    for (int i = 0; i < n; ++i) {
        // The last game is always tried, even off the step.
        if (i % every != 0 && i != n - 1)
            continue;
        const QString text = FPoints[size_t(i)].first.toString(u"dd.MM.yyyy"_s);
        const int x = xOf(i);
        QRect box(x - labelWidth / 2, plot.bottom() + 4, labelWidth, fm.height());
        // The last date keeps inside the chart.
        if (box.right() > width() - 2)
            box.moveRight(width() - 2);
        // A label that would overlap the one drawn before it is skipped.
        if (box.left() < lastLabelRight)
            continue;
        p.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
        p.drawText(box, Qt::AlignCenter, text);
        lastLabelRight = box.right();
    }
    QPolygon line;
    for (int i = 0; i < n; ++i)
        line << QPoint(xOf(i), yOf(FPoints[size_t(i)].second));
    p.setPen(QPen(QColor(0, 96, 0), 2));
    p.drawPolyline(line);
    p.setBrush(QColor(0, 96, 0));
    // A dot marks each game on the line.
    for (const QPoint& pt : line)
        p.drawEllipse(pt, 3, 3);
}

TFormStatistics::TFormStatistics(QWidget* parent) : QDialog(parent) {
    setObjectName(u"FormStatistics"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Chart = new TRatingChart(this);
    LabelNote = new QLabel(this);
    LabelNote->setAlignment(Qt::AlignCenter);
    Opponents = Table({u"Соперник"_s, u"Партий"_s, u"Побед"_s, u"Ничьих"_s, u"Поражений"_s}, this);
    GameList = Table({u"Дата"_s, u"Цвет"_s, u"Соперник"_s, u"Результат"_s}, this);
    connect(GameList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The row doubles as an index into FGames, since GameList is filled from the same vector
        // in the same order.
        if (row >= 0 && row < int(FGames.size()) && OnOpenGame)
            OnOpenGame(FGames[size_t(row)].Game);
    });
    auto* chartTitle = new QLabel(u"Рейтинг перед каждой партией"_s, this);
    auto* opponentsTitle = new QLabel(u"Против каждого соперника"_s, this);
    auto* gamesTitle = new QLabel(u"Партии (двойной щелчок открывает партию)"_s, this);
    auto* tables = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(opponentsTitle);
    left->addWidget(Opponents);
    auto* right = new QVBoxLayout;
    right->addWidget(gamesTitle);
    right->addWidget(GameList);
    tables->addLayout(left);
    tables->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chartTitle);
    layout->addWidget(Chart, 1);
    layout->addWidget(LabelNote);
    layout->addLayout(tables, 1);
    resize(720, 560);
}

TFormStatistics::~TFormStatistics() = default;

void TFormStatistics::SetPlayer(const QString& name, const std::vector<TPlayerGame>& games) {
    setWindowTitle(u"Статистика: "_s + name);
    FGames = games;
    std::vector<std::pair<QDate, int>> points;
    // Games without a positive rating or a valid date are left off the chart but still appear in
    // both tables, so the chart can have fewer points than games.
    for (const TPlayerGame& g : games)
        if (g.Rating > 0 && g.Date.isValid())
            points.emplace_back(g.Date, g.Rating);
    Chart->SetPoints(points);
    LabelNote->setText(games.empty() ? u"В архиве нет партий этого игрока."_s : QString());
    // The note shows only when the player has no games.
    LabelNote->setVisible(games.empty());

    struct TTotals {
        int Games = 0;
        int Wins = 0;
        int Draws = 0;
        int Losses = 0;
    };
    // The std::map gives one row per distinct opponent name, sorted by QString's ordering.
    std::map<QString, TTotals> totals;
    for (const TPlayerGame& g : games) {
        TTotals& t = totals[g.Opponent];
        ++t.Games;
        (g.Score > 0 ? t.Wins : g.Score < 0 ? t.Losses : t.Draws) += 1;
    }
    Opponents->setRowCount(int(totals.size()));
    int row = 0;
    for (const auto& [opponent, t] : totals) {
        Opponents->setItem(row, 0, Item(opponent));
        int column = 1;
        for (int value : {t.Games, t.Wins, t.Draws, t.Losses})
            Opponents->setItem(row, column++, Item(QString::number(value), true));
        ++row;
    }
    Opponents->resizeColumnsToContents();

    GameList->setRowCount(int(games.size()));
    for (int i = 0; i < int(games.size()); ++i) {
        const TPlayerGame& g = games[size_t(i)];
        // A game with no valid date shows "?".
        GameList->setItem(i, 0, Item(g.Date.isValid() ? g.Date.toString(u"dd.MM.yyyy"_s) : u"?"_s));
        GameList->setItem(i, 1, Item(g.White ? u"белые"_s : u"черные"_s));
        GameList->setItem(i, 2, Item(g.Opponent));
        GameList->setItem(i, 3, Item(g.Result, true));
    }
    GameList->resizeColumnsToContents();
}
