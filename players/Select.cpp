/*
 * A fixed-size dialog that shows each player as a photo tile in a three-column grid and lets the
 * user pick White and then Black, and add, edit or remove players. A non-spontaneous show reloads
 * the players through Database and rebuilds the tiles from PlayerList, taking each photo from
 * DCResourceLib1 at PlayerId - 1. Clicking a tile marks it and enables the tile actions; a double
 * click or Select runs ChoosePlayer, which counts picks in ChosenCount and accepts on the second.
 * TakeTablePair bypasses the tiles, setting both players and accepting with TableGame true.
 */
#include "players/Select.h"

#include "platform/Settings.h"

#include "players/NewPlayer.h"
#include "players/Password.h"
#include "players/PhotoFrame.h"
#include "players/PlayerRoster.h"
#include "players/ProgramPlayer.h"
#include "players/ShortString.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ClientWidth = 389;
constexpr int ClientHeight = 443;
// The tile area is always three tiles wide; rows are added as players require.
constexpr int TilesPerRow = 3;

const QString ProgramTitle = u"Борвиды"_s;

// Empty when no table is stored; FormCreate then keeps the recent-table item hidden.
QString ReadRecentTableSetting() {
    return TSettings().Table().value_or(QString());
}

// A path as a menu caption: an ampersand in it is not a mnemonic.
QString MenuText(const QString& text) {
    QString escaped = text;
    return escaped.replace(u'&', u"&&"_s);
}

} // namespace

TFormSelect::TFormSelect(TFormNewPlayer* newPlayer, QWidget* parent)
    : QDialog(parent), FNewPlayer(newPlayer) {
    setWindowTitle(u"Выбор игроков"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font(u"Sans Serif"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    ActionSelect = new QAction(u"&Выбрать"_s, this);
    ActionSelect->setToolTip(u"Выбрать"_s);
    ActionSelect->setStatusTip(u"Выбрать"_s);
    connect(ActionSelect, &QAction::triggered, this, [this] { ActionSelectExecute(); });
    ActionEdit = new QAction(u"&Изменить"_s, this);
    ActionEdit->setToolTip(u"Изменить"_s);
    ActionEdit->setStatusTip(u"Изменить"_s);
    connect(ActionEdit, &QAction::triggered, this, [this] { ActionEditExecute(); });
    ActionRemove = new QAction(u"&Удалить"_s, this);
    ActionRemove->setToolTip(u"Удалить"_s);
    ActionRemove->setStatusTip(u"Удалить"_s);
    connect(ActionRemove, &QAction::triggered, this, [this] { ActionRemoveExecute(); });
    ActionStatistics = new QAction(u"&Статистика"_s, this);
    ActionStatistics->setToolTip(u"Рейтинг и партии игрока"_s);
    ActionStatistics->setStatusTip(u"Рейтинг и партии игрока"_s);
    connect(ActionStatistics, &QAction::triggered, this, [this] { ActionStatisticsExecute(); });

    MainMenu1 = new QMenuBar(this);
    NPlayer = MainMenu1->addMenu(u"&Игрок"_s);
    NPlayer->addAction(ActionSelect);
    // NSelect is the same action object as the pop-up's Select, so it is enabled and disabled
    // along with it.
    NSelect = ActionSelect;
    NPlayer->addSeparator();
    NAdd = NPlayer->addAction(u"&Добавить"_s, this, [this] { NAddClick(); });
    // These two run their handlers directly, so they stay enabled; without a highlighted
    // tile the handlers do nothing.
    NEdit = NPlayer->addAction(u"&Изменить"_s, this, [this] { ActionEditExecute(); });
    NRemove = NPlayer->addAction(u"&Удалить"_s, this, [this] { ActionRemoveExecute(); });
    NPlayer->addSeparator();
    NExit = NPlayer->addAction(u"В&ыход"_s, this, [this] { NExitClick(); });
    NTable = MainMenu1->addMenu(u"&Таблица"_s);
    N5 = NTable->addAction(u"&Создать"_s, this, [this] { N5Click(); });
    N6 = NTable->addAction(u"&Открыть"_s, this, [this] { N6Click(); });
    N11 = NTable->addAction(u"..."_s, this, [this] { N11Click(); });
    // Stays hidden until SetRecentTable finds an existing file.
    N11->setVisible(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(ActionSelect);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ActionEdit);
    PopupMenu1->addAction(ActionRemove);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ActionStatistics);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setFixedSize(ClientWidth, ClientHeight);
    // The scroll area does not size the tile area; BuildTiles sets its size from the number of
    // rows.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FTileArea = new QWidget;
    FTileArea->resize(TilesPerRow * TFrame1::TileWidth, TFrame1::TileHeight);
    FEmptyHint = new QLabel(u"Игроков пока нет.\nДобавьте игрока командой\n«Игрок» → «Добавить»."_s,
                            FTileArea);
    FEmptyHint->setAlignment(Qt::AlignCenter);
    FEmptyHint->setEnabled(false);
    FEmptyHint->setGeometry(0, 150, ClientWidth - 4, 60);
    ScrollBox1->setWidget(FTileArea);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ScrollBox1);
    // The dialog takes the size of its menu bar and the fixed scroll box and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FormPassword = new TFormPassword(this);

    // Tile actions stay off until a tile is marked. Players are not read here: FormActivate loads
    // them when the dialog is shown.
    EnableActions(false);
    FormCreate(QDir::currentPath(), ReadRecentTableSetting());
}

