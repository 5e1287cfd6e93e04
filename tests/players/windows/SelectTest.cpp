// The selection window driven as a user drives it: players added through the editor,
// chosen by double-click behind their password prompts, edited and removed, with the
// photo library kept in step; the pair held for the main window; damaged photographs.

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

namespace {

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
            EXPECT_TRUE(Select.FormPassword->Edit1->hasFocus());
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

TEST_F(SelectTest, WindowMenusAndTexts) {
    EXPECT_EQ(Select.windowTitle(), u"Выбор игроков"_s);
    EXPECT_EQ(Select.ScrollBox1->size(), QSize(389, 443));
    const QList<QAction*> menus = Select.MainMenu1->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), u"&Игрок"_s);
    EXPECT_EQ(menus[1]->text(), u"&Таблица"_s);
    QStringList items;
    for (QAction* a : Select.NPlayer->actions()) {
        items << (a->isSeparator() ? u"-"_s : a->text());
    }
    EXPECT_EQ(items, QStringList({u"&Выбрать"_s, u"-"_s, u"&Добавить"_s, u"&Изменить"_s,
                                  u"&Удалить"_s, u"-"_s, u"В&ыход"_s}));
    items.clear();
    for (QAction* a : Select.NTable->actions()) {
        items << a->text();
    }
    EXPECT_EQ(items, QStringList({u"&Создать"_s, u"&Открыть"_s, u"..."_s}));
    items.clear();
    for (QAction* a : Select.PopupMenu1->actions()) {
        items << (a->isSeparator() ? u"-"_s : a->text() + u"|"_s + a->toolTip());
    }
    EXPECT_EQ(items, QStringList({u"&Выбрать|Выбрать"_s, u"-"_s, u"&Изменить|Изменить"_s,
                                  u"&Удалить|Удалить"_s}));

    TFormPassword& prompt = *Select.FormPassword;
    EXPECT_EQ(prompt.windowTitle(), u"Пароль"_s);
    EXPECT_EQ(prompt.Edit1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(prompt.Edit1->maxLength(), 32767) << "no limit of its own";
    EXPECT_EQ(prompt.Button1->text(), u"Ok"_s);
    EXPECT_TRUE(prompt.Button1->isDefault());
    prompt.show();
    TypeText(prompt.Edit1, u"секрет"_s);
    EXPECT_EQ(prompt.Edit1->displayText(), u"******"_s);
    QApplication::processEvents();
    SaveScreenshot(&prompt, u"password_prompt"_s);
    prompt.hide();
    prompt.show();
    EXPECT_TRUE(prompt.Edit1->text().isEmpty()) << "emptied each time it is shown";
    prompt.hide();
}

TEST_F(SelectTest, TheRecentTableItemShowsOnlyAnExistingFile) {
    EXPECT_FALSE(Select.N11->isVisible());
    const QString table = Dir.filePath(u"Кубок & мир.tbl"_s);
    Select.FormCreate(Dir.path(), table);
    EXPECT_FALSE(Select.N11->isVisible()) << "no such file";
    EXPECT_EQ(Select.N11->statusTip(), table);
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Select.FormCreate(Dir.path(), table);
    EXPECT_TRUE(Select.N11->isVisible());
    EXPECT_EQ(Select.N11->text(), QString(table).replace(u"&"_s, u"&&"_s));
    QString opened;
    Select.OnOpenRecentTable = [&opened](const QString& path) { opened = path; };
    Select.N11->trigger();
    EXPECT_EQ(opened, table);
}

TEST_F(SelectTest, AnEmptyDatabaseHasNoTilesAndNothingToActOn) {
    Select.show();
    EXPECT_TRUE(Select.Tiles().empty());
    EXPECT_FALSE(Select.ActionSelect->isEnabled());
    EXPECT_FALSE(Select.ActionEdit->isEnabled());
    EXPECT_FALSE(Select.ActionRemove->isEnabled());
    // Without a highlighted tile these do nothing (a window they opened would stay open).
    Select.NEdit->trigger();
    Select.NRemove->trigger();
    Select.ActionSelectExecute();
    EXPECT_TRUE(Select.isVisible());
    SaveScreenshot(&Select, u"select_empty"_s);
}

