// The selection window driven as a user drives it: players added through the editor,
// chosen by double-click behind their password prompts and removed, with the photo
// library kept in step and the pair held for the main window; and its screenshots.

#include "SelectFixture.h"

namespace {

// A user's whole course, from an empty database to a removal.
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