void TFormSelect::FormCreate(const QString& workingDir, const QString& recentTable) {
    WorkingDir = workingDir;
    // The photo library is read once here and kept in memory; ActionRemoveExecute reads it again
    // before a removal.
    DCResourceLib1.LoadLibrary(workingDir + u"/Players.imi"_s);
    Database.PlayerFilePath = workingDir + u"/Players.rat"_s;
    if (!recentTable.isEmpty()) {
        SetRecentTable(recentTable);
    } else {
        N11->setText(u"..."_s);
        N11->setStatusTip({});
        N11->setVisible(false);
    }
}

void TFormSelect::SetRecentTable(const QString& path) {
    N11->setText(MenuText(path));
    N11->setStatusTip(path);
    N11->setToolTip(path);
    // The caption holds the escaped path and the status tip the path itself, which N11Click passes
    // on. A path that is not an existing file hides the item.
    N11->setVisible(!path.isEmpty() && QFileInfo(path).isFile());
}

void TFormSelect::showEvent(QShowEvent* event) {
    // Only shows requested by the program reload the list, not window-system events such as
    // restoring the window, so picks are not lost then.
    if (!event->spontaneous()) {
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TFormSelect::ReportError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ProgramTitle, text, QMessageBox::Ok, this);
    box.exec();
}

void TFormSelect::EnableActions(bool enabled) {
    ActionSelect->setEnabled(enabled);
    ActionEdit->setEnabled(enabled);
    ActionRemove->setEnabled(enabled);
    ActionStatistics->setEnabled(enabled);
}

void TFormSelect::UnmarkTiles() {
    for (TFrame1* tile : FTiles) {
        tile->SetMarked(false);
    }
}

void TFormSelect::FormActivate() {
    EnableActions(false);
    // A pick left over from an earlier opening is dropped.
    ChosenCount = 0;
    QString error;
    // A failed load is reported, and the tiles are still built from whatever PlayerList holds.
    if (!Database.LoadPlayers(error)) {
        ReportError(error);
    }
    BuildTiles();
}

void TFormSelect::BuildTiles() {
    // A tile may be rebuilt from inside its own pop-up menu, so it is taken out of the
    // window at once and freed once its events are over.
    for (auto it = FTiles.rbegin(); it != FTiles.rend(); ++it) {
        (*it)->hide();
        (*it)->setParent(nullptr);
        (*it)->deleteLater();
    }
    FTiles.clear();

    // Tile i goes to column i % 3 and row i / 3: the fifth player (i = 4) sits in column 1, row 1,
    // named Frame_5.
    for (size_t i = 0; i < PlayerList.size(); ++i) {
        const PlayerRecord& entry = PlayerList[i];
        auto* tile = new TFrame1(FTileArea);
        tile->setObjectName(u"Frame_%1"_s.arg(i + 1));
        tile->move(int(i % TilesPerRow) * TFrame1::TileWidth,
                   int(i / TilesPerRow) * TFrame1::TileHeight);
        tile->PlayerIndex = int(i);
        tile->PlayerId = entry.PlayerId;
        FTiles.push_back(tile);

        QByteArray item;
        TPicture photo;
        QString error;
        // Photos are stored at PlayerId - 1, so an id below 1 has no photo.
        if (entry.PlayerId < 1 || !DCResourceLib1.GetItem(item, entry.PlayerId - 1) ||
            !LoadPhoto(photo, item, error)) {
            // A photograph that cannot be read: the tile keeps its place, without photo,
            // name or events, so the player cannot be picked by mistake.
            tile->Image1->hide();
            tile->SetPlayerName({});
            tile->SetRating(NewPlayerRating);
            tile->show();
            continue;
        }
        tile->Image1->SetPicture(photo.Bitmap);
        // While Black is being picked, White's photo is hidden; HighlightTile and ChoosePlayer
        // ignore hidden photos, so one player cannot take both sides.
        tile->Image1->setHidden(ChosenCount == 1 && entry.PlayerId == PendingWhite.PlayerId);
        tile->SetPlayerName(entry.Name);
        tile->SetRating(entry.Rating);
        tile->Image1->OnDblClick = [this](TTilePhoto* sender) { ChoosePlayer(sender); };
        tile->Image1->OnMouseDown = [this](TTilePhoto* sender) { HighlightTile(sender); };
        tile->Image1->PopupMenu = PopupMenu1;
        tile->show();
    }

    // Rows round up: 7 players need 3 rows. The area is never shorter than the visible box minus
    // 4.
    const int rows = int((PlayerList.size() + TilesPerRow - 1) / TilesPerRow);
    FTileArea->resize(TilesPerRow * TFrame1::TileWidth,
                      std::max(rows * TFrame1::TileHeight, ClientHeight - 4));
    FEmptyHint->setVisible(PlayerList.empty());
}

