/*
 * Gives Qt's own (non-native) file dialogs Russian cell texts and a size that fits their contents.
 * FitEveryFileDialog installs one application-wide event filter. On each Show event of a
 * QFileDialog, the filter calls FitFileDialog. FitFileDialog works on a dialog only once, marked
 * by a property. It installs a delegate whose texts for the size, type and date columns come from
 * FileDialogCellText. It then sizes those columns, the sidebar and the window, within the screen.
 * FileDialogCellText unwraps proxy models down to a QFileSystemModel. It formats sizes through
 * RussianFileSize, with its Russian plural and units.
 */
#include "game/FileDialogLook.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// These follow QFileSystemModel's column order: name, size, type, date modified.
enum { NameColumn, SizeColumn, TypeColumn, DateColumn };

// The file list's cells as the program's locale writes them.
class TRussianFileItems : public QStyledItemDelegate {
public:
    explicit TRussianFileItems(QObject* parent) : QStyledItemDelegate(parent) {
        setObjectName(u"RussianFileItems"_s);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The name column keeps the model's own text.
        if (index.column() != NameColumn)
            option->text = FileDialogCellText(index);
    }
};

// Fits every file dialog as it first shows.
class TFileDialogFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                FitFileDialog(*dialog);
        }
        // Returning false lets the Show event reach the dialog as usual.
        return false;
    }
};

int TextWidth(const QFontMetrics& metrics, const QStringList& samples) {
    int widest = 0;
    for (const QString& text : samples)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

} // namespace

QString FileDialogCellText(const QModelIndex& index) {
    QModelIndex source = index;
    // Each proxy layer is mapped back until the index belongs to a model that is not a proxy.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model()))
        source = proxy->mapToSource(source);
    const auto* model = qobject_cast<const QFileSystemModel*>(source.model());
    // For any other model, and for cells not handled below (the type of other files), the model's
    // own text is used.
    if (model != nullptr) {
        switch (index.column()) {
        case SizeColumn:
            if (!model->isDir(source))
                return RussianFileSize(model->size(source));
            return QString();
        case TypeColumn: {
            if (model->isDir(source))
                return model->fileInfo(source).isRoot() ? u"Диск"_s : u"Папка"_s;
            // The program's own files by their names, which no desktop knows.
            const QString suffix = model->fileInfo(source).suffix().toLower();
            if (suffix == u"adj"_s)
                return u"Отложенная партия"_s;
            if (suffix == u"tbl"_s)
                return u"Турнирная таблица"_s;
            break;
        }
        case DateColumn: {
            const QDateTime when = model->lastModified(source);
            return when.isValid() ? QLocale().toString(when, QLocale::ShortFormat) : QString();
        }
        default:
            break;
        }
    }
    return index.data().toString();
}

QString RussianFileSize(qint64 bytes) {
    const QLocale locale;
    // Russian plural: a count ending in 2 to 4, except 12 to 14, takes "байта". So 3 and 22 give
    // "байта", while 5, 13 and 1000 give "байт". A negative size is shown as 0.
    if (bytes < 1024) {
        const qint64 n = std::max<qint64>(bytes, 0);
        const qint64 last = n % 10;
        const qint64 lastTwo = n % 100;
        const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
        return u"%1 %2"_s.arg(locale.toString(n), few ? u"байта"_s : u"байт"_s);
    }
    static const QString units[] = {u"КБ"_s, u"МБ"_s, u"ГБ"_s, u"ТБ"_s};
    double value = double(bytes) / 1024;
    int unit = 0;
    // Units stop at ТБ. For example, 5000 bytes is 4.88 and gives "4,9 КБ", while 1 500 000 bytes
    // is 1464.8 КБ and then 1.43, giving "1,4 МБ".
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    // One decimal while the number is small, as "4,9 КБ"; whole numbers from 10 on.
    const int decimals = value < 10 ? 1 : 0;
    return u"%1 %2"_s.arg(locale.toString(value, 'f', decimals), units[unit]);
}

