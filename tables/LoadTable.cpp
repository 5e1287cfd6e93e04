/*
 * Builds the dialog that shows a tournament table and lets the user pick one unplayed pairing from
 * it. The constructor hands the grid's select-cell and double-click callbacks to
 * FixtureList1SelectCell and FixtureList1DblClick. Each show the application itself causes runs
 * FormActivate, which disables "Ok", clears the current cell, sizes the window to the fitted grid
 * and centres it on CentrePoint. A cell that PairingForCell maps to a pairing stores its ids and
 * rows in the public fields and enables "Ok". The dialog never fills the grid itself.
 */
#include "tables/LoadTable.h"

#include "tables/FixtureList.h"
#include "tables/TableInPlay.h"
#include "tables/TableLook.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Height of the button panel below the grid; it is added to the window height and kept free of the
// screen limit.
constexpr int PanelHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonMargin = 8;

} // namespace

// A fixed-size window with only a title and a close button; its size is set in FormActivate.
TFormLoadTable::TFormLoadTable(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"FormLoadTable"_s);
    setFont(TableFormFont());

    FixtureList1 = new TFixtureList(this);
    FixtureList1->setObjectName(u"FixtureList1"_s);
    FixtureList1->SetLanguage(TFixtureLanguage::russian);
    FixtureList1->OnSelectCell = [this](QObject*, int column, int row, bool& canSelect) {
        FixtureList1SelectCell(column, row, canSelect);
    };
    FixtureList1->OnDblClick = [this](QObject*) { FixtureList1DblClick(); };

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    // A line between the table and the buttons.
    FPanelLine = new QFrame(Panel1);
    FPanelLine->setFrameShape(QFrame::HLine);
    FPanelLine->setFrameShadow(QFrame::Sunken);
    // "Ok" sits at the panel's left margin; "Отмена" is only sized here and placed in
    // FormActivate, once the panel's width is known.
    BitBtn1 = MakeGlyphButton(Panel1, u"Ok"_s, u"BBCOK"_s);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setGeometry(ButtonMargin, ButtonMargin, ButtonWidth, ButtonHeight);
    BitBtn1->setDefault(true);
    BitBtn2 = MakeGlyphButton(Panel1, u"Отмена"_s, u"BBCCANCEL"_s);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->resize(ButtonWidth, ButtonHeight);
    // These values come back from exec; closing by the title bar rejects, giving 0.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });

    // CentrePoint starts as the screen's centre; a caller may overwrite it before showing.
    FormCreate();
}

void TFormLoadTable::SetTablePath(const QString& path) {
    FPath = path;
    setWindowTitle(path);
}

void TFormLoadTable::FormCreate() {
    // Half the full screen size, e.g. 1920 × 1080 gives (960, 540); with no screen CentrePoint
    // stays (0, 0).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        CentrePoint = QPoint(area.width() / 2, area.height() / 2);
    }
}

void TFormLoadTable::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, e.g. restoring a minimised window; they keep
    // the current cell and layout.
    if (!event->spontaneous()) {
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TFormLoadTable::FormActivate() {
    BitBtn1->setEnabled(false);
    BitBtn1->setToolTip({});
    // No current cell, so "Ok" stays disabled until a cell with a pairing is picked.
    FixtureList1->SetCurrentCell(-1, -1);
    FixtureList1->FitToContents();

    // The window is as wide as the table, but never narrower than its two buttons nor
    // larger than the screen: a table too large for it scrolls.
    const int buttonsWidth = 3 * ButtonMargin + 2 * ButtonWidth;
    QSize limit(4000, 4000);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Room is left for the frame and the panel: an available 1920 × 1040 gives a limit of 1880
        // × 919.
        limit = screen->availableGeometry().size() - QSize(40, 80 + PanelHeight);
    }
    const QSize wanted = FixtureList1->size();
    const QSize grid(std::min(wanted.width(), limit.width()),
                     std::min(wanted.height(), limit.height()));
    // buttonsWidth is 3 × 8 + 2 × 75 = 174; a grid 120 wide gets a 174-wide window and sits at x =
    // (174 − 120) / 2 = 27.
    const int clientWidth = std::max(grid.width(), buttonsWidth);
    setFixedSize(clientWidth, grid.height() + PanelHeight);
    FixtureList1->setGeometry((clientWidth - grid.width()) / 2, 0, grid.width(), grid.height());
    Panel1->setGeometry(0, grid.height(), clientWidth, PanelHeight);
    FPanelLine->setGeometry(0, 0, clientWidth, 2);
    // "Отмена" keeps as far from the right edge as "Ok" from the left one.
    BitBtn2->move(Panel1->width() - BitBtn1->x() - BitBtn2->width(), BitBtn1->y());

    const QSize outer = frameGeometry().size();
    move(CentrePoint.x() - outer.width() / 2, CentrePoint.y() - outer.height() / 2);
    FixtureList1->setFocus();
}

void TFormLoadTable::FixtureList1SelectCell(int column, int row, bool& canSelect) {
    // Every cell may become current, even one with no pairing; only "Ok" tells the difference.
    canSelect = true;
    const std::optional<TPairing> pairing = PairingForCell(FixtureList1->Table(), column, row);
    BitBtn1->setEnabled(pairing.has_value());
    if (!pairing) {
        // A stale tooltip would name the players of the previous pairing.
        BitBtn1->setToolTip({});
        return;
    }
    WhiteId = pairing->WhiteId;
    BlackId = pairing->BlackId;
    WhiteIndex = pairing->WhiteIndex;
    BlackIndex = pairing->BlackIndex;
    BitBtn1->setToolTip(
        u"Белые: %1, черные: %2"_s.arg(FixtureList1->GetParticipant(pairing->WhiteIndex).Name,
                                       FixtureList1->GetParticipant(pairing->BlackIndex).Name));
}

void TFormLoadTable::FixtureList1DblClick() {
    // A double click where no pairing is selected does nothing; otherwise it acts exactly as "Ok",
    // ending with 1.
    if (BitBtn1->isEnabled()) {
        BitBtn1->click();
    }
}
