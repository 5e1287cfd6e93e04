/*
 * Supplies the look shared by the table dialogs and their file choosing. The font, glyph icons and
 * glyph buttons give the dialogs their controls, and CentreOnOwner places a window over its owner
 * or the screen. AskSaveTableName and AskOpenTableName run Qt's own file dialog with Russian
 * labels for .tbl files and return the chosen path, empty when cancelled.
 */
#include "tables/TableLook.h"

#include "resources/BuiltInImages.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString TableFilter = u"Таблицы (*.tbl)"_s;

void SetRussianLabels(QFileDialog& dialog, const QString& accept) {
    // The label texts apply only to Qt's own dialog, so the native one is turned off.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, u"Папка:"_s);
    dialog.setLabelText(QFileDialog::FileName, u"Имя файла:"_s);
    dialog.setLabelText(QFileDialog::FileType, u"Тип файлов:"_s);
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, u"Отмена"_s);
}

QString Run(QFileDialog& dialog) {
    // Cancelling, or accepting without a file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

QFont TableFormFont() {
    QFont font(u"Sans Serif"_s);
    font.setStyleHint(QFont::SansSerif);
    // A pixel size, so the text keeps its size whatever the font's point scaling.
    font.setPixelSize(11);
    return font;
}

QIcon TableGlyphIcon(const QString& name) {
    QIcon icon;
    // Normal and double-density strips; a missing one is skipped, and with neither the icon is
    // empty.
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage strip = BuiltInGlyph(name, ratio);
        if (strip.isNull()) {
            continue;
        }
        // A strip of two cells: the picture and its disabled form.
        const int cell = strip.width() / 2;
        QPixmap normal = QPixmap::fromImage(strip.copy(0, 0, cell, strip.height()));
        QPixmap disabled = QPixmap::fromImage(strip.copy(cell, 0, cell, strip.height()));
        // The ratio lets Qt choose the double-density pixmap on high-density screens.
        normal.setDevicePixelRatio(ratio);
        disabled.setDevicePixelRatio(ratio);
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(disabled, QIcon::Disabled);
    }
    return icon;
}

QPushButton* MakeGlyphButton(QWidget* parent, const QString& caption, const QString& glyph) {
    auto* button = new QPushButton(caption, parent);
    button->setIcon(TableGlyphIcon(glyph));
    button->setIconSize(QSize(18, 18));
    return button;
}

void CentreOnOwner(QWidget* window, const QWidget* owner) {
    const QSize size = window->frameGeometry().size();
    QRect area;
    // An owner that is hidden, or none, gives the screen's free area; with no screen the window
    // stays where it is.
    if (owner != nullptr && owner->isVisible()) {
        area = owner->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    // Owner frame at (100, 100), 800 wide, and a window 434 wide: x = 100 + (800 − 434) / 2 = 283.
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
}

QString AskSaveTableName(QWidget* parent) {
    QFileDialog dialog(parent, u"Сохранить таблицу"_s);
    SetRussianLabels(dialog, u"Сохранить"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets ".tbl".
    dialog.setDefaultSuffix(u"tbl"_s);
    dialog.setNameFilter(TableFilter);
    return Run(dialog);
}

QString AskOpenTableName(QWidget* parent) {
    QFileDialog dialog(parent, u"Открыть таблицу"_s);
    SetRussianLabels(dialog, u"Открыть"_s);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(u"tbl"_s);
    dialog.setNameFilter(TableFilter);
    return Run(dialog);
}