void FitFileDialog(QFileDialog& dialog) {
    // A dialog already fitted keeps whatever size the user has since given it.
    if (dialog.property("borvidyFitted").toBool())
        return;
    auto* details = dialog.findChild<QTreeView*>();
    // The property is left unset here, so a native dialog is checked again at each showing.
    if (details == nullptr)
        return; // a native dialog: the desktop lays it out
    dialog.setProperty("borvidyFitted", true);
    // The dialog owns the delegate.
    dialog.setItemDelegate(new TRussianFileItems(&dialog));

    // Each column as wide as its heading and the longest text it usually holds, with room
    // for the cell's margins and the sort arrow.
    const QLocale locale;
    const QFontMetrics metrics(details->font());
    const QFontMetrics heading(details->header()->font());
    const int pad = 3 * metrics.averageCharWidth() + 12;
    const QDateTime longDate(QDate(2028, 12, 28), QTime(20, 58));
    // The samples are indexed by column; the name column has none because it stretches. 1023·1024
    // + 900 bytes is 1023.88 КБ, printed with no decimals as 1024, the widest text the size column
    // usually holds.
    const QStringList samples[] = {
        {},
        {RussianFileSize(1023 * 1024 + 900), RussianFileSize(999)},
        {u"Текстовый документ"_s, u"Изображение JPEG"_s, u"Отложенная партия"_s},
        {locale.toString(longDate, QLocale::ShortFormat)},
    };
    QHeaderView* header = details->header();
    int others = 0;
    for (int c = SizeColumn; c <= DateColumn; ++c) {
        const QString title = header->model() != nullptr
                                  ? header->model()->headerData(c, Qt::Horizontal).toString()
                                  : QString();
        const int width =
            std::max(heading.horizontalAdvance(title), TextWidth(metrics, samples[c])) + pad;
        header->resizeSection(c, width);
        others += width;
    }
    // The name column takes all the width the other three leave.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);

    // The places at the left ("Компьютер", the home folder) as wide as their names.
    int places = 0;
    auto* sidebar = dialog.findChild<QListView*>(u"sidebar"_s);
    if (sidebar != nullptr && sidebar->model() != nullptr) {
        const QFontMetrics sideMetrics(sidebar->font());
        for (int r = 0; r < sidebar->model()->rowCount(); ++r) {
            const QString name = sidebar->model()->index(r, 0).data().toString();
            places = std::max(places, sideMetrics.horizontalAdvance(name));
        }
        // The widest place name, plus the icon and a margin, gives the sidebar's width.
        places += sidebar->iconSize().width() + 3 * sideMetrics.averageCharWidth() + 16;
    }

    // Room for names beside those columns and the places, besides whatever else the dialog
    // holds (a picture preview); the screen permitting.
    const int listWidth = others + 40 * metrics.averageCharWidth() + 4;
    QSize screenRoom(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        screenRoom = screen->availableGeometry().size() * 9 / 10;
    // The dialog only grows, to at least 460 px high, and never beyond 90% of the primary screen's
    // available area.
    dialog.resize(dialog.size().expandedTo(QSize(listWidth + places, 460)).boundedTo(screenRoom));
    auto* splitter = dialog.findChild<QSplitter*>(u"splitter"_s);
    // The pane split below needs exactly two panes: the sidebar and the file list.
    if (splitter == nullptr || splitter->count() != 2)
        return;
    if (dialog.layout() != nullptr)
        dialog.layout()->activate();
    // "around" is the width the dialog uses outside the splitter. For a dialog 900 px wide whose
    // splitter is 860 px, it is 40.
    const int around = dialog.width() - splitter->width();
    const int width =
        std::min(around + places + splitter->handleWidth() + listWidth, screenRoom.width());
    if (width > dialog.width())
        dialog.resize(width, dialog.height());
    if (dialog.layout() != nullptr)
        dialog.layout()->activate();
    // The sidebar gets its measured width and the list gets the rest.
    if (places > 0)
        splitter->setSizes({places, std::max(splitter->width() - places, 0)});
}

void FitEveryFileDialog() {
    // The QPointer becomes null if the filter is destroyed. A later call then installs a new one,
    // while a call made before the application exists does nothing.
    static QPointer<TFileDialogFitter> fitter;
    if (!fitter.isNull() || qApp == nullptr)
        return;
    fitter = new TFileDialogFitter(qApp);
    qApp->installEventFilter(fitter);
}
