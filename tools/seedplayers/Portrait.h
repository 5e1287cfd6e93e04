#pragma once
// The drawn portraits of players who have no photograph of their own: the sample players of
// a new data folder and the chess programs added from the command line.

#include <QColor>
#include <QImage>
#include <QString>

struct TSeed {
    QString Name;
    int Depth; // 0: a person; < 0: a program, a king without stars
    QColor Light;
    QColor Dark;
};

// A portrait of 150 × 200 (the tiles' 3:4): a person's head and shoulders, or for a computer
// player a king with as many stars as the plies it looks ahead.
QImage Portrait(const TSeed& seed);
