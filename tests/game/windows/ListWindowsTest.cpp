// The move record, move-score, evaluation and settings windows.

#include "ModalHelper.h"
#include "Screenshots.h"

#include "game/Eval.h"
#include "game/RecordList.h"
#include "game/ScoreList.h"
#include "game/Setting.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A header line and three numbered moves, with no closing line feed; a save adds one (see
// MenuSavesUtf8TextWithLineFeeds).
const QString SampleRecord = QStringLiteral("Игрок - Компьютер\n"
                                            "1. e2-e4 e7-e5\n"
                                            "2. Кg1-f3 Кb8-c6\n"
                                            "3. Сf1-c4 Сf8-c5");

// An unreadable or missing file reads as empty, so the caller's byte comparison fails rather than
// this helper.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ------------------------------------------------------------------ record and scores

TEST(ListWindows, StandOneAboveTheOtherAtTheLeftEdge) {
    TFormRecordList record;
    TFormScoreList scores;
    EXPECT_EQ(record.windowTitle(), QStringLiteral("Запись ходов"));
    EXPECT_EQ(scores.windowTitle(), QStringLiteral("Оценка ходов"));
    EXPECT_EQ(record.width(), 148);
    // On a 1024 × 768 screen, both windows get height 324. The record stands at y 30, and the
    // scores 384 lower at y 414, both at the left edge.
    const QRect screen(0, 0, 1024, 768);
    record.PlaceOnScreen(screen);
    scores.PlaceOnScreen(screen);
    EXPECT_EQ(record.pos(), QPoint(0, 30));
    EXPECT_EQ(record.height(), 324);
    EXPECT_EQ(scores.pos(), QPoint(0, 414));
    EXPECT_EQ(scores.height(), 324);
    EXPECT_TRUE(record.Lines().isEmpty());
    EXPECT_TRUE(scores.Lines().isEmpty());
}

TEST(ListWindows, MemoFillsTheWindowWithAMargin) {
    TFormRecordList record;
    record.show();
    // The first size is the window's own width of 148; the second is larger in both directions.
    for (const QSize size : {QSize(148, 295), QSize(260, 400)}) {
        record.resize(size);
        // Lets the resize reach the layout before the memo's geometry is read.
        QApplication::processEvents();
        const QRect client = record.centralWidget()->rect();
        // 4 pixels of margin on every side, at both sizes.
        EXPECT_EQ(record.Memo1->geometry(), client.adjusted(4, 4, -4, -4));
    }
    EXPECT_TRUE(record.Memo1->isReadOnly());
    EXPECT_EQ(record.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(ListWindows, MenuSavesUtf8TextWithLineFeeds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("партия.txt"));
    TFormRecordList record;
    record.SetText(SampleRecord);
    record.AppendLine(QStringLiteral("Мат. Белые выиграли."));
    // Counts the calls, so the save asks for a name exactly once.
    int asked = 0;
    record.AskFileName = [&] {
        ++asked;
        return path;
    };
    // Any error message here fails the test, since this save must succeed.
    record.ShowError = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };

    ASSERT_EQ(record.menuBar()->actions().size(), 1);
    EXPECT_EQ(record.menuBar()->actions()[0]->text(), QStringLiteral("&Сохранить"));
    EXPECT_EQ(record.N2->text(), QStringLiteral("Как &файл"));
    // The menu item is triggered directly, as a user's choice from "&Сохранить" would do.
    record.N2->trigger();
    EXPECT_EQ(asked, 1);

    const QByteArray bytes = FileBytes(path);
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.endsWith('\n'));
    EXPECT_TRUE(bytes.startsWith("\xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA")); // "Игрок" in UTF-8
    // A strict decoder reads the file back into exactly the window's lines.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    EXPECT_FALSE(utf8.hasError());
    EXPECT_EQ(text, SampleRecord + QStringLiteral("\nМат. Белые выиграли.\n"));
    QStringList lines = text.split(u'\n');
    // Splitting on '\n' leaves an empty string after the final line feed.
    lines.removeLast(); // what follows the last line feed
    EXPECT_EQ(lines, record.Lines());
}

TEST(ListWindows, SavedLinesCarryNoCarriageReturns) {
    // Text pasted from elsewhere may bring CR LF into the window; the file still has bare
    // line feeds, one per line.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scores.txt"));
    TFormScoreList scores;
    // The CR LF here and the non-ASCII minus sign "−" must come out as a bare line feed and the
    // same sign in UTF-8.
    scores.SetText(QStringLiteral("Кg1-f3 25\r\nd2-d4 −20"));
    ASSERT_TRUE(scores.SaveToFile(path));
    EXPECT_EQ(QString::fromUtf8(FileBytes(path)), QStringLiteral("Кg1-f3 25\nd2-d4 −20\n"));
}

