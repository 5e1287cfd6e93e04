/*
 * Ties the selection window's table commands to a new-table dialog and a load-table dialog, and
 * keeps InPlay, the table whose pairing was taken last. Attach makes both dialogs children of the
 * selection window, installs lambdas that call back into this object, and fills the recent-table
 * menu item from the settings. Create, open and recent all end in OpenTable. OpenTable reads the
 * file, runs the load dialog, reloads the players and takes the chosen pairing, then records the
 * path as recent. Finished results reach InPlay through the database's TableResultHook or
 * RecordTableResult. FSelect is a QPointer, so each entry point checks it before using the
 * selection window.
 */
#include "tables/TableWindows.h"

#include "platform/Settings.h"
#include "players/Select.h"
#include "tables/FixtureList.h"
#include "tables/LoadTable.h"
#include "tables/NewTable.h"
#include "tables/TableLook.h"

#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

// The default file dialogs are the TableLook ones. Both forms start without a parent, so until
// Attach they belong to this object alone.
TTableWindows::TTableWindows()
    : GetSaveTableName(AskSaveTableName), GetOpenTableName(AskOpenTableName),
      FNewTable(new TFormNewTable), FLoadTable(new TFormLoadTable) {}

TTableWindows::~TTableWindows() {
    // Each of these callbacks captures this, so they are cleared to keep a selection window that
    // outlives this object from calling into a destroyed one.
    if (FSelect) {
        FSelect->OnCreateTable = nullptr;
        FSelect->OnOpenTable = nullptr;
        FSelect->OnOpenRecentTable = nullptr;
        FSelect->Database.TableResultHook = nullptr;
    }
    // Attached, the windows belong to the selection window; whatever is left is ours.
    delete FNewTable.data();
    delete FLoadTable.data();
}

void TTableWindows::Attach(TFormSelect* select) {
    FSelect = select;
    for (QDialog* window : {static_cast<QDialog*>(FNewTable), static_cast<QDialog*>(FLoadTable)}) {
        // Passing the dialog's own window flags keeps it a separate dialog window. A bare
        // setParent would reset the flags and embed it in the selection window.
        window->setParent(select, window->windowFlags());
    }
    // The lambdas are valid only while this object lives; the destructor removes them.
    select->OnCreateTable = [this] { N5Click(); };
    select->OnOpenTable = [this] { N6Click(); };
    select->OnOpenRecentTable = [this](const QString& path) { N11Click(path); };
    select->Database.TableResultHook = [this](int32_t whiteId, int32_t blackId, GameResult r,
                                              QString& error) {
        // The records, not only their ids, say who played: see RecordTableGame.
        if (FSelect) {
            return InPlay.RecordTableGame(FSelect->WhitePlayer, FSelect->BlackPlayer, r, error);
        }
        // This fallback is used only when the selection window is gone: only the ids are then at
        // hand.
        return InPlay.RecordTableResult(whiteId, blackId, r, error);
    };
    // When the setting is absent or empty, the recent item is reset to "..." with no tips and
    // hidden, so it cannot open anything.
    const QString recent = TSettings().Table().value_or(QString());
    if (!recent.isEmpty()) {
        select->SetRecentTable(recent);
    } else {
        select->N11->setText(u"..."_s);
        select->N11->setStatusTip({});
        select->N11->setToolTip({});
        select->N11->setVisible(false);
    }
}

