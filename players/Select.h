#pragma once
// TFormSelect: the window in which the two players of the next game are chosen, and the
// keeper of the player database: the player list, the photo library and the two chosen
// players that the rest of the program reads. Players appear as photo tiles, best rating
// first, three to a row; the first player chosen plays White, the second Black, and the
// second choice closes the window with OK. Players are added, edited and removed from here,
// and a password prompt guards every action on a player who has a password.
//
// The pair is chosen into PendingWhite and PendingBlack and becomes WhitePlayer and
// BlackPlayer only when the window closes with OK, so a selection given up half way leaves
// the pair the main window shows as it was. A removal renumbers the players behind the
// removed one; the held pair is renumbered with them, and a held player who was removed
// keeps its record with PlayerId 0, so it never names somebody else.

#include "players/JpgImage.h"
#include "players/PlayerDatabase.h"
#include "players/ResourceLib.h"

#include <QDialog>

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class TFormNewPlayer;
class TFormPassword;
class TFrame1;
class TTilePhoto;

class TFormSelect : public QDialog {
public:
    // newPlayer is the player editor, which the window fills and shows for "Добавить" and
    // "Изменить". The window takes the current directory as the place of the player files
    // and the settings' "Table" value as the recent table.
    explicit TFormSelect(TFormNewPlayer* newPlayer, QWidget* parent = nullptr);

    TPlayerDatabase Database;
    std::vector<PlayerRecord>& PlayerList = Database.PlayerList;
    PlayerRecord& WhitePlayer = Database.WhitePlayer;
    PlayerRecord& BlackPlayer = Database.BlackPlayer;
    bool& TableGame = Database.TableGame;

    int ChosenCount = 0; // players chosen since the window was last activated: 0, 1 or 2
    PlayerRecord PendingWhite;
    PlayerRecord PendingBlack;
    QString WorkingDir;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* NPlayer = nullptr;
    QMenu* NTable = nullptr;
    QAction* NSelect = nullptr;
    QAction* NAdd = nullptr;
    QAction* NEdit = nullptr;
    QAction* NRemove = nullptr;
    QAction* NExit = nullptr;
    QAction* N5 = nullptr;  // "&Создать"
    QAction* N6 = nullptr;  // "&Открыть"
    QAction* N11 = nullptr; // the recent table; its status tip holds the path it opens
    QAction* ActionSelect = nullptr;
    QAction* ActionEdit = nullptr;
    QAction* ActionRemove = nullptr;
    QAction* ActionStatistics = nullptr; // "&Статистика" of the tile's player
    QMenu* PopupMenu1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TDCResourceLib DCResourceLib1;
    TPicture ImageClip; // turns a cropped bitmap into the stored JPEG
    TFormPassword* FormPassword = nullptr;

    // The "Таблица" commands. The table windows plug in here; unassigned, they do nothing.
    std::function<void()> OnCreateTable;
    std::function<void()> OnOpenTable;
    std::function<void(const QString& path)> OnOpenRecentTable;
    // "&Статистика" of a tile: the archive's windows plug in here.
    std::function<void(const PlayerRecord& player)> OnStatistics;

    // Fixes the player files in workingDir, loads the photo library and shows the recent
    // table in the menu. Run once by the constructor; tests run it again with their own
    // folder.
    void FormCreate(const QString& workingDir, const QString& recentTable);

    // The selection starts over: the actions disabled, nobody chosen, the players read
    // again and the tiles rebuilt.
    void FormActivate();
    void BuildTiles();
    void HighlightTile(TTilePhoto* photo);
    TFrame1* HighlightedTile() const;
    void ChoosePlayer(TTilePhoto* photo);
    const std::vector<TFrame1*>& Tiles() const { return FTiles; }

    void NAddClick();
    void ActionSelectExecute();
    void ActionEditExecute();
    void ActionRemoveExecute();
    void ActionStatisticsExecute();
    void NExitClick();
    void N5Click();
    void N6Click();
    void N11Click();

    // The recent-table item shows path and opens it; it is visible when the file exists.
    void SetRecentTable(const QString& path);
    // A pairing taken from a table: the pair is chosen and the window closes with OK.
    void TakeTablePair(const PlayerRecord& white, const PlayerRecord& black);

    // The photograph on the tile of White (side 0) or Black (side 1); null when that player
    // has no tile or no photograph.
    QImage ChosenPhoto(int side) const;

    // Reads the players again, rebuilds the tiles and copies the player whose PlayerId is
    // id into record; record.PlayerId is 0 when there is none. False (with a Russian
    // message) only when the player file cannot be read.
    bool FindPlayer(int32_t id, PlayerRecord& record, QString& error);

    // Counts a finished game for WhitePlayer and BlackPlayer, moves the rating points and
    // rewrites the player file (and the table, for a table game).
    bool RecordResult(GameResult r, QString& error);

    // The password check before choosing, editing or removing player; caption is that of
    // the "Неверный пароль." message.
    bool CheckPassword(const PlayerRecord& player, const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReportError(const QString& text);
    void EnableActions(bool enabled);
    void UnmarkTiles();
    bool DecodePhotoStream(QByteArray& jpeg);
    TFrame1* TileOf(int playerIndex) const;

    TFormNewPlayer* FNewPlayer;
    QWidget* FTileArea = nullptr;
    QLabel* FEmptyHint = nullptr;
    std::vector<TFrame1*> FTiles;
};