TEST(ListWindows, SavingReplacesAnOlderFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // 5000 bytes, far more than the new text, so any leftover tail would show.
        old.write(QByteArray(5000, 'x'));
    }
    TFormScoreList scores;
    scores.ShowMoveScores(QStringLiteral("e2-e4 25;d2-d4 20;"));
    ASSERT_TRUE(scores.SaveToFile(path));
    // Exactly 18 bytes (two lines of 8 characters, each with its line feed): the old file is cut,
    // not overwritten in part.
    EXPECT_EQ(FileBytes(path), QByteArray("e2-e4 25\nd2-d4 20\n"));
}

TEST(ListWindows, CancelledOrFailedSaveLeavesFilesAlone) {
    QTemporaryDir dir;
    TFormRecordList record;
    record.SetText(SampleRecord);
    QStringList errors;
    record.ShowError = [&](const QString& message) { errors << message; };

    // An empty name stands for a cancelled dialog: no file is written and no error is shown.
    record.AskFileName = [] { return QString(); };
    record.N2->trigger();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(errors.isEmpty());

    // A folder stands where the file should go, and a path through a missing folder.
    QDir(dir.path()).mkdir(QStringLiteral("busy.txt"));
    for (const QString& name : {QStringLiteral("busy.txt"), QStringLiteral("none/x.txt")}) {
        errors.clear();
        record.AskFileName = [&] { return dir.filePath(name); };
        record.N2->trigger();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Не удалось сохранить файл")))
            << name.toStdString();
    }
    // The failed save left the folder in place.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("busy.txt"))).isDir());
}

TEST(ListWindows, ClosingTellsTheMainWindow) {
    TFormRecordList record;
    TFormScoreList scores;
    std::vector<QObject*> closed;
    // Each window reports itself as the sender, in the order the windows closed.
    record.OnFormClose = [&](QObject* sender) { closed.push_back(sender); };
    scores.OnFormClose = [&](QObject* sender) { closed.push_back(sender); };
    record.show();
    scores.show();
    record.close();
    scores.close();
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0], &record);
    EXPECT_EQ(closed[1], &scores);
}

TEST(ScoreListWindow, OneLinePerEntryEndedBySemicolon) {
    struct TCase {
        const char* Name;
        const char* List;
        QStringList Lines;
    };
    // Text after the last semicolon is dropped, and empty entries stay as empty lines. So
    // "unfinished" alone and "" both give nothing, while ";;" gives two empty lines.
    const TCase cases[] = {
        {"two entries",
         "e2-e4 25;d2-d4 20;",
         {QStringLiteral("e2-e4 25"), QStringLiteral("d2-d4 20")}},
        {"tail dropped", "a;b;unfinished", {QStringLiteral("a"), QStringLiteral("b")}},
        {"no semicolon", "unfinished", {}},
        {"empty", "", {}},
        {"empty entries kept", ";;", {QString(), QString()}},
    };
    TFormScoreList scores;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString list = QString::fromUtf8(c.List);
        // The static splitter is checked on its own as well as through the window.
        EXPECT_EQ(TFormScoreList::SplitScoreList(list), c.Lines);
        // A line is shown first, so each case also proves that ShowMoveScores replaces the old
        // lines rather than adding to them.
        scores.ShowMoveScores(QStringLiteral("old;"));
        scores.ShowMoveScores(list);
        EXPECT_EQ(scores.Lines(), c.Lines);
    }
}

TEST(ListWindows, Screenshots) {
    TFormRecordList record;
    record.SetText(SampleRecord + QStringLiteral("\n4. c2-c3 Кg8-f6\n5. d2-d4 e5:d4\n"
                                                 "6. c3:d4 Сc5-b4+\n7. Сc1-d2 Сb4:d2+\n"
                                                 "8. Кb1:d2 d7-d5"));
    record.show();
    SaveScreenshot(&record, QStringLiteral("record_list"));
    TFormScoreList scores;
    // Includes negative scores and castling among the entries.
    scores.ShowMoveScores(QStringLiteral("e4:d5 35;Сc4-b3 12;e4-e5 -8;0-0 -20;Фd1-e2 -41;"));
    scores.show();
    SaveScreenshot(&scores, QStringLiteral("score_list"));
}

