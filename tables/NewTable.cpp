/*
 * Lets the user choose a new table's participants and their order. AddCandidate fills ListBox1 and
 * appends to Ids, which stay parallel by index. BitBtn1Click moves the selected candidates into
 * the grid, BitBtn2Click returns the current participant to the end of the list, and BitBtn5Click
 * and BitBtn6Click swap it with a neighbour. Grid row 0 is not a participant: participant k is at
 * row k + 1. After each change ParticipantsChanged refits the grid, and FixtureList1Click
 * recomputes which buttons apply.
 */
#include "tables/NewTable.h"

#include "tables/FixtureList.h"
#include "tables/TableLook.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// Floor for the grid's name column width.
constexpr int32_t DefaultNameWidth = 80;

// Icon-only button; not auto-default, so Enter reaches the default "Ok" even while a small button
// has focus.
QPushButton* SmallButton(QWidget* parent, const QString& glyph, const QString& hint,
                         const QRect& geometry) {
    auto* button = new QPushButton(parent);
    button->setIcon(TableGlyphIcon(glyph));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFormNewTable::TFormNewTable(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"FormNewTable"_s);
    setWindowTitle(u"Новая таблица"_s);
    setFont(TableFormFont());
    // Every child is placed at fixed coordinates within this size.
    setFixedSize(434, 191);

    FixtureList1 = new TFixtureList(this);
    FixtureList1->setObjectName(u"FixtureList1"_s);
    FixtureList1->SetLanguage(TFixtureLanguage::russian);
    FixtureList1->setGeometry(6, 6, 265, 153);
    FixtureList1->OnClick = [this](QObject*) { FixtureList1Click(); };

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(u"ListBox1"_s);
    // Extended selection lets Shift and Ctrl pick several candidates for one include.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setGeometry(299, 6, 129, 153);
    // Selection changes, unlike clicks, also come from the keyboard, so "Включить" follows both.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });

    // The list is at the right, the table at the left: including moves a player leftwards.
    BitBtn1 = SmallButton(this, u"ARROWLEFT"_s, u"Включить"_s, QRect(274, 26, 22, 24));
    BitBtn2 = SmallButton(this, u"ARROWRIGHT"_s, u"Исключить"_s, QRect(274, 54, 22, 24));
    BitBtn6 = SmallButton(this, u"ARROWUP"_s, u"Переместить вверх"_s, QRect(274, 90, 22, 24));
    BitBtn5 = SmallButton(this, u"ARROWDOWN"_s, u"Переместить вниз"_s, QRect(274, 118, 22, 24));
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn5->setObjectName(u"BitBtn5"_s);
    BitBtn6->setObjectName(u"BitBtn6"_s);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });

    BitBtn3 = MakeGlyphButton(this, u"Ok"_s, u"BBCOK"_s);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    BitBtn3->setGeometry(262, 163, 80, 24);
    BitBtn3->setDefault(true);
    BitBtn4 = MakeGlyphButton(this, u"Отмена"_s, u"BBCCANCEL"_s);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    BitBtn4->setGeometry(348, 163, 80, 24);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { done(2); });

    // Empty list and grid; the buttons get their states when the dialog is shown.
    Clear();
}

void TFormNewTable::Clear() {
    ListBox1->clear();
    Ids.clear();
    FixtureList1->SetFixtureSize(0);
    ParticipantsChanged();
}

// The id and the entry are appended together so that Ids[i] stays the id of item i.
void TFormNewTable::AddCandidate(const QString& name, int32_t id) {
    Ids.push_back(id);
    ListBox1->addItem(name);
}

void TFormNewTable::showEvent(QShowEvent* event) {
    // Runs on every show, spontaneous ones included.
    FormActivate();
    CentreOnOwner(this, parentWidget());
    QDialog::showEvent(event);
}