TFrame1* TFormSelect::TileOf(int playerIndex) const {
    for (TFrame1* tile : FTiles) {
        if (tile->PlayerIndex == playerIndex) {
            return tile;
        }
    }
    return nullptr;
}

void TFormSelect::HighlightTile(TTilePhoto* photo) {
    UnmarkTiles();
    // A photo's parent widget is its tile; a hidden photo, White's during the second pick, cannot
    // be marked.
    auto* tile = photo ? dynamic_cast<TFrame1*>(photo->parentWidget()) : nullptr;
    if (tile && !photo->isHidden()) {
        tile->SetMarked(true);
        EnableActions(true);
    } else {
        EnableActions(false);
    }
}

TFrame1* TFormSelect::HighlightedTile() const {
    for (TFrame1* tile : FTiles) {
        if (tile->IsMarked()) {
            return tile;
        }
    }
    return nullptr;
}

// A player without a password passes without the dialog. Both texts are converted to Windows-1251
// before comparing, so they are compared as that encoding stores them.
bool TFormSelect::CheckPassword(const PlayerRecord& player, const QString& caption) {
    if (player.Password.isEmpty()) {
        return true;
    }
    if (FormPassword->exec() != QDialog::Accepted) {
        return false;
    }
    if (ToWindows1251(FormPassword->Edit1->text()) != ToWindows1251(player.Password)) {
        QMessageBox box(QMessageBox::Critical, caption, u"Неверный пароль."_s, QMessageBox::Ok,
                        this);
        box.exec();
        return false;
    }
    return true;
}

void TFormSelect::ChoosePlayer(TTilePhoto* photo) {
    if (!photo || photo->isHidden()) {
        return;
    }
    auto* tile = dynamic_cast<TFrame1*>(photo->parentWidget());
    if (!tile || tile->PlayerIndex < 0 || size_t(tile->PlayerIndex) >= PlayerList.size()) {
        return;
    }
    // A copy, so it does not change when PlayerList is reloaded or changed.
    const PlayerRecord entry = PlayerList[size_t(tile->PlayerIndex)];
    if (!CheckPassword(entry, u"Выбор игрока"_s)) {
        return;
    }
    // The first pick is White and the second Black.
    if (ChosenCount == 0) {
        PendingWhite = entry;
    } else {
        PendingBlack = entry;
    }
    QString error;
    // ChosenCount advances only after the save succeeds; after a failure the same pick must be
    // made again.
    if (!Database.SavePlayers(false, error)) {
        ReportError(error);
        return;
    }
    ++ChosenCount;
    if (ChosenCount == 1) {
        photo->hide();
    }
    EnableActions(false);
    // Only the second pick sets the results, so cancelling after one pick leaves WhitePlayer and
    // BlackPlayer as they were.
    if (ChosenCount == 2) {
        WhitePlayer = PendingWhite;
        BlackPlayer = PendingBlack;
        TableGame = false;
        accept();
    }
}

void TFormSelect::ActionSelectExecute() {
    if (TFrame1* tile = HighlightedTile()) {
        ChoosePlayer(tile->Image1);
    }
    UnmarkTiles();
}

