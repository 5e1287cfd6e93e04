// The selection window: its menus and texts, highlighting and choosing, the password
// checks, editing and removing players, damaged photographs, the table pair.

#include "SelectFixture.h"

namespace {

// Each list turns a menu's actions into their texts in order, so a renamed, moved or missing item
// fails as one list comparison.
TEST_F(SelectTest, WindowMenusAndTexts) {
    EXPECT_EQ(Select.windowTitle(), u"Выбор игроков"_s);
    EXPECT_EQ(Select.ScrollBox1->size(), QSize(389, 443));
    const QList<QAction*> menus = Select.MainMenu1->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), u"&Игрок"_s);
    EXPECT_EQ(menus[1]->text(), u"&Таблица"_s);
    QStringList items;
    for (QAction* a : Select.NPlayer->actions()) {
        // A separator becomes "-" so the expected list shows where it falls and does not depend on
        // the separator's own text.
        items << (a->isSeparator() ? u"-"_s : a->text());
    }
    EXPECT_EQ(items, QStringList({u"&Выбрать"_s, u"-"_s, u"&Добавить"_s, u"&Изменить"_s,
                                  u"&Удалить"_s, u"-"_s, u"В&ыход"_s}));
    items.clear();
    // Texts are taken as they are, with no "-" for separators, because this expected list has
    // none.
    for (QAction* a : Select.NTable->actions()) {
        items << a->text();
    }
    EXPECT_EQ(items, QStringList({u"&Создать"_s, u"&Открыть"_s, u"..."_s}));
    items.clear();
    for (QAction* a : Select.PopupMenu1->actions()) {
        // Each entry joins its text and its tooltip with "|", so a changed tooltip fails just as a
        // changed caption does.
        items << (a->isSeparator() ? u"-"_s : a->text() + u"|"_s + a->toolTip());
    }
    EXPECT_EQ(items, QStringList({u"&Выбрать|Выбрать"_s, u"-"_s, u"&Изменить|Изменить"_s,
                                  u"&Удалить|Удалить"_s, u"-"_s,
                                  u"&Статистика|Рейтинг и партии игрока"_s}));

    TFormPassword& prompt = *Select.FormPassword;
    EXPECT_EQ(prompt.windowTitle(), u"Пароль"_s);
    EXPECT_EQ(prompt.Edit1->echoMode(), QLineEdit::Password);
    // 32767 is QLineEdit's default maximum length, so the prompt sets no shorter limit of its own.
    EXPECT_EQ(prompt.Edit1->maxLength(), 32767) << "no limit of its own";
    EXPECT_EQ(prompt.Button1->text(), u"Ok"_s);
    EXPECT_TRUE(prompt.Button1->isDefault());
    prompt.show();
    // Six Cyrillic characters are typed as six key events and must show as six mask characters.
    TypeText(prompt.Edit1, u"секрет"_s);
    EXPECT_EQ(prompt.Edit1->displayText(), u"******"_s);
    // Lets the prompt paint before the screenshot is taken.
    QApplication::processEvents();
    SaveScreenshot(&prompt, u"password_prompt"_s);
    prompt.hide();
    // Hiding and showing again, without pressing the button, is enough to empty the field.
    prompt.show();
    EXPECT_TRUE(prompt.Edit1->text().isEmpty()) << "emptied each time it is shown";
    prompt.hide();
}

// N11 stays hidden until FormCreate is given a table path that exists on disk; the "&" in the name
// also checks how the menu text is escaped.
TEST_F(SelectTest, TheRecentTableItemShowsOnlyAnExistingFile) {
    EXPECT_FALSE(Select.N11->isVisible());
    const QString table = Dir.filePath(u"Кубок & мир.tbl"_s);
    // The file does not exist yet, but the status tip already holds the path.
    Select.FormCreate(Dir.path(), table);
    EXPECT_FALSE(Select.N11->isVisible()) << "no such file";
    EXPECT_EQ(Select.N11->statusTip(), table);
    QFile file(table);
    // An empty file is enough for the item to show, so only the file's existence is looked at.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Select.FormCreate(Dir.path(), table);
    EXPECT_TRUE(Select.N11->isVisible());
    // In a menu text a single "&" marks a mnemonic, so the shown text doubles it while the status
    // tip keeps the raw path.
    EXPECT_EQ(Select.N11->text(), QString(table).replace(u"&"_s, u"&&"_s));
    QString opened;
    // The callback only records its argument; triggering the item must hand over the unescaped
    // path.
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
    // Called directly, bypassing the disabled action; the window staying visible shows that
    // nothing was chosen.
    Select.ActionSelectExecute();
    EXPECT_TRUE(Select.isVisible());
    SaveScreenshot(&Select, u"select_empty"_s);
}

