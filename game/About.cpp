/*
 * Builds the fixed 303 × 200 about box, its background filled with the panel colour. Two built-in
 * 64 × 64 pictures stand left and right, and the program's name and version lie centred between
 * them in the light colour with a drop shadow. A coloured "Ok" button sits centred below, and each
 * show centres the box over its parent and focuses the button.
 */
#include "game/About.h"

#include "game/FormLook.h"
#include "resources/BuiltInImages.h"
#include "widgets/ButtonWithColor.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QLabel>

namespace {

QLabel* Picture(QWidget* parent, const QString& name, const QRect& box) {
    auto* label = new QLabel(parent);
    // The picture is fetched for the screen's pixel ratio and then scaled into its box, whatever
    // size BuiltInPicture returns; without an application object the ratio falls back to 1.
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    label->setPixmap(QPixmap::fromImage(BuiltInPicture(name, ratio)));
    label->setScaledContents(true);
    label->setGeometry(box);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(FormFont());
    setFixedSize(303, 200);
    const QColor panelColor = ColorFromBgr(PanelColorBgr);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, panelColor);
    setPalette(colours);
    // Without auto-fill, the Window colour set above would not be painted behind the children.
    setAutoFillBackground(true);

    Image1 = Picture(this, QStringLiteral("ABOUT1"), QRect(20, 24, 64, 64));
    // Mirrors the left picture, 20 pixels from the right edge: x = 303 − 20 − 64 = 219.
    Image2 = Picture(this, QStringLiteral("ABOUT2"), QRect(303 - 20 - 64, 24, 64, 64));

    const QColor textColour = ColorFromBgr(LightColorBgr);
    Label1 = new QLabel(QStringLiteral("Борвиды"), this);
    QFont title = font();
    title.setPixelSize(26);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 92, 303, 34);
    Label2 = new QLabel(QStringLiteral("Версия 1.1"), this);
    QFont version = font();
    version.setPixelSize(13);
    Label2->setFont(version);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(0, 126, 303, 18);
    for (QLabel* label : {Label1, Label2}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, textColour);
        label->setPalette(p);
        // A dark shadow keeps the light letters readable on the olive face.
        auto* shadow = new QGraphicsDropShadowEffect(label);
        shadow->setOffset(1, 1);
        shadow->setBlurRadius(3);
        shadow->setColor(QColor(40, 40, 20, 220));
        label->setGraphicsEffect(shadow);
    }

    BtnColor1 = new TBitBtnWithColor(this);
    BtnColor1->setObjectName(QStringLiteral("BtnColor1"));
    BtnColor1->SetKind(bkOK);
    BtnColor1->SetCaption(QStringLiteral("Ok"));
    BtnColor1->SetColor(panelColor);
    // Centred: (303 − 75) / 2 = 114.
    BtnColor1->setGeometry((303 - 75) / 2, 160, 75, 25);
}

void TFormAbout::showEvent(QShowEvent* event) {
    // Done on every show, so the box follows the main window if it has moved since the last time.
    CentreOver(this, parentWidget());
    BtnColor1->setFocus();
    QDialog::showEvent(event);
}
