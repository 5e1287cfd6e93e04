#pragma once
// The tournament-table windows plugged into the selection window: its "Таблица" menu
// (create a table, open one, reopen the most recent one), the table whose game is being
// played, and entering a finished table game into that table's file.
//
// The program's main block makes one TTableWindows after the selection window and attaches
// it; from then on the selection window's table commands and RecordResult go through it.

#include "players/PlayerRecord.h"
#include "tables/TableInPlay.h"

#include "tables/LoadTable.h"
#include "tables/NewTable.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class TFormSelect;

class TTableWindows {
public:
    TTableWindows();
    ~TTableWindows();
    TTableWindows(const TTableWindows&) = delete;
    TTableWindows& operator=(const TTableWindows&) = delete;

    // Makes the two windows dialogs of select, takes over its "Таблица" commands and its
    // table result hook, and shows the recent table of the settings in its menu.
    void Attach(TFormSelect* select);
    TFormSelect* Select() const { return FSelect; }

    TFormNewTable* FormNewTable() const { return FNewTable; }
    TFormLoadTable* FormLoadTable() const { return FLoadTable; }

    // The table whose pairing was taken last: results go into it and its file.
    TTableInPlay InPlay;

    // The file dialogs and the error report; tests put their own here.
    std::function<QString(QWidget* parent)> GetSaveTableName;
    std::function<QString(QWidget* parent)> GetOpenTableName;
    std::function<void(QWidget* parent, const QString& text)> ShowError;

    // "Создать": the new-table dialog over the players of the selection window; on "Ok" the
    // table is saved under a name the user gives and opened for its first game.
    void N5Click();
    // "Открыть": a table file chosen in the open dialog is opened.
    void N6Click();
    // The recent-table item.
    void N11Click(const QString& path);

    // Shows the table at path for choosing a game. A pairing taken makes its players
    // WhitePlayer and BlackPlayer of the selection window, marks a table game and closes
    // the selection window with OK. Whatever is picked, a table that could be read becomes
    // the recent table (menu and settings). True when a pairing was taken.
    bool OpenTable(const QString& path);

    // Enters result r of the game of WhitePlayer and BlackPlayer into the table in play and
    // rewrites its file (the selection window's RecordResult does this for a table game).
    bool RecordTableResult(GameResult r, QString& error);

    // The table path an adjourned game keeps: that of the table in play for a table game,
    // empty otherwise.
    QString TablePathForAdjourn() const;

    // A resumed game's table: when the file exists it is read and put in play and the game
    // is a table game again; a missing file makes it an ordinary game. A file that exists
    // but cannot be read gives Failed with a Russian message, and an ordinary game.
    TReopenResult ReopenTable(const QString& path, QString& error);

    // The same for a resumed game, which also finds its two sides in the table and among
    // the players (by id and name: see TTableInPlay::ReopenTableGame) into white and black.
    // Failed changes nothing; Missing makes the game an ordinary one.
    TReopenResult ReopenTableGame(const QString& path, const TStoredPlayer& whiteSide,
                                  const TStoredPlayer& blackSide, PlayerRecord& white,
                                  PlayerRecord& black, QString& error);

private:
    void Report(const QString& text);
    void MakeRecent(const QString& path);

    QPointer<TFormSelect> FSelect;
    QPointer<TFormNewTable> FNewTable;
    QPointer<TFormLoadTable> FLoadTable;
};