// The course the issue asks for, from an empty database to a removal.
TEST_F(SelectTest, AddChooseAndRemoveAsAUserDoes) {
    Select.show();
    AddThroughEditor({u"Алёхин"_s, Red, u"jpg"_s});
    AddThroughEditor({u"Каспаров"_s, Green, u"bmp"_s, u"белые"_s});
    AddThroughEditor({u"Компьютер"_s, Blue, u"jpg"_s, {}, true, [](TFormTuning& t) {
                          t.SpinDepth->setValue(5);
                          t.SpinPawn->setValue(120);
                      }});

    std::vector<PlayerRecord> stored = StoredPlayers();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(StoredPhotos().ItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stored[size_t(i)].PlayerId, i + 1);
        EXPECT_EQ(stored[size_t(i)].Rating, 1900);
    }
    EXPECT_EQ(stored[1].Password, u"белые"_s);
    EXPECT_FALSE(stored[1].IsComputer());
    EXPECT_EQ(stored[2].Engine.SearchDepth, 5);
    EXPECT_EQ(stored[2].Engine.PieceValues[0], 120);
    EXPECT_TRUE(stored[2].Password.isEmpty());

    // Different ratings: the tiles follow them, best first, three to a row.
    stored[0].Rating = 1850;
    stored[1].Rating = 2000;
    stored[2].Rating = 1950;
    QString error;
    ASSERT_TRUE(WritePlayerFile(PlayerFile(), stored, error));
    Select.hide();
    Select.show();
    ASSERT_EQ(Select.Tiles().size(), 3u);
    const QStringList order = {u"Каспаров"_s, u"Компьютер"_s, u"Алёхин"_s};
    for (int i = 0; i < 3; ++i) {
        TFrame1* tile = Select.Tiles()[size_t(i)];
        EXPECT_EQ(tile->PlayerName(), order[i]);
        EXPECT_EQ(tile->pos(), QPoint(122 * i, 0));
        EXPECT_EQ(tile->objectName(), u"Frame_%1"_s.arg(i + 1));
    }
    EXPECT_EQ(TileNamed(u"Каспаров"_s)->RatingText(), u"2000"_s);
    const std::map<QString, QColor> colours = {
        {u"Алёхин"_s, Red}, {u"Каспаров"_s, Green}, {u"Компьютер"_s, Blue}};
    ExpectOwnPhotographs(colours);

    // A wrong password: the message, and nobody chosen.
    std::shared_ptr<TMessageSeen> wrong;
    AnswerPassword(u"чёрные"_s, &wrong);
    DoubleClick(TileNamed(u"Каспаров"_s));
    ASSERT_TRUE(wrong && wrong->Shown);
    EXPECT_EQ(wrong->Text, u"Неверный пароль."_s);
    EXPECT_EQ(wrong->Caption, u"Выбор игрока"_s);
    EXPECT_EQ(wrong->Icon, QMessageBox::Critical);
    EXPECT_EQ(Select.ChosenCount, 0);

    // White by double-click behind the password, then Black.
    AnswerPassword(u"белые"_s);
    DoubleClick(TileNamed(u"Каспаров"_s));
    EXPECT_EQ(Select.ChosenCount, 1);
    EXPECT_TRUE(TileNamed(u"Каспаров"_s)->Image1->isHidden()) << "White cannot be Black too";
    EXPECT_EQ(Select.WhitePlayer.PlayerId, 0) << "nothing changes before OK";
    DoubleClick(TileNamed(u"Компьютер"_s));
    EXPECT_EQ(Select.result(), QDialog::Accepted);
    EXPECT_FALSE(Select.isVisible());
    EXPECT_EQ(Select.WhitePlayer.Name, u"Каспаров"_s);
    EXPECT_EQ(Select.BlackPlayer.Name, u"Компьютер"_s);
    EXPECT_EQ(Select.BlackPlayer.Engine.SearchDepth, 5);
    EXPECT_FALSE(Select.TableGame);
    EXPECT_TRUE(Near(Select.ChosenPhoto(0).pixel(2, 2), Green.rgb()));
    EXPECT_TRUE(Near(Select.ChosenPhoto(1).pixel(2, 2), Blue.rgb()));

    // A selection given up half way leaves the held pair as it was.
    Select.show();
    EXPECT_EQ(Select.ChosenCount, 0);
    EXPECT_FALSE(TileNamed(u"Каспаров"_s)->Image1->isHidden());
    DoubleClick(TileNamed(u"Алёхин"_s));
    EXPECT_EQ(Select.ChosenCount, 1);
    Select.NExit->trigger();
    EXPECT_EQ(Select.result(), QDialog::Rejected);
    EXPECT_EQ(Select.WhitePlayer.Name, u"Каспаров"_s);
    EXPECT_EQ(Select.BlackPlayer.Name, u"Компьютер"_s);

    // Remove the middle player (PlayerId 2 of 3).
    Select.show();
    QTest::mousePress(TileNamed(u"Каспаров"_s)->Image1, Qt::LeftButton, {}, QPoint(45, 60));
    auto question = AnswerNextMessage(QMessageBox::Yes);
    AnswerPassword(u"белые"_s);
    Select.NRemove->trigger();
    EXPECT_EQ(question->Text, u"Удалить игрока Каспаров ?"_s);
    EXPECT_EQ(question->Caption, u"Подтверждение"_s);
    EXPECT_EQ(question->Icon, QMessageBox::Warning);

    stored = StoredPlayers();
    ASSERT_EQ(stored.size(), 2u);
    std::vector<int32_t> ids;
    for (const PlayerRecord& p : stored) {
        ids.push_back(p.PlayerId);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, std::vector<int32_t>({1, 2}));
    EXPECT_EQ(StoredPhotos().ItemCount(), 2);
    ASSERT_EQ(Select.Tiles().size(), 2u);
    ExpectOwnPhotographs(colours);
    EXPECT_EQ(TileNamed(u"Каспаров"_s), nullptr);

    // The held pair never names somebody else: the removed White has no number any more,
    // Black moved down with his record.
    EXPECT_EQ(Select.WhitePlayer.Name, u"Каспаров"_s);
    EXPECT_EQ(Select.WhitePlayer.PlayerId, 0);
    EXPECT_EQ(Select.BlackPlayer.Name, u"Компьютер"_s);
    EXPECT_EQ(Select.BlackPlayer.PlayerId, 2);
    EXPECT_TRUE(Select.ChosenPhoto(0).isNull());
    EXPECT_TRUE(Near(Select.ChosenPhoto(1).pixel(2, 2), Blue.rgb()));
    Select.hide();
}