TEST_F(SelectTest, HighlightingAndTheFirstChoice) {
    SeedPlayers({{u"Первый"_s, 2100, Red, {}},
                 {u"Второй"_s, 2000, Green, {}},
                 {u"Третий"_s, 1900, Blue, {}}});
    Select.show();
    TFrame1* first = TileNamed(u"Первый"_s);
    TFrame1* second = TileNamed(u"Второй"_s);
    // The press lands inside the tile's photograph, at (10, 10) in its coordinates.
    QTest::mousePress(first->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(first->IsMarked());
    EXPECT_TRUE(Select.ActionSelect->isEnabled());
    EXPECT_TRUE(Select.ActionEdit->isEnabled());
    EXPECT_TRUE(Select.ActionRemove->isEnabled());
    // A press on another tile moves the highlight, so at most one tile is marked at a time.
    QTest::mousePress(second->Image1, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(first->IsMarked());
    EXPECT_TRUE(second->IsMarked()) << "any button highlights";
    EXPECT_EQ(Select.HighlightedTile(), second);

    // "Выбрать" chooses the highlighted player and takes every marker away.
    Select.ActionSelect->trigger();
    // The first choice is held as PendingWhite and counted; the window stays open for the second.
    EXPECT_EQ(Select.ChosenCount, 1);
    EXPECT_EQ(Select.PendingWhite.Name, u"Второй"_s);
    EXPECT_EQ(Select.HighlightedTile(), nullptr);
    EXPECT_FALSE(Select.ActionSelect->isEnabled());

    // The hidden photograph of White takes no highlight and no choice.
    QTest::mousePress(second->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(second->IsMarked());
    EXPECT_FALSE(Select.ActionSelect->isEnabled());
    // Calling ChoosePlayer directly on the hidden photograph is refused as well, so the count
    // stays at 1.
    Select.ChoosePlayer(second->Image1);
    EXPECT_EQ(Select.ChosenCount, 1);
    EXPECT_TRUE(Select.isVisible());

    // A double-click keeps its tile's marker; the second choice closes the window.
    DoubleClick(first);
    EXPECT_TRUE(first->IsMarked());
    // The player chosen first plays White and the one chosen second plays Black.
    EXPECT_EQ(Select.result(), QDialog::Accepted);
    EXPECT_EQ(Select.WhitePlayer.Name, u"Второй"_s);
    EXPECT_EQ(Select.BlackPlayer.Name, u"Первый"_s);
}

TEST_F(SelectTest, ACancelledPromptChoosesNobodyWithoutAMessage) {
    SeedPlayers({{u"Тайный"_s, 1900, Red, u"пароль"_s}});
    Select.show();
    // Closes the prompt without pressing Ok, as a user closing the window would; it is set up
    // before the double-click because the prompt runs its own modal loop.
    AnswerModal(Select.FormPassword, [](QWidget* modal) { modal->close(); });
    DoubleClick(TileNamed(u"Тайный"_s));
    EXPECT_EQ(Select.ChosenCount, 0);
    // No message box followed the cancelled prompt.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Select.hide();
}

TEST_F(SelectTest, EditingKeepsTheKindAndSetsThePassword) {
    SeedPlayers({{u"Человек"_s, 2000, Red, u"старый"_s}, {u"Машина"_s, 1900, Blue, {}, 4}});
    Select.show();
    // The machine's photograph (library item 1, the second seeded player) is read before the edit
    // so it can be compared afterwards.
    const QByteArray machinePhoto = [this] {
        QByteArray item;
        StoredPhotos().GetItem(item, 1);
        return item;
    }();

    // A computer player stays the computer (built-in or an outside program), the password
    // stays empty.
    QTest::mousePress(TileNamed(u"Машина"_s)->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    // The checks run inside the editor's own modal loop, which blocks the trigger below until the
    // editor closes.
    AnswerEditor([this] {
        // For a computer player the person kind is disabled, while both computer kinds stay open
        // with the seeded one checked.
        EXPECT_FALSE(Editor.RadioButton1->isEnabled());
        EXPECT_TRUE(Editor.RadioButton2->isEnabled());
        EXPECT_TRUE(Editor.RadioButton3->isEnabled());
        EXPECT_FALSE(Editor.RadioButton3->isChecked());
        EXPECT_TRUE(Editor.RadioButton2->isChecked());
        EXPECT_FALSE(Editor.Edit2->isEnabled());
        EXPECT_TRUE(Editor.BtnTuning->isEnabled());
        EXPECT_EQ(Editor.Parameters.SearchDepth, 4);
        // Ok starts disabled; the rename below must enable it, or the click further down would do
        // nothing.
        EXPECT_FALSE(Editor.ButtonOk->isEnabled());
        Editor.Edit1->setText(u"Машина 2"_s);
        // Arranged before the tuning button is clicked, because the click does not return until
        // the tuning window closes.
        AnswerNextModal([this](QWidget*) {
            // Depth 7 replaces the seeded 4, so the stored value shows that the tuning result
            // reached the record.
            Tuning.SpinDepth->setValue(7);
            Tuning.ButtonOk->click();
        });
        QTest::mouseClick(Editor.BtnTuning, Qt::LeftButton);
        QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
    });
    Select.NEdit->trigger();
    // Records keep their seeded order, so index 1 is the machine.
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
    // A protected player asks for the password before the editor opens, so the answer is queued
    // first.
    AnswerPassword(u"старый"_s);
    AnswerEditor([this] {
        EXPECT_TRUE(Editor.RadioButton1->isChecked());
        EXPECT_FALSE(Editor.RadioButton2->isEnabled());
        EXPECT_FALSE(Editor.RadioButton3->isEnabled());
        EXPECT_EQ(Editor.Edit2->text(), u"старый"_s);
        EXPECT_FALSE(Editor.BtnTuning->isEnabled());
        Editor.Edit2->setText(u"новый"_s);
        // A new green portrait replaces the red one; it is zoomed, dragged across the picture, and
        // Ok is clicked only once Timer1 has stopped.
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
    // The tile's corner pixel is compared within a tolerance because the stored photograph goes
    // through JPEG.
    EXPECT_TRUE(Near(TileNamed(u"Человек"_s)->TilePhoto().pixel(2, 2), Green.rgb()));
    // The count stays at 2: the new photograph replaces the player's item instead of adding one.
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
    // Answering No to the confirmation removes nobody and asks for no password.
    AnswerNextMessage(QMessageBox::No);
    Select.ActionRemove->trigger();
    EXPECT_EQ(StoredPlayers().size(), 1u);

    QTest::mousePress(TileNamed(u"Остаётся"_s)->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    AnswerNextMessage(QMessageBox::Yes);
    std::shared_ptr<TMessageSeen> wrong;
    // The wrong password's message box is captured through wrong, so its text and caption can be
    // checked.
    AnswerPassword(u"замок"_s, &wrong);
    Select.ActionRemove->trigger();
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->Text, u"Неверный пароль."_s);
    EXPECT_EQ(wrong->Caption, u"Удаление игрока"_s);
    EXPECT_EQ(StoredPlayers().size(), 1u);
    // The photograph is kept as well as the record.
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
    // Saved before show(), so the tiles are built from the damaged library.
    ASSERT_TRUE(Select.DCResourceLib1.SaveLibrary(error));
    Select.show();

    // The damaged player still gets a tile and keeps its place in the order.
    ASSERT_EQ(Select.Tiles().size(), 3u);
    TFrame1* broken = Select.Tiles()[1];
    EXPECT_TRUE(broken->Image1->isHidden());
    EXPECT_TRUE(broken->PlayerName().isEmpty());
    EXPECT_EQ(broken->RatingText(), u"1900"_s);
    EXPECT_EQ(broken->pos(), QPoint(122, 0));
    EXPECT_FALSE(Select.Tiles()[0]->Image1->isHidden());
    EXPECT_FALSE(Select.Tiles()[2]->Image1->isHidden());

    // The two intact tiles still make a complete choice.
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
    // FindPlayer fills the record by id without rebuilding the tiles.
    ASSERT_TRUE(Select.FindPlayer(2, record, error));
    EXPECT_EQ(record.Name, u"Чёрный"_s);
    EXPECT_EQ(Select.Tiles().size(), 2u);
    record.Name = u"прежний"_s;
    // An unknown id still returns true; only PlayerId is reset, to 0, and the other fields keep
    // their values.
    ASSERT_TRUE(Select.FindPlayer(7, record, error));
    EXPECT_EQ(record.PlayerId, 0);
    EXPECT_EQ(record.Name, u"прежний"_s) << "the rest of the record stays";

    PlayerRecord white;
    PlayerRecord black;
    ASSERT_TRUE(Select.FindPlayer(1, white, error));
    ASSERT_TRUE(Select.FindPlayer(2, black, error));
    Select.show();
    // Taking the pair from the table accepts the window at once and marks the game as a table
    // game.
    Select.TakeTablePair(white, black);
    EXPECT_EQ(Select.result(), QDialog::Accepted);
    EXPECT_TRUE(Select.TableGame);

    // The result goes to the players and, for a table game, to the table.
    std::vector<int32_t> tableCall;
    // The hook stands in for the table write and records the three values it receives.
    Select.Database.TableResultHook = [&tableCall](int32_t w, int32_t b, GameResult r, QString&) {
        tableCall = {w, b, r};
        return true;
    };
    // Result 1 raises White by 4 and lowers Black by 4, and the same ids and result reach the
    // table hook.
    ASSERT_TRUE(Select.RecordResult(1, error)) << error.toStdString();
    EXPECT_EQ(Select.WhitePlayer.Rating, 2000 + 4); // d = 100: expected score 60
    EXPECT_EQ(Select.BlackPlayer.Rating, 1900 - 4);
    EXPECT_EQ(tableCall, std::vector<int32_t>({1, 2, 1}));

    // Choosing by hand makes it an ordinary game again.
    Select.show();
    // A manual choice of two players clears TableGame even though it had been set by the previous
    // pair.
    DoubleClick(TileNamed(u"Чёрный"_s));
    DoubleClick(TileNamed(u"Белый"_s));
    EXPECT_FALSE(Select.TableGame);
}

TEST_F(SelectTest, TheTilesPopUpMenuActsOnTheTileItWasOpenedOn) {
    SeedPlayers({{u"Первый"_s, 2000, Red, {}}, {u"Второй"_s, 1900, Green, {}}});
    Select.show();
    TFrame1* second = TileNamed(u"Второй"_s);
    QStringList seen;
    bool selectEnabled = false;
    // The pop-up menu runs its own loop and blocks sendEvent, so a timer owned by the window polls
    // for it and answers from inside.
    auto* timer = new QTimer(&Select);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            for (QAction* a : menu->actions()) {
                seen << (a->isSeparator() ? u"-"_s : a->text());
            }
            // Read while the menu is open, to show that the right-button press highlighted the
            // tile before the menu appeared.
            selectEnabled = Select.ActionSelect->isEnabled();
            menu->close();
            // Triggered after the menu closes, so Select acts on the tile the menu was opened on.
            Select.ActionSelect->trigger();
        }
    });
    timer->start();
    // The right button first highlights the tile, then the menu opens.
    QTest::mousePress(second->Image1, Qt::RightButton, {}, QPoint(30, 30));
    // The context-menu event is sent by hand, at the same point as the press.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 30),
                            second->Image1->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(second->Image1, &event);
    // The pop-up shows texts only; the tooltips were checked separately.
    EXPECT_EQ(seen, QStringList({u"&Выбрать"_s, u"-"_s, u"&Изменить"_s, u"&Удалить"_s, u"-"_s,
                                 u"&Статистика"_s}));
    EXPECT_TRUE(selectEnabled);
    EXPECT_EQ(Select.ChosenCount, 1);
    EXPECT_EQ(Select.PendingWhite.Name, u"Второй"_s);
    Select.hide();
}

} // namespace