// PhotoStream (a Windows bitmap) through ImageClip into the stored JPEG.
bool TFormSelect::DecodePhotoStream(QByteArray& jpeg) {
    QImage bitmap;
    if (!DecodeBitmapFileImage(FNewPlayer->PhotoStream, bitmap)) {
        return false;
    }
    ImageClip = TPicture::FromBitmap(bitmap);
    return SavePhoto(ImageClip, jpeg) && !jpeg.isEmpty();
}

void TFormSelect::NAddClick() {
    TFormNewPlayer& editor = *FNewPlayer;
    editor.Edit1->clear();
    editor.Edit2->clear();
    // All three kinds may be chosen when adding; the checked button's click handler sets the
    // editor up for that kind.
    editor.RadioButton1->setEnabled(true);
    editor.RadioButton2->setEnabled(true);
    editor.RadioButton3->setEnabled(true);
    if (editor.RadioButton2->isChecked()) {
        editor.RadioButton2Click();
    } else if (editor.RadioButton3->isChecked()) {
        editor.RadioButton3Click();
    } else {
        editor.RadioButton1Click();
    }
    editor.ReadTuning();
    editor.AddMode = true;
    if (editor.exec() != QDialog::Accepted) {
        return;
    }

    QByteArray jpeg;
    // The photo is converted before the record is built, so a bad picture adds no player.
    if (!DecodePhotoStream(jpeg)) {
        ReportError(u"Ошибка загрузки изображения."_s);
        return;
    }
    const bool person = editor.RadioButton1->isChecked();
    PlayerRecord record = NewPlayer(
        CutToShortString(editor.Edit1->text(), PlayerNameLength),
        person ? CutToShortString(editor.Edit2->text(), PlayerPasswordLength) : QString(), 0);
    QString error;
    if (person) {
        // SearchDepth 0 makes the record a person. A computer takes the editor's parameters, and
        // StoreComputerKind may refuse the program settings.
        record.Engine.SearchDepth = 0;
    } else {
        record.Engine = editor.Parameters;
        if (!editor.StoreComputerKind(record, error)) {
            ReportError(error);
            return;
        }
    }
    if (!AddPlayerWithPhoto(Database, DCResourceLib1, record, jpeg, error)) {
        ReportError(error);
        return;
    }
    // The list is reloaded and the tiles rebuilt, which also drops any pending pick.
    FormActivate();
}

void TFormSelect::ActionStatisticsExecute() {
    // Looking at a player's games changes nothing: no password is asked.
    const TFrame1* tile = HighlightedTile();
    if (!tile || !OnStatistics) {
        return;
    }
    for (const PlayerRecord& player : PlayerList) {
        if (player.PlayerId == tile->PlayerId) {
            OnStatistics(player);
            return;
        }
    }
}

void TFormSelect::ActionEditExecute() {
    TFrame1* tile = HighlightedTile();
    if (!tile || tile->PlayerIndex < 0 || size_t(tile->PlayerIndex) >= PlayerList.size()) {
        return;
    }
    // The index is kept because BuildTiles below frees this tile.
    const int index = tile->PlayerIndex;
    const PlayerRecord entry = PlayerList[size_t(index)];
    if (!CheckPassword(entry, u"Выбор игрока"_s)) {
        return;
    }

    TFormNewPlayer& editor = *FNewPlayer;
    // A person stays a person and the computer stays the computer; the computer's player
    // may change between the built-in engine and an outside program.
    editor.RadioButton1->setEnabled(false);
    editor.RadioButton2->setEnabled(entry.IsComputer());
    editor.RadioButton3->setEnabled(entry.IsComputer());
    editor.Edit1->setText(entry.Name);
    if (entry.IsComputer()) {
        editor.Edit2->clear();
        editor.Parameters = entry.Engine;
        if (const auto program = ProgramSettings(entry)) {
            editor.Program = *program;
            editor.RadioButton3Click();
        } else {
            editor.RadioButton2Click();
        }
    } else {
        editor.RadioButton1Click();
        editor.Edit2->setText(entry.Password);
    }
    QByteArray item;
    TPicture photo;
    QString error;
    DCResourceLib1.GetItem(item, entry.PlayerId - 1);
    // A photograph that cannot be read leaves the picture empty: a new one can be cut.
    editor.SetPicture(LoadPhoto(photo, item, error) ? photo : TPicture());
    editor.AddMode = false;
    if (editor.exec() != QDialog::Accepted) {
        return;
    }

    PlayerRecord edited = entry;
    edited.Name = CutToShortString(editor.Edit1->text(), PlayerNameLength);
    if (entry.IsComputer()) {
        edited.Engine = editor.Parameters;
        if (!editor.StoreComputerKind(edited, error)) {
            ReportError(error);
            return;
        }
    }
    edited.Password = CutToShortString(editor.Edit2->text(), PlayerPasswordLength);

    // An empty PhotoStream means the photo was not changed.
    if (!editor.PhotoStream.isEmpty()) {
        QByteArray jpeg;
        if (!DecodePhotoStream(jpeg)) {
            ReportError(u"Ошибка загрузки изображения."_s);
            return;
        }
        // The image is copied so that a failed store can be undone in memory.
        const QByteArray oldLibrary = DCResourceLib1.Image();
        if (!StorePlayerPhoto(DCResourceLib1, entry.PlayerId - 1, jpeg, error)) {
            DCResourceLib1.LoadImage(oldLibrary);
            ReportError(error);
            return;
        }
    }

    // The list is changed before the file is rewritten and restored if that fails; the tiles are
    // rebuilt either way.
    PlayerList[size_t(index)] = edited;
    if (!Database.RewritePlayers(error)) {
        PlayerList[size_t(index)] = entry;
        ReportError(error);
    }
    BuildTiles();
    // The edited player's tile is marked again by index; the actions stay enabled from the earlier
    // mark.
    if (TFrame1* again = TileOf(index)) {
        again->SetMarked(true);
    }
}

