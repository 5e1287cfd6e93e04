// borvidy-seedplayers DIR: gives a new data folder a small player database to start with: a
// person "Игрок" and three computer players of search depth 1, 3 and 5, each with a drawn
// portrait. A folder that already has "Players.rat" is left alone.

#include "engine/EngineParameters.h"
#include "players/JpgImage.h"
#include "players/PlayerFile.h"
#include "players/ResourceLib.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct TSeed {
    QString Name;
    int Depth; // 0: a person
    QColor Light;
    QColor Dark;
};

// A portrait of 150 × 200 (the tiles' 3:4): a person's head and shoulders, or for a computer
// player a king with as many stars as the plies it looks ahead.
QImage Portrait(const TSeed& seed) {
    QImage image(150, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, seed.Light);
    sky.setColorAt(1, seed.Dark);
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(40, 40, 30), 3));
    if (seed.Depth == 0) {
        p.setBrush(QColor(235, 200, 170));
        p.drawEllipse(QRectF(45, 38, 60, 72));
        p.setBrush(QColor(70, 60, 50));
        QPainterPath hair;
        hair.moveTo(45, 70);
        hair.cubicTo(40, 20, 110, 20, 105, 70);
        hair.cubicTo(95, 45, 60, 45, 45, 70);
        p.drawPath(hair);
        p.setBrush(QColor(60, 90, 140));
        QPainterPath body;
        body.moveTo(15, 200);
        body.cubicTo(20, 130, 130, 130, 135, 200);
        body.closeSubpath();
        p.drawPath(body);
    } else {
        p.setBrush(QColor(245, 245, 235));
        QPainterPath king;
        king.moveTo(40, 170);
        king.lineTo(110, 170);
        king.lineTo(100, 150);
        king.cubicTo(125, 110, 110, 80, 75, 95);
        king.cubicTo(40, 80, 25, 110, 50, 150);
        king.closeSubpath();
        p.drawPath(king);
        p.drawRect(QRectF(32, 170, 86, 14));
        p.drawLine(QPointF(75, 60), QPointF(75, 92));
        p.drawLine(QPointF(63, 72), QPointF(87, 72));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 230, 90));
        for (int i = 0; i < seed.Depth; ++i) {
            const double x = 75 + (i - (seed.Depth - 1) / 2.0) * 22;
            QPainterPath star;
            for (int k = 0; k < 10; ++k) {
                const double r = k % 2 ? 4.0 : 9.0;
                const double a = -M_PI / 2 + k * M_PI / 5;
                const QPointF pt(x + r * std::cos(a), 28 + r * std::sin(a));
                k ? star.lineTo(pt) : star.moveTo(pt);
            }
            p.drawPath(star);
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: borvidy-seedplayers DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString players = dir.filePath(u"Players.rat"_s);
    if (QFileInfo::exists(players))
        return 0;

    const TSeed seeds[] = {
        {u"Игрок"_s, 0, QColor(200, 220, 240), QColor(120, 150, 190)},
        {u"Новичок"_s, 1, QColor(210, 235, 200), QColor(110, 160, 100)},
        {u"Любитель"_s, 3, QColor(240, 225, 190), QColor(180, 140, 80)},
        {u"Мастер"_s, 5, QColor(235, 200, 200), QColor(150, 70, 70)},
    };
    std::vector<PlayerRecord> records;
    TDCResourceLib photos;
    photos.ResetLibrary();
    int32_t id = 0;
    for (const TSeed& seed : seeds) {
        PlayerRecord r = NewPlayer(seed.Name, QString(), ++id);
        if (seed.Depth > 0) {
            r.Engine = EngineParameters::DialogDefaults();
            r.Engine.SearchDepth = seed.Depth;
        }
        records.push_back(r);
        QByteArray jpeg;
        if (!SavePhoto(TPicture::FromBitmap(Portrait(seed)), jpeg) || photos.AddItem(jpeg) < 0) {
            std::fprintf(stderr, "borvidy-seedplayers: the portrait of %s failed\n",
                         seed.Name.toUtf8().constData());
            return 1;
        }
    }
    QString error;
    // The photographs first: a player file without its photographs would show empty tiles.
    if (!photos.SaveLibraryAs(dir.filePath(u"Players.imi"_s), error) ||
        !WritePlayerFile(players, records, error)) {
        std::fprintf(stderr, "borvidy-seedplayers: %s\n", error.toUtf8().constData());
        return 1;
    }
    return 0;
}
