/*
 * Builds the promotion picker: four square buttons in a row, each carrying a picture cut from one
 * built-in strip. Every button has its own Tag from 1 to 4. A click stores that number in FChoice
 * through BtnColorClick. showEvent resets the choice to 1 (queen) before each showing. Execute
 * ignores exec's own value and returns FChoice. ChoiceLetter then turns the number into the
 * board's piece letter.
 */
#include "game/ChessPromotion.h"

#include "game/FormLook.h"
#include "resources/BuiltInImages.h"
#include "widgets/ButtonWithColor.h"

#include <QGuiApplication>

namespace {

// The buttons are 40 px squares set 42 px apart, leaving 2 px gaps. The fourth ends at 4 + 3·42 +
// 40 = 170 px, inside the 173 px window.
constexpr int ButtonSide = 40;
constexpr int ButtonTop = 6;
constexpr int ButtonLeft = 4;
constexpr int ButtonStep = 42;

// The four pictures of the built-in strip, each a square cell.
std::vector<QImage> PromotionPictures(qreal ratio) {
    // The strip is laid out horizontally with square cells, so the cell side equals its height.
    // For a 160×40 strip, this cuts 40×40 pictures at x = 0, 40, 80 and 120.
    const QImage strip = BuiltInPicture(QStringLiteral("PROMOTION"), ratio);
    std::vector<QImage> pictures;
    // With no picture available, the list stays empty and the buttons get no glyph (see the size
    // check below).
    if (strip.isNull()) {
        return pictures;
    }
    const int cell = strip.height();
    for (int k = 0; k < 4; ++k) {
        QImage picture = strip.copy(k * cell, 0, cell, cell);
        // Giving each cell the strip's device pixel ratio keeps it drawn at the strip's scale.
        picture.setDevicePixelRatio(strip.devicePixelRatio());
        pictures.push_back(picture);
    }
    return pictures;
}

} // namespace

TFormChessPromotion::TFormChessPromotion(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormChessPromotion"));
    setWindowTitle(QStringLiteral("Promotion"));
    setFont(FormFont());
    setFixedSize(173, 53);
    const QColor panelColor = ColorFromBgr(PanelColorBgr);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, panelColor);
    setPalette(colours);
    setAutoFillBackground(true);

    // The ratio falls back to 1.0 when no QGuiApplication exists.
    ImageList1 = PromotionPictures(qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0);
    for (int k = 0; k < 4; ++k) {
        auto* button = new TBitBtnWithColor(this);
        button->setObjectName(QStringLiteral("BtnColor%1").arg(k + 1));
        button->setProperty("Tag", k + 1);
        button->setGeometry(ButtonLeft + k * ButtonStep, ButtonTop, ButtonSide, ButtonSide);
        button->SetColor(panelColor);
        // Every button gets the same modal result. The buttons differ only through the number each
        // one reports to BtnColorClick.
        button->SetModalResult(mrOk);
        if (size_t(k) < ImageList1.size()) {
            button->SetGlyph(ImageList1[size_t(k)]);
        }
        // k is captured by value, so each button reports its own 1-based number, matching its Tag.
        connect(button, &QPushButton::clicked, this, [this, k] { BtnColorClick(k + 1); });
        BtnColor[size_t(k)] = button;
    }
    // The tooltips follow button order: queen, rook, bishop, knight.
    static const char* const Names[] = {"Ферзь", "Ладья", "Слон", "Конь"};
    for (int k = 0; k < 4; ++k) {
        BtnColor[size_t(k)]->setToolTip(QString::fromUtf8(Names[k]));
    }
}

int TFormChessPromotion::Execute() {
    exec();
    return FChoice;
}

// Choice 1, like any value outside 1..4, gives a queen.
QChar TFormChessPromotion::ChoiceLetter(int choice) {
    switch (choice) {
    case 2:
        return u'r';
    case 3:
        return u'b';
    case 4:
        return u'n';
    default:
        return u'q';
    }
}

void TFormChessPromotion::showEvent(QShowEvent* event) {
    // Whatever closes the window without a click leaves a queen.
    FChoice = 1;
    BtnColor[0]->setFocus();
    QDialog::showEvent(event);
}

void TFormChessPromotion::BtnColorClick(int tag) {
    FChoice = tag;
}