// ------------------------------------------------------------------ evaluation window

TEST(EvalWindow, ThreeLabelledFields) {
    TFormEval eval;
    EXPECT_EQ(eval.windowTitle(), QStringLiteral("Оценка позиции"));
    EXPECT_EQ(eval.size(), QSize(612, 71));
    // Equal minimum and maximum: the window cannot be resized.
    EXPECT_EQ(eval.minimumSize(), eval.maximumSize());
    struct TField {
        QLineEdit* Edit;
        QLabel* Label;
        const char* Caption;
        int Width;
    };
    // Two short fields of 121 pixels for the score and the count, and a long one of 489 for the
    // line.
    const TField fields[] = {{eval.LabeledEdit1, eval.Label1, "Оценка: ", 121},
                             {eval.LabeledEdit2, eval.Label2, "Число позиций: ", 121},
                             {eval.LabeledEdit3, eval.Label3, "Главный вариант: ", 489}};
    for (const TField& f : fields) {
        SCOPED_TRACE(f.Caption);
        EXPECT_EQ(f.Label->text(), QString::fromUtf8(f.Caption));
        EXPECT_TRUE(f.Edit->isReadOnly());
        EXPECT_EQ(f.Edit->width(), f.Width);
        EXPECT_TRUE(eval.rect().contains(f.Edit->geometry()));
        EXPECT_TRUE(eval.rect().contains(f.Label->geometry()));
        // The label at the left of its field, wide enough for its text.
        EXPECT_LE(f.Label->geometry().right(), f.Edit->geometry().left());
        EXPECT_GE(f.Label->width(), f.Label->sizeHint().width());
        EXPECT_EQ(f.Label->geometry().center().y(), f.Edit->geometry().center().y());
    }
    // Score and count share the top row. The main line sits below both, and the count's label
    // begins right of the score field.
    EXPECT_EQ(eval.LabeledEdit1->y(), eval.LabeledEdit2->y());
    EXPECT_GT(eval.LabeledEdit3->y(), eval.LabeledEdit1->geometry().bottom());
    EXPECT_LT(eval.LabeledEdit1->geometry().right(), eval.Label2->geometry().left());
}

TEST(EvalWindow, ShowsASearchAndClearsScoreAndLine) {
    TFormEval eval;
    // The score, the number of positions and the main line, each shown in its own field.
    eval.ShowSearch(-35, 1234567, QStringLiteral("Кg1-f3 Кb8-c6 d2-d4 e5:d4"));
    EXPECT_EQ(eval.LabeledEdit1->text(), QStringLiteral("-35"));
    EXPECT_EQ(eval.LabeledEdit2->text(), QStringLiteral("1234567"));
    EXPECT_EQ(eval.LabeledEdit3->text(), QStringLiteral("Кg1-f3 Кb8-c6 d2-d4 e5:d4"));
    eval.show();
    SaveScreenshot(&eval, QStringLiteral("eval"));

    // Only the score and the line are cleared; the count keeps 1234567.
    eval.ClearScoreAndLine();
    EXPECT_TRUE(eval.LabeledEdit1->text().isEmpty());
    EXPECT_TRUE(eval.LabeledEdit3->text().isEmpty());
    EXPECT_EQ(eval.LabeledEdit2->text(), QStringLiteral("1234567"));

    // A book move searches nothing: its count stays empty.
    eval.ShowSearch(0, 0, QString());
    EXPECT_EQ(eval.LabeledEdit1->text(), QStringLiteral("0"));
    // A score of 0 still shows "0"; only a zero count is left empty.
    EXPECT_TRUE(eval.LabeledEdit2->text().isEmpty());

    QObject* closed = nullptr;
    // Close reports the window itself as sender.
    eval.OnFormClose = [&](QObject* sender) { closed = sender; };
    eval.close();
    EXPECT_EQ(closed, &eval);
}

// ------------------------------------------------------------------ settings dialog

class SettingsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // A main window at a known place, so that the dialog's centring can be worked out.
        FMain.setGeometry(100, 50, 615, 357);
        FMain.show();
    }
    QWidget FMain;
    // Declared after FMain, so FMain is already built when the dialog takes it as parent.
    TFormSetting FDialog{&FMain};
};