void TFormNewTable::FormActivate() {
    // "Отмена" alone stays enabled; "Ok" stays off even for a table of two or more until an
    // include or exclude re-checks it.
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    BitBtn3->setEnabled(false);
    BitBtn5->setEnabled(false);
    BitBtn6->setEnabled(false);
    // Whatever was selected before is not what the buttons now say.
    ListBox1->clearSelection();
    FixtureList1->SetCurrentCell(-1, -1);
}

bool TFormNewTable::AnySelected() const {
    return !ListBox1->selectedItems().isEmpty();
}

void TFormNewTable::ListBox1Click() {
    BitBtn1->setEnabled(AnySelected());
}

void TFormNewTable::ParticipantsChanged() {
    // The names decide the width of the name column (never narrower than the grid's own
    // default, so that an empty table does not look squeezed); every mark fits its cell.
    FixtureList1->FitCellsToTexts();
    // Names fitting 60 give 80; names needing 120 keep 120.
    FixtureList1->SetCellNameSize(std::max(FixtureList1->CellNameSize(), DefaultNameWidth));
}

void TFormNewTable::BitBtn1Click() {
    // With A, B, C and A, B selected: A goes, B moves to 0 and goes, C is unselected, i becomes 1
    // and the walk ends; participants are appended in list order.
    int i = 0;
    while (i < ListBox1->count()) {
        QListWidgetItem* item = ListBox1->item(i);
        if (!item->isSelected()) {
            ++i;
            continue;
        }
        // The index must still match Ids here, since both shrink together below.
        FixtureList1->AddParticipant(Ids[size_t(i)], item->text());
        // The entries below move up, so the walk stays where it is.
        delete ListBox1->takeItem(i);
        Ids.erase(Ids.begin() + i);
    }
    ParticipantsChanged();
    BitBtn1->setEnabled(AnySelected());
    // "Ok" needs at least two participants.
    BitBtn3->setEnabled(FixtureList1->FixtureSize() > 1);
}

void TFormNewTable::FixtureList1Click() {
    // Row() is clamped so that having no current cell counts as row 0, the non-participant row:
    // excluding needs row > 0, moving down excludes the last row, moving up the first.
    const int row = std::max(FixtureList1->Row(), 0);
    const int n = FixtureList1->FixtureSize();
    BitBtn2->setEnabled(row > 0);
    BitBtn5->setEnabled(row > 0 && row < n);
    BitBtn6->setEnabled(row > 1);
}

void TFormNewTable::BitBtn2Click() {
    const int row = FixtureList1->Row();
    // Only rows 1 to FixtureSize hold participants.
    if (row < 1 || row > FixtureList1->FixtureSize()) {
        return;
    }
    const TParticipant participant = FixtureList1->GetParticipant(row - 1);
    AddCandidate(participant.Name, participant.PlayerId);
    // The column is kept so the current cell stays in it after the deletion.
    const int column = FixtureList1->Col();
    FixtureList1->DeleteParticipant(row - 1);
    // The row below, now in the excluded one's place, stays current (the last row's upper
    // neighbour when the last one went).
    FixtureList1->SetCurrentCell(column, std::min(row, FixtureList1->FixtureSize()));
    ParticipantsChanged();
    FixtureList1Click();
    BitBtn3->setEnabled(FixtureList1->FixtureSize() > 1);
}

void TFormNewTable::BitBtn5Click() {
    const int row = FixtureList1->Row();
    if (row < 1 || row >= FixtureList1->FixtureSize()) {
        return;
    }
    // The current cell follows the moved participant down one row.
    FixtureList1->SwapParticipants(row - 1);
    FixtureList1->SetCurrentCell(FixtureList1->Col(), row + 1);
    FixtureList1Click();
}

void TFormNewTable::BitBtn6Click() {
    const int row = FixtureList1->Row();
    // Row 1 is the first participant, which cannot move up.
    if (row < 2 || row > FixtureList1->FixtureSize()) {
        return;
    }
    FixtureList1->SwapParticipants(row - 2);
    FixtureList1->SetCurrentCell(FixtureList1->Col(), row - 1);
    FixtureList1Click();
}
