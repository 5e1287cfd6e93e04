#pragma once
// The program's windows made on a data folder of their own, for tests that drive the main
// window as a user does: players written with a photograph each, mouse drags on the board
// and the player file read back.

#include "board/ChessBrd.h"
#include "board/Paste.h"
#include "game/MainChess.h"
#include "game/ProgramWindows.h"
#include "platform/Settings.h"
#include "players/JpgImage.h"
#include "players/PlayerFile.h"
#include "players/ResourceLib.h"
#include "players/Select.h"
#include "tables/FixtureTable.h"
#include "tables/TableWindows.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace MainWindowTesting {

inline void Send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A photograph that tells players apart by its colour.
inline QImage Face(QColor colour) {
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.drawEllipse(15, 15, 30, 40);
    return image;
}

struct TPlayerSeed {
    QString Name;
    int Depth = 0;     // greater than 0: a computer player searching this deep
    int DrawLevel = 0; // a computer player's; it never resigns
};

class TMainWindowFixture : public ::testing::Test {
public:
    QTemporaryDir Dir;
    TProgramWindows W;
    TNewChessBrd* Board = nullptr;

    // Writes the players with ids 1..N, all rated 1900, each with a face of its own colour,
    // and opens the program on the folder.
    void SeedAndOpen(const std::vector<TPlayerSeed>& seeds) {
        using namespace Qt::StringLiterals;
        TSettings::UseFile(Dir.filePath(u"settings.ini"_s));
        std::vector<PlayerRecord> players;
        TDCResourceLib photos;
        photos.ResetLibrary();
        for (const TPlayerSeed& seed : seeds) {
            const int32_t id = int32_t(players.size()) + 1;
            PlayerRecord r = NewPlayer(seed.Name, QString(), id);
            if (seed.Depth > 0) {
                r.Engine = EngineParameters::DialogDefaults();
                r.Engine.SearchDepth = seed.Depth;
                r.Engine.DrawLevel = seed.DrawLevel;
                r.Engine.ResignLevel = -100000;
            }
            players.push_back(r);
            QByteArray jpeg;
            ASSERT_TRUE(
                SavePhoto(TPicture::FromBitmap(Face(QColor::fromHsv(id * 80, 120, 200))), jpeg));
            photos.AddItem(jpeg);
        }
        QString error;
        ASSERT_TRUE(photos.SaveLibraryAs(Dir.filePath(u"Players.imi"_s), error));
        ASSERT_TRUE(WritePlayerFile(Dir.filePath(u"Players.rat"_s), players, error));
        Open();
    }

    // The program as it starts on the data folder; a program already open is closed first.
    void Open() {
        Close();
        W = CreateProgramWindows(Dir.path());
        Board = W.Main->ChessBrd1;
        Board->AnimationDelay = 0;
        W.Main->PlayMoveSound = nullptr;
        W.Main->show();
    }
    void Close() {
        if (W.Main) {
            W.Main->Timer1->stop();
            W.Main.reset();
        }
    }
    void TearDown() override {
        Close();
        TSettings::UseFile(QString());
    }

    // A table of the chosen White and Black written at path and put in play, so that the
    // coming game is a table game.
    void PlayChosenPairInTable(const QString& path) {
        TFixtureTable table;
        table.SetFixtureSize(0);
        table.AddParticipant(W.Select->WhitePlayer.PlayerId, W.Select->WhitePlayer.Name);
        table.AddParticipant(W.Select->BlackPlayer.PlayerId, W.Select->BlackPlayer.Name);
        QString error;
        ASSERT_TRUE(table.SaveToFile(path, error)) << error.toStdString();
        W.Tables->InPlay.Take(table, path);
        W.Select->TableGame = true;
    }

    // The player of that name as the player file holds it now.
    PlayerRecord Stored(const QString& name) {
        using namespace Qt::StringLiterals;
        std::vector<PlayerRecord> players;
        QString error;
        ReadPlayerFile(Dir.filePath(u"Players.rat"_s), players, error);
        const PlayerRecord* p = FindPlayerByName(players, name);
        return p ? *p : PlayerRecord();
    }

    // Plays on the board a legal move that captures nothing, promotes nothing, leads to a
    // position not seen before in this game and leaves the other side a move: a game goes
    // on as long as wanted without ending. False when there is no such move.
    bool PlayOneNewMove(std::set<std::string>& seen) {
        for (int from = 1; from <= 64; ++from) {
            for (int to = 1; to <= 64; ++to) {
                if (Board->Cells[to] != ' ' || !Board->IsLegalMove(from, to) ||
                    (std::toupper(Board->Cells[from]) == 'P' &&
                     (RankOf(to) == 1 || RankOf(to) == 8)))
                    continue;
                TBoardRules scratch;
                if (!PastePosition(scratch, QString::fromStdString(Board->PositionText(false))) ||
                    !scratch.MakeMove(from, to) || !scratch.HasLegalMove() ||
                    seen.count(scratch.PositionText(true)))
                    continue;
                EXPECT_TRUE(Board->PlayMove(from, to));
                seen.insert(Board->PositionText(true));
                return true;
            }
        }
        return false;
    }

    void Drag(int from, int to) {
        const auto centre = [&](int s) { return Board->SquareOrigin(s) + QPoint(20, 20); };
        Send(Board, QEvent::MouseButtonPress, centre(from), Qt::LeftButton);
        Send(Board, QEvent::MouseMove, centre(from) + QPoint(8, 8), Qt::LeftButton);
        Send(Board, QEvent::MouseMove, centre(to), Qt::LeftButton);
        Send(Board, QEvent::MouseButtonRelease, centre(to), Qt::NoButton);
    }
};

} // namespace MainWindowTesting