void TFormSelect::ActionRemoveExecute() {
    TFrame1* tile = HighlightedTile();
    if (!tile || tile->PlayerIndex < 0 || size_t(tile->PlayerIndex) >= PlayerList.size()) {
        return;
    }
    const PlayerRecord entry = PlayerList[size_t(tile->PlayerIndex)];
    QMessageBox question(QMessageBox::Warning, u"Подтверждение"_s,
                         u"Удалить игрока "_s + entry.Name + u" ?"_s,
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    question.button(QMessageBox::Yes)->setText(u"Да"_s);
    question.button(QMessageBox::No)->setText(u"Нет"_s);
    // The removal is confirmed before any password is asked.
    if (question.exec() != QMessageBox::Yes) {
        return;
    }
    if (!CheckPassword(entry, u"Удаление игрока"_s)) {
        return;
    }

    const int32_t r = entry.PlayerId;
    QString error;
    // The library is read again from its file, so the removal works on the saved photographs.
    DCResourceLib1.LoadLibrary(DCResourceLib1.FileName);
    if (!RemovePlayerWithPhoto(Database, DCResourceLib1, r, error)) {
        ReportError(error);
        return;
    }
    // Ids above the removed one shift down by one; the removed player's own id becomes 0. Removing
    // 3 turns 5 into 4 and 3 into 0, which ChosenPhoto treats as having no photo.
    for (PlayerRecord* held : {&WhitePlayer, &BlackPlayer}) {
        if (held->PlayerId == r) {
            held->PlayerId = 0;
        } else if (held->PlayerId > r) {
            --held->PlayerId;
        }
    }
    FormActivate();
}

void TFormSelect::NExitClick() {
    reject();
}

void TFormSelect::N5Click() {
    if (OnCreateTable) {
        OnCreateTable();
    }
}

void TFormSelect::N6Click() {
    if (OnOpenTable) {
        OnOpenTable();
    }
}

void TFormSelect::N11Click() {
    if (OnOpenRecentTable) {
        // The status tip holds the path without the ampersand escaping of the caption.
        OnOpenRecentTable(N11->statusTip());
    }
}

void TFormSelect::TakeTablePair(const PlayerRecord& white, const PlayerRecord& black) {
    WhitePlayer = white;
    BlackPlayer = black;
    TableGame = true;
    accept();
}

QImage TFormSelect::ChosenPhoto(int side) const {
    // A finished game re-sorts the list under tiles built before it, so the tile is found
    // by the player it shows, never by its place.
    const PlayerRecord& player = side == 0 ? WhitePlayer : BlackPlayer;
    if (player.PlayerId == 0) {
        return {};
    }
    for (const TFrame1* tile : FTiles) {
        if (tile->PlayerId == player.PlayerId) {
            // The tile is found by PlayerId, so a reordered PlayerList still gives the right
            // photo.
            return tile->TilePhoto();
        }
    }
    return {};
}

bool TFormSelect::FindPlayer(int32_t id, PlayerRecord& record, QString& error) {
    const bool ok = Database.FindPlayer(id, record, error);
    // The tiles are rebuilt after every lookup, whatever its result.
    BuildTiles();
    return ok;
}

bool TFormSelect::RecordResult(GameResult r, QString& error) {
    return Database.RecordResult(r, error);
}
