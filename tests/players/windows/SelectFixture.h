#pragma once
// The selection window's tests share this: a folder of their own for the player files, the
// windows, players written straight into the files or added through the editor as a user
// adds them, and answers to the password prompt.

#include "players/Select.h"

#include "engine/Tuning.h"
#include "players/NewPlayer.h"
#include "players/Password.h"
#include "players/PhotoFrame.h"
#include "players/PlayerFile.h"

#include "Screenshots.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// One fixture class for the tests of both files (not in an unnamed namespace, so that
// GoogleTest sees the same class).

struct TSeed {
    QString Name;
    int32_t Rating;
    QColor Colour;
    QString Password{};
    int32_t SearchDepth = 0;
};

struct TNewPlayerInput {
    QString Name;
    QColor Colour;
    QString PictureSuffix = u"jpg"_s;
    QString Password{};
    bool Computer = false;
    std::function<void(TFormTuning&)> Tune{};
};

class SelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Select.FormCreate(Dir.path(), {});
    }

    void TearDown() override {
        // No window may be left waiting for an answer.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    QString PlayerFile() const { return Dir.filePath(u"Players.rat"_s); }
    QString PhotoFile() const { return Dir.filePath(u"Players.imi"_s); }

    std::vector<PlayerRecord> StoredPlayers() const {
        std::vector<PlayerRecord> records;
        QString error;
        EXPECT_NE(ReadPlayerFile(PlayerFile(), records, error), TReadStatus::Failed);
        return records;
    }

    TDCResourceLib StoredPhotos() const {
        TDCResourceLib library;
        library.LoadLibrary(PhotoFile());
        return library;
    }

    // Writes players and their photographs straight into the two files.
    void SeedPlayers(const std::vector<TSeed>& seeds) {
        TPlayerDatabase database(PlayerFile());
        TDCResourceLib library;
        library.LoadLibrary(PhotoFile());
        QString error;
        for (const TSeed& seed : seeds) {
            PlayerRecord record = NewPlayer(seed.Name, seed.Password, library.ItemCount() + 1);
            record.Rating = seed.Rating;
            if (seed.SearchDepth > 0) {
                record.Engine = EngineParameters::DialogDefaults();
                record.Engine.SearchDepth = seed.SearchDepth;
            }
            ASSERT_TRUE(database.AppendPlayer(record, error)) << error.toStdString();
            QByteArray jpeg;
            ASSERT_TRUE(
                EncodeJpeg(MakePortrait(seed.Colour, seed.Name.left(1))
                               .scaled(90, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                           jpeg));
            library.AddItem(jpeg);
        }
        ASSERT_TRUE(library.SaveLibraryAs(PhotoFile(), error)) << error.toStdString();
        Select.DCResourceLib1.LoadLibrary(PhotoFile());
    }

    // "Добавить" as a user does it: a picture file, a name, the kind, a frame, "Ok".
    void AddThroughEditor(const TNewPlayerInput& in) {
        const QString picture = Dir.filePath(in.Name + u"."_s + in.PictureSuffix);
        ASSERT_TRUE(MakePortrait(in.Colour, in.Name.left(1)).save(picture));
        Editor.GetPictureFileName = [picture](QWidget*) { return picture; };
        bool answered = false;
        AnswerEditor([&] {
            answered = true;
            EXPECT_TRUE(Editor.Edit1->text().isEmpty());
            EXPECT_TRUE(Editor.RadioButton1->isEnabled());
            QTest::mouseClick(Editor.Button1, Qt::LeftButton);
            TypeText(Editor.Edit1, in.Name);
            if (in.Computer) {
                QTest::mouseClick(Editor.RadioButton2, Qt::LeftButton);
                if (in.Tune) {
                    AnswerNextModal([&](QWidget*) {
                        in.Tune(Tuning);
                        Tuning.ButtonOk->click();
                    });
                    QTest::mouseClick(Editor.BtnTuning, Qt::LeftButton);
                }
            } else {
                QTest::mouseClick(Editor.RadioButton1, Qt::LeftButton);
                TypeText(Editor.Edit2, in.Password);
            }
            QTest::mousePress(Editor.Image1, Qt::LeftButton, {}, QPoint(20, 20));
            QTest::mouseMove(Editor.Image1, QPoint(80, 80));
            QTest::mouseRelease(Editor.Image1, Qt::LeftButton, {}, QPoint(80, 80));
            EXPECT_TRUE(QTest::qWaitFor([this] { return !Editor.Timer1->isActive(); }));
            EXPECT_TRUE(Editor.ButtonOk->isEnabled());
            QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
        });
        Select.NAdd->trigger();
        EXPECT_TRUE(answered);
    }

    TFrame1* TileNamed(const QString& name) const {
        for (TFrame1* tile : Select.Tiles()) {
            if (tile->PlayerName() == name) {
                return tile;
            }
        }
        return nullptr;
    }

    // Answers the password prompt when it opens; with wrong set, also the message about
    // a wrong password that follows, whose text lands there.
    void AnswerPassword(const QString& typed, std::shared_ptr<TMessageSeen>* wrong = nullptr) {
        AnswerModal(Select.FormPassword, [this, typed, wrong](QWidget*) {
            EXPECT_TRUE(Select.FormPassword->Edit1->text().isEmpty());
            // The focus arrives with the window's activation, which a loaded machine may
            // deliver a little after the window shows.
            EXPECT_TRUE(QTest::qWaitFor([this] { return Select.FormPassword->Edit1->hasFocus(); }));
            TypeText(Select.FormPassword->Edit1, typed);
            if (wrong) {
                *wrong = AnswerNextMessage(QMessageBox::Ok);
            }
            QTest::mouseClick(Select.FormPassword->Button1, Qt::LeftButton);
        });
    }

    // Answers the player editor when it opens.
    void AnswerEditor(std::function<void()> answer) {
        AnswerModal(&Editor, [answer](QWidget*) { answer(); });
    }

    // A double-click as the mouse makes it: press, release, double-click, release.
    void DoubleClick(TFrame1* tile) {
        ASSERT_NE(tile, nullptr);
        const QPoint at(45, 60);
        QPointer<TTilePhoto> photo = tile->Image1;
        QTest::mousePress(photo, Qt::LeftButton, {}, at);
        QTest::mouseRelease(photo, Qt::LeftButton, {}, at);
        QTest::mouseDClick(photo, Qt::LeftButton, {}, at);
        if (photo) {
            QTest::mouseRelease(photo, Qt::LeftButton, {}, at);
        }
    }

    // Every tile shows the photograph of its own player, told by the colour of its corner.
    void ExpectOwnPhotographs(const std::map<QString, QColor>& colours) {
        for (TFrame1* tile : Select.Tiles()) {
            const QString name = tile->PlayerName();
            ASSERT_TRUE(colours.count(name)) << name.toStdString();
            const QImage photo = tile->TilePhoto();
            ASSERT_FALSE(photo.isNull()) << name.toStdString();
            EXPECT_TRUE(Near(photo.pixel(2, 2), colours.at(name).rgb()))
                << name.toStdString() << " shows another photograph";
        }
    }

    QTemporaryDir Dir;
    TFormTuning Tuning;
    TFormNewPlayer Editor{&Tuning};
    TFormSelect Select{&Editor};
};

const QColor Red(190, 40, 40);
const QColor Green(40, 150, 60);
const QColor Blue(40, 70, 190);