TEST_F(SelectTest, HighlightingAndTheFirstChoice) {
    SeedPlayers({{u"Первый"_s, 2100, Red, {}},
                 {u"Второй"_s, 2000, Green, {}},
                 {u"Третий"_s, 1900, Blue, {}}});
    Select.show();
    TFrame1* first = TileNamed(u"Первый"_s);
    TFrame1* second = TileNamed(u"Второй"_s);
    QTest::mousePress(first->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(first->IsMarked());
    EXPECT_TRUE(Select.ActionSelect->isEnabled());
    EXPECT_TRUE(Select.ActionEdit->isEnabled());
    EXPECT_TRUE(Select.ActionRemove->isEnabled());
    QTest::mousePress(second->Image1, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(first->IsMarked());
    EXPECT_TRUE(second->IsMarked()) << "any button highlights";
    EXPECT_EQ(Select.HighlightedTile(), second);

    // "Выбрать" chooses the highlighted player and takes every marker away.
    Select.ActionSelect->trigger();
    EXPECT_EQ(Select.ChosenCount, 1);
    EXPECT_EQ(Select.PendingWhite.Name, u"Второй"_s);
    EXPECT_EQ(Select.HighlightedTile(), nullptr);
    EXPECT_FALSE(Select.ActionSelect->isEnabled());

    // The hidden photograph of White takes no highlight and no choice.
    QTest::mousePress(second->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(second->IsMarked());
    EXPECT_FALSE(Select.ActionSelect->isEnabled());
    Select.ChoosePlayer(second->Image1);
    EXPECT_EQ(Select.ChosenCount, 1);
    EXPECT_TRUE(Select.isVisible());

    // A double-click keeps its tile's marker; the second choice closes the window.
    DoubleClick(first);
    EXPECT_TRUE(first->IsMarked());
    EXPECT_EQ(Select.result(), QDialog::Accepted);
    EXPECT_EQ(Select.WhitePlayer.Name, u"Второй"_s);
    EXPECT_EQ(Select.BlackPlayer.Name, u"Первый"_s);
}

TEST_F(SelectTest, ACancelledPromptChoosesNobodyWithoutAMessage) {
    SeedPlayers({{u"Тайный"_s, 1900, Red, u"пароль"_s}});
    Select.show();
    AnswerModal(Select.FormPassword, [](QWidget* modal) { modal->close(); });
    DoubleClick(TileNamed(u"Тайный"_s));
    EXPECT_EQ(Select.ChosenCount, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Select.hide();
}

TEST_F(SelectTest, EditingKeepsTheKindAndSetsThePassword) {
    SeedPlayers({{u"Человек"_s, 2000, Red, u"старый"_s}, {u"Машина"_s, 1900, Blue, {}, 4}});
    Select.show();
    const QByteArray machinePhoto = [this] {
        QByteArray item;
        StoredPhotos().GetItem(item, 1);
        return item;
    }();

    // A computer player: the kind cannot change, the password stays empty.
    QTest::mousePress(TileNamed(u"Машина"_s)->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    AnswerEditor([this] {
        EXPECT_FALSE(Editor.RadioButton1->isEnabled());
        EXPECT_FALSE(Editor.RadioButton2->isEnabled());
        EXPECT_TRUE(Editor.RadioButton2->isChecked());
        EXPECT_FALSE(Editor.Edit2->isEnabled());
        EXPECT_TRUE(Editor.BtnTuning->isEnabled());
        EXPECT_EQ(Editor.Parameters.SearchDepth, 4);
        EXPECT_FALSE(Editor.ButtonOk->isEnabled());
        Editor.Edit1->setText(u"Машина 2"_s);
        AnswerNextModal([this](QWidget*) {
            Tuning.SpinDepth->setValue(7);
            Tuning.ButtonOk->click();
        });
        QTest::mouseClick(Editor.BtnTuning, Qt::LeftButton);
        QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
    });
    Select.NEdit->trigger();
    std::vector<PlayerRecord> stored = StoredPlayers();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].Name, u"Машина 2"_s);
    EXPECT_EQ(stored[1].Engine.SearchDepth, 7);
    EXPECT_TRUE(stored[1].Password.isEmpty());
    QByteArray item;
    StoredPhotos().GetItem(item, 1);
    EXPECT_EQ(item, machinePhoto) << "no new frame keeps the photograph";
    EXPECT_TRUE(TileNamed(u"Машина 2"_s)->IsMarked()) << "marked again after the rebuild";

    // A person behind a password: a new password and a new photograph.
    QTest::mousePress(TileNamed(u"Человек"_s)->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    AnswerPassword(u"старый"_s);
    AnswerEditor([this] {
        EXPECT_TRUE(Editor.RadioButton1->isChecked());
        EXPECT_EQ(Editor.Edit2->text(), u"старый"_s);
        EXPECT_FALSE(Editor.BtnTuning->isEnabled());
        Editor.Edit2->setText(u"новый"_s);
        Editor.SetPicture(TPicture::FromBitmap(MakePortrait(Green, u"Ч"_s)));
        Editor.ApplyZoom();
        QTest::mousePress(Editor.Image1, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(Editor.Image1, QPoint(80, 80));
        QTest::mouseRelease(Editor.Image1, Qt::LeftButton, {}, QPoint(80, 80));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Editor.Timer1->isActive(); }));
        QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
    });
    Select.ActionEdit->trigger();
    stored = StoredPlayers();
    EXPECT_EQ(stored[0].Password, u"новый"_s);
    EXPECT_FALSE(stored[0].IsComputer());
    EXPECT_TRUE(Near(TileNamed(u"Человек"_s)->TilePhoto().pixel(2, 2), Green.rgb()));
    EXPECT_EQ(StoredPhotos().ItemCount(), 2);

    // An emptied field takes the password away.
    QTest::mousePress(TileNamed(u"Человек"_s)->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    AnswerPassword(u"новый"_s);
    AnswerEditor([this] {
        Editor.Edit2->clear();
        QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
    });
    Select.ActionEdit->trigger();
    EXPECT_TRUE(StoredPlayers()[0].Password.isEmpty());
    Select.hide();
}

TEST_F(SelectTest, RemovalAnsweredNoOrWithAWrongPasswordRemovesNobody) {
    SeedPlayers({{u"Остаётся"_s, 1900, Red, u"ключ"_s}});
    Select.show();
    QTest::mousePress(TileNamed(u"Остаётся"_s)->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    AnswerNextMessage(QMessageBox::No);
    Select.ActionRemove->trigger();
    EXPECT_EQ(StoredPlayers().size(), 1u);

    QTest::mousePress(TileNamed(u"Остаётся"_s)->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    AnswerNextMessage(QMessageBox::Yes);
    std::shared_ptr<TMessageSeen> wrong;
    AnswerPassword(u"замок"_s, &wrong);
    Select.ActionRemove->trigger();
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->Text, u"Неверный пароль."_s);
    EXPECT_EQ(wrong->Caption, u"Удаление игрока"_s);
    EXPECT_EQ(StoredPlayers().size(), 1u);
    EXPECT_EQ(StoredPhotos().ItemCount(), 1);
    Select.hide();
}

TEST_F(SelectTest, ADamagedPhotographHidesItsTileAndTheWindowGoesOn) {
    SeedPlayers({{u"Целый"_s, 2000, Red, {}},
                 {u"Испорченный"_s, 1950, Green, {}},
                 {u"Другой"_s, 1900, Blue, {}}});
    // Item 1 becomes bytes that are neither JPEG nor bitmap.
    Select.DCResourceLib1.ReplaceItem(QByteArray("\xFF\xD8\xFF\xE0 broken", 11), 1);
    QString error;
    ASSERT_TRUE(Select.DCResourceLib1.SaveLibrary(error));
    Select.show();

    ASSERT_EQ(Select.Tiles().size(), 3u);
    TFrame1* broken = Select.Tiles()[1];
    EXPECT_TRUE(broken->Image1->isHidden());
    EXPECT_TRUE(broken->PlayerName().isEmpty());
    EXPECT_EQ(broken->RatingText(), u"1900"_s);
    EXPECT_EQ(broken->pos(), QPoint(122, 0));
    EXPECT_FALSE(Select.Tiles()[0]->Image1->isHidden());
    EXPECT_FALSE(Select.Tiles()[2]->Image1->isHidden());

    DoubleClick(TileNamed(u"Целый"_s));
    DoubleClick(TileNamed(u"Другой"_s));
    EXPECT_EQ(Select.result(), QDialog::Accepted);
    EXPECT_EQ(Select.BlackPlayer.Name, u"Другой"_s);
}

TEST_F(SelectTest, FindPlayerAndTheTablePair) {
    SeedPlayers({{u"Белый"_s, 2000, Red, {}}, {u"Чёрный"_s, 1900, Blue, {}}});
    PlayerRecord record;
    record.Name = u"прежний"_s;
    QString error;
    ASSERT_TRUE(Select.FindPlayer(2, record, error));
    EXPECT_EQ(record.Name, u"Чёрный"_s);
    EXPECT_EQ(Select.Tiles().size(), 2u);
    record.Name = u"прежний"_s;
    ASSERT_TRUE(Select.FindPlayer(7, record, error));
    EXPECT_EQ(record.PlayerId, 0);
    EXPECT_EQ(record.Name, u"прежний"_s) << "the rest of the record stays";

    PlayerRecord white;
    PlayerRecord black;
    ASSERT_TRUE(Select.FindPlayer(1, white, error));
    ASSERT_TRUE(Select.FindPlayer(2, black, error));
    Select.show();
    Select.TakeTablePair(white, black);
    EXPECT_EQ(Select.result(), QDialog::Accepted);
    EXPECT_TRUE(Select.TableGame);

    // The result goes to the players and, for a table game, to the table.
    std::vector<int32_t> tableCall;
    Select.Database.TableResultHook = [&tableCall](int32_t w, int32_t b, GameResult r, QString&) {
        tableCall = {w, b, r};
        return true;
    };
    ASSERT_TRUE(Select.RecordResult(1, error)) << error.toStdString();
    EXPECT_EQ(Select.WhitePlayer.Rating, 2000 + 4); // d = 100: expected score 60
    EXPECT_EQ(Select.BlackPlayer.Rating, 1900 - 4);
    EXPECT_EQ(tableCall, std::vector<int32_t>({1, 2, 1}));

    // Choosing by hand makes it an ordinary game again.
    Select.show();
    DoubleClick(TileNamed(u"Чёрный"_s));
    DoubleClick(TileNamed(u"Белый"_s));
    EXPECT_FALSE(Select.TableGame);
}

TEST_F(SelectTest, AFailedAddingTakesItsPhotographOutAgain) {
    SeedPlayers({{u"Был"_s, 1900, Red, {}}});
    Select.show();
    // The player file turns into something that cannot be read or replaced.
    ASSERT_TRUE(QFile::remove(PlayerFile()));
    ASSERT_TRUE(QDir(Dir.path()).mkdir(u"Players.rat"_s));

    auto failure = AnswerNextMessage(QMessageBox::Ok);
    AddThroughEditor({u"Новый"_s, Green});
    EXPECT_TRUE(failure->Shown);
    EXPECT_EQ(StoredPhotos().ItemCount(), 1) << "no photograph without its player";
    Select.hide();
}

TEST_F(SelectTest, ANewComputerPlayerGetsWhatTheTuningDialogShows) {
    Select.show();
    // A cancelled tuning dialog keeps the values it showed; the next player added takes
    // them, whatever the last player's parameters were.
    Tuning.SpinDepth->setValue(9);
    Tuning.SpinQueen->setValue(880);
    AddThroughEditor({.Name = u"Новая машина"_s, .Colour = Blue, .Computer = true});
    const std::vector<PlayerRecord> stored = StoredPlayers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Engine.SearchDepth, 9);
    EXPECT_EQ(stored[0].Engine.PieceValues[4], 880);
    EXPECT_EQ(stored[0].Rating, 1900);
    Select.hide();
}

TEST_F(SelectTest, TheTilesPopUpMenuActsOnTheTileItWasOpenedOn) {
    SeedPlayers({{u"Первый"_s, 2000, Red, {}}, {u"Второй"_s, 1900, Green, {}}});
    Select.show();
    TFrame1* second = TileNamed(u"Второй"_s);
    QStringList seen;
    bool selectEnabled = false;
    auto* timer = new QTimer(&Select);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            for (QAction* a : menu->actions()) {
                seen << (a->isSeparator() ? u"-"_s : a->text());
            }
            selectEnabled = Select.ActionSelect->isEnabled();
            menu->close();
            Select.ActionSelect->trigger();
        }
    });
    timer->start();
    // The right button first highlights the tile, then the menu opens.
    QTest::mousePress(second->Image1, Qt::RightButton, {}, QPoint(30, 30));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 30),
                            second->Image1->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(second->Image1, &event);
    EXPECT_EQ(seen, QStringList({u"&Выбрать"_s, u"-"_s, u"&Изменить"_s, u"&Удалить"_s}));
    EXPECT_TRUE(selectEnabled);
    EXPECT_EQ(Select.ChosenCount, 1);
    EXPECT_EQ(Select.PendingWhite.Name, u"Второй"_s);
    Select.hide();
}

TEST_F(SelectTest, ScreenshotWithSixPlayers) {
    SeedPlayers({{u"Алёхин"_s, 2230, QColor(150, 60, 50), {}},
                 {u"Капабланка"_s, 2215, QColor(60, 120, 160), u"куба"_s},
                 {u"Компьютер"_s, 2100, QColor(70, 70, 80), {}, 5},
                 {u"Таль"_s, 1995, QColor(90, 140, 80), {}},
                 {u"Анна Каренина"_s, 1900, QColor(170, 120, 60), {}},
                 {u"Новичок"_s, 1874, QColor(120, 90, 150), {}}});
    Select.show();
    QTest::mousePress(TileNamed(u"Таль"_s)->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::processEvents();
    SaveScreenshot(&Select, u"select_six_players"_s);
    DoubleClick(TileNamed(u"Алёхин"_s));
    QApplication::processEvents();
    SaveScreenshot(&Select, u"select_after_first_choice"_s);
    EXPECT_EQ(Select.Tiles().size(), 6u);
    EXPECT_EQ(Select.Tiles()[3]->pos(), QPoint(0, 145));
    Select.hide();
}

} // namespace
