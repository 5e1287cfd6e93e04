/*
 * Shows a list of games in a sortable table that a player-name filter narrows. A
 * QStandardItemModel holds one row per entry given to SetGames. A filter proxy sits between that
 * model and the table view, and the view sorts through the proxy. Every cell stores its entry's
 * index under GameRole, so a shown row still leads back to its place in the vector after any
 * sorting or filtering. GameOfRow and CurrentGame read that index, and OpenCurrent hands it to
 * OnOpenGame; a double click, Enter/Return and "Открыть" all go through OpenCurrent.
 */
#include "archive/ui/GamesWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A role above Qt::UserRole, so it never mixes with the shown text; it holds the entry's index in
// the vector passed to SetGames.
constexpr int GameRole = Qt::UserRole + 1;

// Keeps the games where White or Black holds the filter text, whatever its case.
class TPlayerFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Trimming means spaces typed round a name change nothing; invalidateFilter runs
    // filterAcceptsRow again over every source row. Example: " бел " keeps the rows where White or
    // Black contains "бел", such as "Белов".
    void SetText(const QString& text) {
        FText = text.trimmed();
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        // No text keeps every row, including after the clear button empties the field.
        if (FText.isEmpty())
            return true;
        // Only the White and Black columns are searched, so text that appears only in the date,
        // the result or the event matches nothing.
        for (int column : {TFormGames::ColWhite, TFormGames::ColBlack}) {
            const QString name = sourceModel()->index(row, column, parent).data().toString();
            if (name.contains(FText, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

private:
    QString FText;
};

} // namespace

TFormGames::TFormGames(QWidget* parent) : QDialog(parent) {
    setWindowTitle(u"Партии"_s);
    setObjectName(u"FormGames"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    LabelSource = new QLabel(this);
    LabelSource->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* filterLabel = new QLabel(u"&Игрок:"_s, this);
    EditFilter = new QLineEdit(this);
    EditFilter->setPlaceholderText(u"часть имени белых или черных"_s);
    EditFilter->setClearButtonEnabled(true);
    filterLabel->setBuddy(EditFilter);

    // The header labels must follow the order of TColumn, because the column numbers are used as
    // indexes everywhere.
    FModel = new QStandardItemModel(0, ColumnCount, this);
    FModel->setHorizontalHeaderLabels(
        {u"Дата"_s, u"Белые"_s, u"Черные"_s, u"Результат"_s, u"Ходов"_s, u"Турнир"_s});
    auto* filter = new TPlayerFilter(this);
    filter->setSourceModel(FModel);
    // Sorting is on DisplayRole. The moves column stores an int there, so it sorts as a number,
    // while the other columns sort as text.
    filter->setSortRole(Qt::DisplayRole);
    FProxy = filter;
    connect(EditFilter, &QLineEdit::textChanged, this,
            [filter](const QString& text) { filter->SetText(text); });

    GameList = new QTableView(this);
    GameList->setModel(FProxy);
    GameList->setSortingEnabled(true);
    // The first sort is by date, ascending; rows that later SetGame calls add are sorted by
    // whatever column the user has chosen since then.
    GameList->sortByColumn(ColDate, Qt::AscendingOrder);
    GameList->setSelectionBehavior(QAbstractItemView::SelectRows);
    GameList->setSelectionMode(QAbstractItemView::SingleSelection);
    GameList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GameList->verticalHeader()->hide();
    GameList->setAlternatingRowColors(true);
    GameList->horizontalHeader()->setStretchLastSection(true);
    connect(GameList, &QTableView::doubleClicked, this, [this] { OpenCurrent(); });

    BtnOpen = new QPushButton(u"Открыть"_s, this);
    // Without autoDefault, a focused button does not take Enter, so Enter reaches keyPressEvent
    // and opens the current game.
    BtnOpen->setAutoDefault(false);
    connect(BtnOpen, &QPushButton::clicked, this, [this] { OpenCurrent(); });
    BtnOpenPgn = new QPushButton(u"Открыть PGN..."_s, this);
    BtnOpenPgn->setAutoDefault(false);
    connect(BtnOpenPgn, &QPushButton::clicked, this, [this] {
        if (OnOpenPgn)
            OnOpenPgn();
    });
    auto* close = new QPushButton(u"Закрыть"_s, this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(EditFilter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnOpen);
    buttons->addWidget(BtnOpenPgn);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelSource);
    layout->addLayout(top);
    layout->addWidget(GameList, 1);
    layout->addLayout(buttons);
    resize(720, 440);
}

TFormGames::~TFormGames() = default;

void TFormGames::SetGames(const QString& source, const std::vector<TGameListEntry>& games) {
    LabelSource->setText(source);
    // Only the model is emptied: the proxy keeps its filter text, so the new rows are filtered at
    // once.
    FModel->removeRows(0, FModel->rowCount());
    FModel->setRowCount(int(games.size()));
    for (int i = 0; i < int(games.size()); ++i) {
        const TGameListEntry& g = games[size_t(i)];
        // The moves column is left blank here and filled with a number below.
        const QString texts[] = {g.Date, g.White, g.Black, g.Result, QString(), g.Event};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QStandardItem;
            if (column == ColMoves)
                item->setData(g.Moves, Qt::DisplayRole); // sorts as a number
            else
                item->setText(texts[column]);
            // Every cell of the row gets the index, and GameOfRow reads it from column 0.
            item->setData(i, GameRole);
            if (column == ColResult || column == ColMoves)
                item->setTextAlignment(Qt::AlignCenter);
            FModel->setItem(i, column, item);
        }
    }
    GameList->resizeColumnsToContents();
    // After fitting the columns to their contents, the players' columns are kept at least 130
    // pixels wide.
    for (int column : {ColWhite, ColBlack})
        GameList->setColumnWidth(column, std::max(GameList->columnWidth(column), 130));
    // Selects the first row as sorted and filtered, so Enter or "Открыть" works at once; when the
    // filter hides every row, nothing is selected.
    if (ShownCount() > 0)
        GameList->selectRow(0);
}

int TFormGames::ShownCount() const {
    return FProxy->rowCount();
}

// row is a row of the proxy, that is, as shown; a row out of range gives an invalid index and so
// -1.
int TFormGames::GameOfRow(int row) const {
    const QModelIndex index = FProxy->index(row, 0);
    return index.isValid() ? index.data(GameRole).toInt() : -1;
}

int TFormGames::CurrentGame() const {
    const QModelIndex current = GameList->currentIndex();
    return current.isValid() ? GameOfRow(current.row()) : -1;
}

void TFormGames::OpenCurrent() {
    const int game = CurrentGame();
    // -1, when no row is current, opens nothing.
    if (game >= 0 && OnOpenGame)
        OnOpenGame(game);
}

void TFormGames::keyPressEvent(QKeyEvent* event) {
    // Return and Enter are taken here and never passed to QDialog, which would otherwise press a
    // default button or end the dialog; all other keys, Escape among them, go on to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OpenCurrent();
        return;
    }
    QDialog::keyPressEvent(event);
}
