/*
 * Gives the program's small windows their shared look. ColorFromBgr turns the windows' 0x00BBGGRR
 * numbers into colours, and FormFont builds their font. CentreOver places a window, and
 * MnemonicToHtml turns an "&"-marked caption into rich text. TPanel fills its background from its
 * palette, draws its bevel itself and shows its caption in a word-wrapped label whose layout
 * margins follow the bevel width. BuildMessagePanels nests the text panel and the button-bar panel
 * inside one bevelled panel that fills the window through a margin-free layout.
 */
#include "game/FormLook.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

QColor ColorFromBgr(int bgr) {
    // The low byte is red and the third byte is blue: PanelColorBgr 8429728 (0x80A0A0) gives red
    // 160, green 160, blue 128.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont FormFont() {
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setStyleHint(QFont::SansSerif);
    // A pixel size, unlike a point size, keeps the text the same number of pixels whatever the
    // screen's DPI setting.
    font.setPixelSize(11);
    return font;
}

void CentreOver(QWidget* window, const QWidget* over) {
    // Frame sizes include the title bar and borders. For example, over at (100,50) and 400×300
    // with a 200×100 window gives (200,150).
    const QSize size = window->frameGeometry().size();
    QRect area;
    if (over != nullptr) {
        area = over->frameGeometry();
    } else {
        const QScreen* screen =
            window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            // With no screen to centre on, the window is left where it is.
            return;
        }
        area = screen->geometry();
    }
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
}

QString MnemonicToHtml(const QString& caption) {
    QString html;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        // A lone "&" at the very end has no letter to mark, so it falls to the last branch and is
        // escaped as "&amp;". "&Да" becomes "<u>Д</u>а", and "A && B" becomes "A &amp; B".
        if (c == u'&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] == u'&') {
                html += QStringLiteral("&amp;");
            } else {
                html += QStringLiteral("<u>") + QString(caption[i]).toHtmlEscaped() +
                        QStringLiteral("</u>");
            }
        } else if (c == u'\n') {
            html += QStringLiteral("<br>");
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    return html;
}

TPanel::TPanel(QWidget* parent) : QFrame(parent), FLabel(new QLabel(this)) {
    setAutoFillBackground(true);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setWordWrap(true);
    FLabel->setTextFormat(Qt::RichText);
    FLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    // A hidden label takes no room in the layout, so a captionless panel shows only its colour.
    FLabel->hide(); // until there is a caption
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FLabel);
    // The layout must exist first, because UpdateMargins reaches it through layout(). With the
    // default raised bevel of width 1, the margins are 3.
    UpdateMargins();
}

void TPanel::SetCaption(const QString& caption) {
    FCaption = caption;
    FLabel->setText(MnemonicToHtml(caption));
    FLabel->setVisible(!caption.isEmpty());
}

void TPanel::SetColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void TPanel::SetBevel(TBevel outer, int width) {
    FBevel = outer;
    // A width below 1 is raised to 1. A None bevel still counts as width 0 in BevelWidth, whatever
    // is stored here.
    FBevelWidth = std::max(1, width);
    UpdateMargins();
    update();
}

void TPanel::UpdateMargins() {
    const int m = BevelWidth() + 2;
    // The caption keeps 2 pixels clear of the bevel: a raised bevel of width 2 gives margins of 4.
    layout()->setContentsMargins(m, m, m, m);
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (FBevel == TBevel::None) {
        return;
    }
    QPainter p(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = FBevel == TBevel::Raised ? light : dark;
    const QColor bottomRight = FBevel == TBevel::Raised ? dark : light;
    QRect r = rect();
    // Each ring paints the top and left edges in one colour, then the bottom and right edges from
    // one pixel in, so the corners belong to the top-left colour. The rectangle then shrinks by a
    // pixel on each side, and the loop stops early once it is too small.
    for (int i = 0; i < FBevelWidth && r.width() > 1 && r.height() > 1; ++i) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        p.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

TMessagePanels BuildMessagePanels(QWidget* window, const QString& caption) {
    const QColor panelColor = ColorFromBgr(PanelColorBgr);
    TMessagePanels p{};
    p.Panel1 = new TPanel(window);
    p.Panel1->SetBevel(TBevel::Raised, 2);
    // This replaces the 4-pixel margins SetBevel just set. A later SetBevel on this panel would
    // reset them to width + 2.
    p.Panel1->layout()->setContentsMargins(2, 2, 2, 2);
    p.Panel1->layout()->setSpacing(0);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(p.Panel1);

    p.Panel2 = new TPanel(p.Panel1);
    p.Panel2->SetColor(panelColor);
    p.Panel2->SetBevel(TBevel::None);
    p.Panel2->SetCaption(caption);

    p.Panel3 = new TPanel(p.Panel1);
    p.Panel3->SetColor(panelColor);
    p.Panel3->SetBevel(TBevel::None);
    p.Panel3->setFixedHeight(33);
    return p;
}
