// The program reads Russian whatever the system's locale: its numbers and dates, Qt's own
// texts, and the file dialogs, whose sizes, types and dates fit their columns.

#include "Screenshots.h"

#include "game/FileDialogLook.h"
#include "game/ProgramSetup.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(RussianLanguage, NumbersDatesAndQtsOwnTextsAreRussian) {
    // The system here may well be "C" or English; the program does not depend on it.
    EXPECT_TRUE(SetUpApplication()) << "Qt's Russian translation (qtbase_ru) is missing";
    const QLocale locale;
    EXPECT_EQ(locale.language(), QLocale::Russian);
    EXPECT_EQ(locale.toString(2.5, 'f', 1), u"2,5"_s);
    EXPECT_EQ(locale.toString(QDate(2026, 12, 1), u"d MMMM yyyy"_s), u"1 декабря 2026"_s);
    EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
              u"Отмена"_s);
}

TEST(RussianLanguage, FileSizesInRussian) {
    SetUpApplication();
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 байт"},    {1, "1 байт"},     {3, "3 байта"},      {11, "11 байт"},
        {22, "22 байта"}, {112, "112 байт"}, {124, "124 байта"},  {1023, "1\u00a0023 байта"},
        {5000, "4,9 КБ"}, {74100, "72 КБ"},  {1572864, "1,5 МБ"}, {3435973837, "3,2 ГБ"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(RussianFileSize(bytes), QString::fromUtf8(text)) << bytes;
}

// The ".adj" open dialog over a folder with a short file, a longer one and a subfolder.
class FileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpApplication();
        ASSERT_TRUE(FDir.isValid());
        Write(u"партия.adj"_s, 124);
        Write(u"длинная партия Иванов против Петрова.adj"_s, 5000);
        ASSERT_TRUE(QDir(FDir.path()).mkpath(u"Архив"_s));
    }
    void Write(const QString& name, int size) {
        QFile file(FDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }

    QTemporaryDir FDir;
};

TEST_F(FileDialog, SizesTypesAndDatesAreRussianAndFitTheirColumns) {
    QFileDialog dialog(nullptr, QString(), FDir.path(), u"Файлы adj (*.adj)"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.show(); // fitted as it shows, as every file dialog of the program is
    auto* view = dialog.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(FDir.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) == 3; }, 5000));
    QTest::qWait(50);
    SaveScreenshot(&dialog, u"file-dialog-adj"_s);

    EXPECT_EQ(view->itemDelegate()->objectName(), u"RussianFileItems"_s);
    const QFontMetrics metrics(view->font());
    const QLocale locale;
    std::map<QString, QStringList> rows;
    for (int r = 0; r < model->rowCount(folder); ++r) {
        const QModelIndex name = model->index(r, 0, folder);
        QStringList cells;
        for (int c = 1; c <= 3; ++c) {
            const QModelIndex cell = model->index(r, c, folder);
            const QString text = FileDialogCellText(cell);
            cells << text;
            // Every text is shown whole: its column is wider than the text.
            EXPECT_GT(view->header()->sectionSize(c), metrics.horizontalAdvance(text))
                << text.toStdString();
        }
        const QString date = locale.toString(model->lastModified(name), QLocale::ShortFormat);
        EXPECT_EQ(cells[2], date);
        EXPECT_TRUE(date.contains(u"."_s)) << date.toStdString(); // 12.12.2026, not 12/12/26
        rows[name.data().toString()] = cells.mid(0, 2);
    }
    EXPECT_EQ(rows[u"партия.adj"_s].value(0), u"124 байта"_s);
    EXPECT_EQ(rows[u"длинная партия Иванов против Петрова.adj"_s].value(0), u"4,9 КБ"_s);
    EXPECT_EQ(rows[u"Архив"_s].value(1), u"Папка"_s);
    EXPECT_EQ(rows[u"партия.adj"_s].value(1), u"Отложенная партия"_s);
    // The places at the left show their names whole.
    auto* places = dialog.findChild<QAbstractItemView*>(u"sidebar"_s);
    ASSERT_NE(places, nullptr);
    for (int r = 0; r < places->model()->rowCount(); ++r) {
        const QString name = places->model()->index(r, 0).data().toString();
        EXPECT_GT(places->width(),
                  QFontMetrics(places->font()).horizontalAdvance(name) + places->iconSize().width())
            << name.toStdString();
    }
}

} // namespace