TEST_F(SettingsDialog, LooksAsDescribed) {
    EXPECT_EQ(FDialog.windowTitle(), QStringLiteral("Параметры"));
    EXPECT_EQ(FDialog.size(), QSize(210, 112));
    EXPECT_EQ(FDialog.Label1->text(), QStringLiteral("Минут на партию:"));
    // Minutes range from 5 to 599 and start at 90.
    EXPECT_EQ(FDialog.SpinEdit1->minimum(), 5);
    EXPECT_EQ(FDialog.SpinEdit1->maximum(), 599);
    EXPECT_EQ(FDialog.SpinEdit1->value(), 90);
    EXPECT_EQ(FDialog.CheckNoTruncate->text(), QStringLiteral("Полный анализ первого хода"));
    EXPECT_EQ(FDialog.Button1->text(), QStringLiteral("Ok"));
    EXPECT_EQ(FDialog.Button2->text(), QStringLiteral("Отмена"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{FDialog.Label1, FDialog.SpinEdit1, FDialog.CheckNoTruncate,
                                         FDialog.Button1, FDialog.Button2}) {
        EXPECT_TRUE(FDialog.rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    EXPECT_GE(FDialog.CheckNoTruncate->width(), FDialog.CheckNoTruncate->sizeHint().width());
    EXPECT_GE(FDialog.Label1->width(), FDialog.Label1->sizeHint().width());
}

TEST_F(SettingsDialog, OkAndCancelGiveTheirResults) {
    WhenModal([&](QWidget* modal) {
        const QRect main = FMain.frameGeometry();
        const QSize size = modal->frameGeometry().size();
        // Centred on the main window's frame. If both frames were exactly 615 × 357 at (100, 50)
        // and 210 × 112, integer division would give (100 + 202, 50 + 122) = (302, 172).
        EXPECT_EQ(modal->pos(), QPoint(main.left() + (main.width() - size.width()) / 2,
                                       main.top() + (main.height() - size.height()) / 2));
        SaveScreenshot(modal, QStringLiteral("settings"));
        QTest::mouseClick(FDialog.Button1, Qt::LeftButton);
    });
    // Ok ends exec() with 1 and Cancel with 2.
    EXPECT_EQ(FDialog.exec(), 1);
    WhenModal([&](QWidget*) { QTest::mouseClick(FDialog.Button2, Qt::LeftButton); });
    EXPECT_EQ(FDialog.exec(), 2);
}

// Whatever is typed, "Ok" reads a number of minutes within 5..599.
TEST_F(SettingsDialog, TypedMinutesAreBroughtIntoRange) {
    struct TCase {
        const char* Typed;
        bool Enter; // confirmed with Enter, else with a click on "Ok"
        int Minutes;
    };
    // Values out of range are clamped: 700 and 9999999 to 599, 3 and 0 to 5. An empty field also
    // gives 5. Enter and the Ok click both confirm.
    const TCase cases[] = {{"45", false, 45},      {"700", false, 599}, {"3", true, 5},
                           {"", false, 5},         {"0", true, 5},      {"599", true, 599},
                           {"9999999", false, 599}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Each case starts from 90, not from the previous case's result.
        FDialog.SpinEdit1->setValue(90);
        WhenModal([&](QWidget* modal) {
            QLineEdit* edit = FDialog.SpinEdit1->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            // Selecting all and deleting empties the field before typing.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromUtf8(c.Typed));
            if (c.Enter) {
                QTest::keyClick(edit, Qt::Key_Return);
            } else {
                QTest::mouseClick(FDialog.Button1, Qt::LeftButton);
            }
            // A dialog still open would block exec() and hang the test, so it is closed here after
            // reporting.
            if (modal->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                modal->close();
            }
        });
        EXPECT_EQ(FDialog.exec(), 1);
        // The dialog's reading and the spin box's own value must both hold the clamped number.
        EXPECT_EQ(FDialog.MinutesPerGame(), c.Minutes);
        EXPECT_EQ(FDialog.SpinEdit1->value(), c.Minutes);
    }
}

TEST(SpinEdit, LettersCannotBeTyped) {
    TSpinEdit spin;
    spin.setRange(5, 599);
    spin.setValue(90);
    QLineEdit* edit = spin.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    // The letters are refused as typed; only the digits reach the field.
    QTest::keyClicks(edit, QStringLiteral("a1b2"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    // ValueOf falls back to the minimum, 5, for text that is not a number and for -4, which is
    // below the range. Surrounding spaces are ignored, so " 120 " gives 120.
    EXPECT_EQ(spin.ValueOf(QStringLiteral("abc")), 5);
    EXPECT_EQ(spin.ValueOf(QStringLiteral(" 120 ")), 120);
    EXPECT_EQ(spin.ValueOf(QStringLiteral("-4")), 5);
}

} // namespace