// The ShowError hook takes precedence. Otherwise a modal critical box appears over the selection
// window, or ownerless if that window is gone.
void TTableWindows::Report(const QString& text) {
    QWidget* parent = FSelect ? static_cast<QWidget*>(FSelect) : nullptr;
    if (ShowError) {
        ShowError(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, u"Борвиды"_s, text, QMessageBox::Ok, parent);
    box.exec();
}

void TTableWindows::N5Click() {
    if (!FSelect) {
        return;
    }
    TFormNewTable& dialog = *FNewTable;
    // The candidates are rebuilt on each use, so the dialog lists the players as they stand now
    // and not as they were on its last showing.
    dialog.Clear();
    for (const PlayerRecord& player : FSelect->PlayerList) {
        dialog.AddCandidate(player.Name, player.PlayerId);
    }
    // Any result other than 1 (Accepted), such as a cancel, leaves without asking for a file name.
    if (dialog.exec() != 1) {
        return;
    }
    // A missing name function gives the same empty path as a cancelled dialog, and both end here
    // with nothing saved.
    const QString path = GetSaveTableName ? GetSaveTableName(FSelect) : QString();
    if (path.isEmpty()) {
        return;
    }
    QString error;
    // A table that cannot be saved is reported and not opened, so no unsaved table is ever put in
    // play.
    if (!dialog.FixtureList1->SaveToFile(path, error)) {
        Report(error);
        return;
    }
    OpenTable(path);
}

void TTableWindows::N6Click() {
    if (!FSelect) {
        return;
    }
    const QString path = GetOpenTableName ? GetOpenTableName(FSelect) : QString();
    if (!path.isEmpty()) {
        OpenTable(path);
    }
}

void TTableWindows::N11Click(const QString& path) {
    // OpenTable itself checks for the selection window, so this method needs no check of its own.
    if (!path.isEmpty()) {
        OpenTable(path);
    }
}

void TTableWindows::MakeRecent(const QString& path) {
    // This dereferences FSelect unchecked; it is called only from OpenTable after that method's
    // null check.
    FSelect->SetRecentTable(path);
    // The menu already shows the table; a store that cannot be written only loses the
    // memory of it for the next start.
    TSettings().SetTable(path);
}

bool TTableWindows::OpenTable(const QString& path) {
    if (!FSelect) {
        return false;
    }
    TFormLoadTable& window = *FLoadTable;
    QString error;
    // A failed read returns before MakeRecent, so an unreadable file never becomes the recent
    // table.
    if (!window.FixtureList1->LoadFromFile(path, error)) {
        Report(error);
        return false;
    }
    window.SetTablePath(path);
    // The load window is centred on the middle of the selection window's frame. For example, a
    // frame at (100, 50) of size 800×600 gives (500, 350).
    const QRect select = FSelect->frameGeometry();
    window.CentrePoint =
        QPoint(select.left() + select.width() / 2, select.top() + select.height() / 2);

    // This stays false on a cancel and on every failure path below.
    bool taken = false;
    if (window.exec() == 1) {
        // The file names its players by the ids they had when it was written; a removal
        // since then has moved them, so the names decide who plays.
        // Only a pairing really taken replaces the table whose game may still be going on.
        TTableInPlay next;
        PlayerRecord white;
        PlayerRecord black;
        // The players are reloaded first, so that TakePairing matches against the current
        // PlayerList.
        if (!FSelect->Database.LoadPlayers(error)) {
            Report(error);
        } else if (!next.TakePairing(window.FixtureList1->Table(), path, window.WhiteIndex,
                                     window.BlackIndex, FSelect->PlayerList, white, black, error)) {
            Report(error + u"\nПартия не выбрана."_s);
        } else if (!FSelect->FindPlayer(white.PlayerId, white, error) ||
                   !FSelect->FindPlayer(black.PlayerId, black, error)) {
            Report(error);
        } else {
            // InPlay is replaced only after the load, the pairing and both lookups have all
            // succeeded.
            InPlay = next;
            FSelect->TakeTablePair(white, black);
            taken = true;
        }
    }
    // This runs on a cancel and after a failed pairing alike, once the file has been read.
    MakeRecent(path);
    return taken;
}

bool TTableWindows::RecordTableResult(GameResult r, QString& error) {
    if (!FSelect) {
        // With no selection window nothing is recorded, and the call counts as a success.
        return true;
    }
    return InPlay.RecordTableGame(FSelect->WhitePlayer, FSelect->BlackPlayer, r, error);
}

QString TTableWindows::TablePathForAdjourn() const {
    // With no selection window the result is empty. Otherwise InPlay decides from the window's
    // TableGame flag.
    return FSelect ? InPlay.TablePathForAdjourn(FSelect->TableGame) : QString();
}

TReopenResult TTableWindows::ReopenTableGame(const QString& path, const TStoredPlayer& whiteSide,
                                             const TStoredPlayer& blackSide, PlayerRecord& white,
                                             PlayerRecord& black, QString& error) {
    if (!FSelect) {
        return TReopenResult::Missing;
    }
    // A player load failure returns Failed before InPlay is consulted, so TableGame keeps its
    // value.
    if (!FSelect->Database.LoadPlayers(error)) {
        return TReopenResult::Failed;
    }
    const TReopenResult result = InPlay.ReopenTableGame(path, whiteSide, blackSide,
                                                        FSelect->PlayerList, white, black, error);
    if (result != TReopenResult::Failed) {
        // Reopened marks a table game, and Missing clears the mark.
        FSelect->TableGame = result == TReopenResult::Reopened;
    }
    return result;
}

TReopenResult TTableWindows::ReopenTable(const QString& path, QString& error) {
    // Unlike ReopenTableGame, the TableGame flag is set for every result, so Failed also leaves an
    // ordinary game.
    const TReopenResult result = InPlay.ReopenTable(path, error);
    if (FSelect) {
        FSelect->TableGame = result == TReopenResult::Reopened;
    }
    return result;
}
