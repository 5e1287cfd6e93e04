// The computer player of the program kind: the editor's third choice, the dialog
// "Внешняя программа" checking our own borvidy-engine and small /bin/sh programs that fail,
// its options table, its limits, and what the selection window stores from it. Every test
// ends with no program's process left.

#include "players/ProgramForm.h"

#include "SelectFixture.h"
#include "uci/UciEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QSpinBox>
#include <QTableWidget>

#include <cerrno>
#include <csignal>

namespace {

// The engine's path comes as UTF-8 bytes from the BORVIDY_ENGINE_PATH macro.
const QString OwnEngine = QString::fromUtf8(BORVIDY_ENGINE_PATH);

bool ProcessGone(qint64 pid) {
    // Signal 0 sends nothing and only tests whether the process exists, and ESRCH means it does
    // not; ids of 0 or below are refused because kill() treats them as process groups.
    return pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

// Waits until the process has gone; a zombie still counts while its parent has not reaped
// it, which QProcess does at once.
bool GoneSoon(qint64 pid) {
    // Polls for up to 10000 ms.
    return QTest::qWaitFor([pid] { return ProcessGone(pid); }, 10000);
}

// A /bin/sh program that writes its process id to <path>.pid and then does what body says.
QString ShellProgram(const QTemporaryDir& dir, const QString& name, const QString& body) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // This is EXPECT rather than ASSERT because an ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The script appends its id with >>, so each run adds one line and Pids() counts the runs; the
    // path is single-quoted so that a path with spaces still works.
    file.write(u"#!/bin/sh\necho $$ >> '%1.pid'\n%2\n"_s.arg(path, body).toUtf8());
    file.close();
    // The owner's execute bit lets the script run by itself through its #! line.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A missing .pid file gives an empty list, meaning the program never started; blank lines, such as
// the one after the last newline, are skipped.
QList<qint64> Pids(const QString& program) {
    QFile f(program + u".pid"_s);
    QList<qint64> pids;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (!line.trimmed().isEmpty()) {
                pids.append(line.trimmed().toLongLong());
            }
        }
    }
    return pids;
}

// vars is left empty for every type except Combo.
TUciOption Option(const QString& name, TUciOptionType type, const QString& byDefault,
                  QStringList vars = {}) {
    TUciOption o;
    o.Name = name;
    o.Type = type;
    o.Default = byDefault;
    o.Vars = std::move(vars);
    return o;
}

// Each row is one option, a value and whether that value counts as the default: spins compare as
// numbers ("01" equals "1"), checks ignore case ("False" equals "false"), combos compare exactly,
// and an empty string matches an empty default.
TEST(ProgramOptionsTest, DefaultsAreComparedByTheOptionsType) {
    const struct {
        TUciOption Option;
        QString Value;
        bool Default;
    } cases[] = {
        {Option(u"Threads"_s, TUciOptionType::Spin, u"1"_s), u"1"_s, true},
        {Option(u"Threads"_s, TUciOptionType::Spin, u"1"_s), u"01"_s, true},
        {Option(u"Threads"_s, TUciOptionType::Spin, u"1"_s), u"2"_s, false},
        {Option(u"Ponder"_s, TUciOptionType::Check, u"false"_s), u"false"_s, true},
        {Option(u"Ponder"_s, TUciOptionType::Check, u"False"_s), u"false"_s, true},
        {Option(u"Ponder"_s, TUciOptionType::Check, u"false"_s), u"true"_s, false},
        {Option(u"Style"_s, TUciOptionType::Combo, u"Normal"_s, {u"Solid"_s, u"Normal"_s}),
         u"Normal"_s, true},
        {Option(u"Style"_s, TUciOptionType::Combo, u"Normal"_s, {u"Solid"_s, u"Normal"_s}),
         u"Solid"_s, false},
        {Option(u"Book"_s, TUciOptionType::String, {}), {}, true},
        {Option(u"Book"_s, TUciOptionType::String, {}), u"book.bin"_s, false},
    };
    for (const auto& c : cases) {
        // The option's name and value are streamed so that a failure shows which row failed.
        EXPECT_EQ(IsDefaultOptionValue(c.Option, c.Value), c.Default)
            << c.Option.Name.toStdString() << " = " << c.Value.toStdString();
    }
}

TEST(ProgramOptionsTest, KeptValuesMergeWithWhatTheProgramReports) {
    const QList<TUciOption> reported = {
        Option(u"Threads"_s, TUciOptionType::Spin, u"1"_s),
        Option(u"Clear Hash"_s, TUciOptionType::Button, {}),
        Option(u"Skill Level"_s, TUciOptionType::Spin, u"20"_s),
        Option(u"UCI_LimitStrength"_s, TUciOptionType::Check, u"false"_s),
    };
    const std::vector<std::pair<QString, QString>> kept = {
        {u"skill level"_s, u"5"_s}, {u"Contempt"_s, u"24"_s}, {u"Threads"_s, u"1"_s}};
    // Rows come in the program's order, the Button option is dropped and kept names are matched
    // without regard to case; a kept option the program did not report goes at the end.
    const std::vector<TProgramOptionRow> rows = MergeProgramOptions(kept, reported);
    ASSERT_EQ(rows.size(), 4u) << "no button, the unreported one at the end";
    EXPECT_EQ(rows[0].Name, u"Threads"_s);
    EXPECT_EQ(rows[1].Name, u"Skill Level"_s) << "the program's spelling";
    EXPECT_EQ(rows[1].Value, u"5"_s) << "the kept value, found without regard to case";
    EXPECT_EQ(rows[2].Value, u"false"_s) << "the default where nothing is kept";
    EXPECT_EQ(rows[3].Name, u"Contempt"_s);
    EXPECT_FALSE(rows[3].Reported.has_value());

    // What is kept again: what differs from the default, and what the program did not
    // report; a value equal to the default is dropped.
    const auto changed = ChangedProgramOptions(rows);
    // Threads is dropped because its kept value 1 is its default, and UCI_LimitStrength is dropped
    // because nothing was kept for it; Skill Level 5 differs and Contempt is unreported, so both
    // stay.
    const std::vector<std::pair<QString, QString>> expected = {{u"Skill Level"_s, u"5"_s},
                                                               {u"Contempt"_s, u"24"_s}};
    EXPECT_EQ(changed, expected);
}

// Members are destroyed in reverse order, so the form, and any process it still holds, goes before
// the temporary directory and its scripts are removed.
class ProgramFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // Empty settings come in before show(), so each test opens the dialog with no command and
        // no options.
        Form.FillProgram({});
        Form.show();
    }

    void TearDown() override {
        // Tests that already closed the dialog with Ok or Cancel are not rejected a second time.
        if (Form.isVisible()) {
            Form.reject();
        }
        // Every process that Check() noted must be gone within 10 seconds.
        for (qint64 pid : SeenPids) {
            EXPECT_TRUE(GoneSoon(pid)) << "process " << pid << " left behind";
        }
    }

    // "Проверить" with command as the command line; waits for the answer and notes the
    // process it started.
    void Check(const QString& command) {
        Form.EditCommand->setText(command);
        QTest::mouseClick(Form.BtnCheck, Qt::LeftButton);
        // The id is read right after the click, while the check runs; when no process started, the
        // id is not positive and nothing is noted.
        if (Form.CheckProcessId() > 0) {
            SeenPids.append(Form.CheckProcessId());
        }
        // Gives the check up to 30 seconds, then expects the button to be usable again.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Form.Checking(); }, 30000));
        EXPECT_TRUE(Form.BtnCheck->isEnabled());
    }

    // Matches column 0 exactly, including case, and returns -1 when no row has that name.
    int RowOf(const QString& name) const {
        for (int r = 0; r < Form.TableOptions->rowCount(); ++r) {
            if (Form.TableOptions->item(r, 0)->text() == name) {
                return r;
            }
        }
        return -1;
    }

    QWidget* ValueEditor(const QString& name) const {
        const int row = RowOf(name);
        // Column 2 holds the value's editor widget, not an item.
        return row < 0 ? nullptr : Form.TableOptions->cellWidget(row, 2);
    }

    bool Bold(const QString& name) const {
        const int row = RowOf(name);
        // A bold name marks a value that will be kept, because it differs from the default or the
        // program has not confirmed it yet.
        return row >= 0 && Form.TableOptions->item(row, 0)->font().bold();
    }

    QTemporaryDir Dir;
    TFormProgram Form;
    QList<qint64> SeenPids;
};

TEST_F(ProgramFormTest, CheckingOurOwnEngineShowsItsNameAuthorAndOptions) {
    Check(OwnEngine);
    EXPECT_EQ(Form.LabelProgram->text(), u"Borvidy — Mornaval Company"_s);
    ASSERT_GT(RowOf(u"MaxPositions"_s), -1);
    // Column 1 gives the option's type in words; for a spin it reads "число".
    EXPECT_EQ(Form.TableOptions->item(RowOf(u"MaxPositions"_s), 1)->text(), u"число"_s);
    auto* spin = qobject_cast<QSpinBox*>(ValueEditor(u"MaxPositions"_s));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), 1000000);
    // The spin's range runs from 1000000 up to 2147483647, the largest 32-bit int.
    EXPECT_EQ(spin->maximum(), 2147483647);
    QWidget* truncation = ValueEditor(u"FirstMoveTruncation"_s);
    ASSERT_NE(truncation, nullptr);
    // The check box sits inside a container widget in the cell, so it is searched for as a child.
    QCheckBox* box = truncation->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked()) << "the default is shown";
    // Column 3 shows the default, "да" for a check that defaults to true.
    EXPECT_EQ(Form.TableOptions->item(RowOf(u"FirstMoveTruncation"_s), 3)->text(), u"да"_s);
    ASSERT_NE(qobject_cast<QLineEdit*>(ValueEditor(u"OwnBook"_s)), nullptr);
    EXPECT_FALSE(Bold(u"OwnBook"_s)) << "nothing changed yet";

    // The program has answered and is gone; the check took it down by itself.
    ASSERT_FALSE(SeenPids.isEmpty());
    // No cancel was needed: the check ends the program itself once it has answered.
    EXPECT_TRUE(GoneSoon(SeenPids.constFirst()));

    // One option changed: only it is kept.
    box->setChecked(false);
    // Unchecking moves the value off its default, so the name turns bold.
    EXPECT_TRUE(Bold(u"FirstMoveTruncation"_s));
    Form.RadioDepth->setChecked(true);
    Form.SpinDepth->setValue(12);
    QTest::mouseClick(Form.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_EQ(Form.Settings.Program, OwnEngine);
    // A bare path with no arguments leaves Arguments empty.
    EXPECT_TRUE(Form.Settings.Arguments.isEmpty());
    const std::vector<std::pair<QString, QString>> expected = {
        {u"FirstMoveTruncation"_s, u"false"_s}};
    EXPECT_EQ(Form.Settings.Options, expected);
    EXPECT_EQ(Form.Settings.Limit, TProgramLimit::Depth);
    EXPECT_EQ(Form.Settings.LimitValue, 12u);
}

TEST_F(ProgramFormTest, KeptOptionsShowBeforeTheCheckAndMergeAfterIt) {
    TProgramSettings s;
    s.Program = OwnEngine;
    // The kept name "maxpositions" is in lower case, and Hash is not one of the engine's options,
    // so after the check it survives only as an unreported row.
    s.Options = {{u"maxpositions"_s, u"2000000"_s}, {u"Hash"_s, u"64"_s}};
    s.Limit = TProgramLimit::MoveTime;
    s.LimitValue = 2500;
    Form.FillProgram(s);
    EXPECT_EQ(Form.EditCommand->text(), OwnEngine);
    EXPECT_EQ(Form.LabelProgram->text(), u"Программа не проверена."_s);
    // Before any check, the table lists only the two kept options, and both are bold.
    ASSERT_EQ(Form.TableOptions->rowCount(), 2);
    EXPECT_TRUE(Bold(u"maxpositions"_s));
    EXPECT_TRUE(Form.RadioTime->isChecked());
    EXPECT_TRUE(Form.SpinTime->isEnabled());
    EXPECT_FALSE(Form.SpinDepth->isEnabled());
    EXPECT_EQ(Form.SpinTime->value(), 2500);

    Check(Form.EditCommand->text());
    auto* spin = qobject_cast<QSpinBox*>(ValueEditor(u"MaxPositions"_s));
    ASSERT_NE(spin, nullptr) << "now a number, under the program's own spelling";
    // After the check, the kept value 2000000 shows in a spin under the spelling MaxPositions.
    EXPECT_EQ(spin->value(), 2000000);
    EXPECT_EQ(RowOf(u"Hash"_s), Form.TableOptions->rowCount() - 1) << "kept, at the end";

    // "Сбросить": a reported option goes back to its default, an unreported one goes.
    Form.TableOptions->setCurrentCell(RowOf(u"MaxPositions"_s), 0);
    QTest::mouseClick(Form.BtnDefault, Qt::LeftButton);
    Form.TableOptions->setCurrentCell(RowOf(u"Hash"_s), 0);
    QTest::mouseClick(Form.BtnDefault, Qt::LeftButton);
    // Resetting an unreported option removes its row entirely.
    EXPECT_EQ(RowOf(u"Hash"_s), -1);
    TProgramSettings read;
    QString error;
    ASSERT_TRUE(Form.ReadProgram(read, error)) << error.toStdString();
    // MaxPositions is back at its default and Hash is gone, so no option is left to keep, while
    // the time limit of 2500 ms stays.
    EXPECT_TRUE(read.Options.empty());
    EXPECT_EQ(read.Limit, TProgramLimit::MoveTime);
    EXPECT_EQ(read.LimitValue, 2500u);
}

TEST_F(ProgramFormTest, AFailingProgramShowsWhyAndLeavesNoProcess) {
    const QString quitter = ShellProgram(Dir, u"quitter"_s, u"exit 3"_s);
    const QString mute = ShellProgram(Dir, u"mute"_s, u"echo 'id name Mute'"_s);
    const QString missing = Dir.filePath(u"no such engine"_s);
    TProgramSettings missingProgram;
    missingProgram.Program = missing;
    const struct {
        QString Command;
        QString Message;
    } cases[] = {
        {ProgramCommandLine(missingProgram),
         TUciEngine::FaultText(TUciFault::CannotStart, u"no such engine"_s, u"файл не найден"_s)},
        {quitter, TUciEngine::FaultText(TUciFault::Crashed, u"quitter"_s, u"код выхода 3"_s)},
        {mute, TUciEngine::FaultText(TUciFault::Crashed, u"Mute"_s, u"код выхода 0"_s)},
        {u"  "_s, u"Не указана программа."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command.toStdString());
        Check(c.Command);
        EXPECT_EQ(Form.LabelProgram->text(), c.Message);
        // Every failure leaves the options table empty.
        EXPECT_EQ(Form.TableOptions->rowCount(), 0);
    }
    for (const QString& program : {quitter, mute}) {
        // Each script ran exactly once and its process has gone; the missing program started
        // nothing, so it writes no file.
        ASSERT_EQ(Pids(program).size(), 1);
        EXPECT_TRUE(GoneSoon(Pids(program).constFirst()));
    }
}

TEST_F(ProgramFormTest, ASecondCheckOrClosingLeavesNoProcessBehind) {
    // A program that never finishes the handshake: the check is still under way.
    const QString silent = ShellProgram(Dir, u"silent"_s, u"while read -r line; do :; done"_s);
    Form.EditCommand->setText(silent);
    QTest::mouseClick(Form.BtnCheck, Qt::LeftButton);
    // One line in the .pid file shows that the script started, within qWaitFor's default of five
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pids(silent).size() == 1; }));
    EXPECT_TRUE(Form.Checking());
    EXPECT_FALSE(Form.BtnCheck->isEnabled());
    // The handler is called directly because the button is disabled and a mouse click would not
    // reach it.
    Form.BtnCheckClick(); // a second click while it runs starts nothing
    // The 200 ms pause leaves time for a second start, had there been one, to show in the .pid
    // file.
    QTest::qWait(200);
    EXPECT_EQ(Pids(silent).size(), 1);

    QTest::mouseClick(Form.ButtonCancel, Qt::LeftButton);
    EXPECT_FALSE(Form.Checking());
    // Cancel ends the check and clears the process id to 0.
    EXPECT_EQ(Form.CheckProcessId(), 0);
    EXPECT_TRUE(GoneSoon(Pids(silent).constFirst()));
    EXPECT_TRUE(Form.BtnCheck->isEnabled());
}

TEST_F(ProgramFormTest, OkRefusesWhatCannotBeKeptAndLosesNothing) {
    const struct {
        QString Command;
        QString MessageStart;
    } cases[] = {
        {u""_s, u"Не указана программа"_s},
        {u"/opt/engine "_s + QString(7000, u'x'), u"Настройки программы не помещаются"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.MessageStart.toStdString());
        // Each case starts from empty settings and a shown dialog.
        Form.FillProgram({});
        Form.show();
        Form.EditCommand->setText(c.Command);
        // The message box answer is set up before the click that raises the box.
        auto seen = AnswerNextMessage(QMessageBox::Ok);
        QTest::mouseClick(Form.ButtonOk, Qt::LeftButton);
        EXPECT_TRUE(seen->Shown);
        EXPECT_TRUE(seen->Text.startsWith(c.MessageStart)) << seen->Text.toStdString();
        EXPECT_EQ(seen->Icon, QMessageBox::Critical);
        EXPECT_TRUE(Form.isVisible()) << "the dialog stays open";
        EXPECT_EQ(Form.EditCommand->text(), c.Command) << "nothing typed is lost";
    }
}

TEST_F(ProgramFormTest, BrowseReplacesTheProgramAndKeepsTheArguments) {
    Form.EditCommand->setText(u"/usr/games/old -t 2"_s);
    // The file chooser is replaced by a lambda; the chosen path contains a space, so it comes back
    // quoted, and the arguments "-t 2" stay.
    Form.GetProgramFileName = [](QWidget*) { return u"/opt/my engines/new"_s; };
    QTest::mouseClick(Form.BtnBrowse, Qt::LeftButton);
    EXPECT_EQ(Form.EditCommand->text(), u"\"/opt/my engines/new\" -t 2"_s);
    // An empty name means the chooser was cancelled, and the command stays as it was.
    Form.GetProgramFileName = [](QWidget*) { return QString(); };
    QTest::mouseClick(Form.BtnBrowse, Qt::LeftButton);
    EXPECT_EQ(Form.EditCommand->text(), u"\"/opt/my engines/new\" -t 2"_s) << "cancelled";
}

TEST_F(ProgramFormTest, Screenshot) {
    // The extra argument "--uci" goes with the check, and the engine still answers.
    Check(OwnEngine + u" --uci"_s);
    const int row = RowOf(u"FirstMoveTruncation"_s);
    ASSERT_GE(row, 0);
    Form.TableOptions->cellWidget(row, 2)->findChild<QCheckBox*>()->setChecked(false);
    Form.RadioTime->setChecked(true);
    // Pending events are processed so the screenshot shows the last changes.
    QApplication::processEvents();
    SaveScreenshot(&Form, u"program_dialog_checked"_s);
}

// The editor's third choice and what the selection window keeps of it.
TEST_F(SelectTest, AProgramPlayerIsAddedReopenedAndTurnedBackIntoTheEngine) {
    Select.show();
    const QString picture = Dir.filePath(u"photo.jpg"_s);
    // The portrait is saved as a JPEG, and the editor's picture chooser returns this file.
    ASSERT_TRUE(MakePortrait(Blue, u"П"_s).save(picture));
    Editor.GetPictureFileName = [picture](QWidget*) { return picture; };
    TFormProgram& form = *Editor.FormProgram;

    // The answer is registered before NAdd triggers the editor, and it runs while the editor is
    // open.
    AnswerEditor([&] {
        QTest::mouseClick(Editor.Button1, Qt::LeftButton);
        TypeText(Editor.Edit1, u"Борвиды-движок"_s);
        // The third kind turns the program button on and the tuning button and password field off.
        QTest::mouseClick(Editor.RadioButton3, Qt::LeftButton);
        EXPECT_TRUE(Editor.BtnProgram->isEnabled());
        EXPECT_FALSE(Editor.BtnTuning->isEnabled());
        EXPECT_FALSE(Editor.Edit2->isEnabled());
        // A drag on the picture sets the frame, and the timer has to stop before Ok is clicked.
        QTest::mousePress(Editor.Image1, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(Editor.Image1, QPoint(80, 80));
        QTest::mouseRelease(Editor.Image1, Qt::LeftButton, {}, QPoint(80, 80));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Editor.Timer1->isActive(); }));

        // No program yet: "Ok" says so and keeps everything.
        auto refused = AnswerNextMessage(QMessageBox::Ok);
        QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
        EXPECT_TRUE(refused->Shown);
        EXPECT_TRUE(refused->Text.startsWith(u"Не указана программа"_s));
        EXPECT_TRUE(Editor.isVisible());
        EXPECT_EQ(Editor.Edit1->text(), u"Борвиды-движок"_s);

        // The program dialog's answer is registered before BtnProgram opens it.
        AnswerModal(&form, [&](QWidget*) {
            form.EditCommand->setText(OwnEngine);
            QTest::mouseClick(form.BtnCheck, Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Checking(); }, 30000));
            // The row is found inline because RowOf belongs to the other fixture.
            const int row = [&] {
                for (int r = 0; r < form.TableOptions->rowCount(); ++r) {
                    if (form.TableOptions->item(r, 0)->text() == u"FirstMoveTruncation"_s) {
                        return r;
                    }
                }
                return -1;
            }();
            // If the option were missing, nothing would change and the stored options would not
            // match below.
            if (row >= 0) {
                form.TableOptions->cellWidget(row, 2)->findChild<QCheckBox*>()->setChecked(false);
            }
            QTest::mouseClick(form.ButtonOk, Qt::LeftButton);
        });
        QTest::mouseClick(Editor.BtnProgram, Qt::LeftButton);
        // The button's tooltip names the chosen command.
        EXPECT_TRUE(Editor.BtnProgram->toolTip().contains(OwnEngine));
        QApplication::processEvents();
        SaveScreenshot(&Editor, u"new_player_program"_s);
        QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
    });
    Select.NAdd->trigger();

    std::vector<PlayerRecord> stored = StoredPlayers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].IsComputer()) << "SearchDepth stays above 0";
    auto program = ProgramSettings(stored[0]);
    ASSERT_TRUE(program.has_value());
    EXPECT_EQ(program->Program, OwnEngine);
    const std::vector<std::pair<QString, QString>> expected = {
        {u"FirstMoveTruncation"_s, u"false"_s}};
    EXPECT_EQ(program->Options, expected) << "exactly the option changed";
    // No limit was picked, so GameClock is kept.
    EXPECT_EQ(program->Limit, TProgramLimit::GameClock);

    // Reopened: the program kind with its option shown; then back to the built-in engine.
    QTest::mousePress(TileNamed(u"Борвиды-движок"_s)->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    // Pressing the tile selected the player, so NEdit opens the editor on that player.
    AnswerEditor([&] {
        EXPECT_TRUE(Editor.RadioButton3->isChecked());
        EXPECT_TRUE(Editor.RadioButton3->isEnabled());
        EXPECT_TRUE(Editor.RadioButton2->isEnabled()) << "the computer's kinds may change";
        // The human kind stays off for a computer player.
        EXPECT_FALSE(Editor.RadioButton1->isEnabled());
        EXPECT_TRUE(Editor.BtnProgram->isEnabled());
        AnswerModal(&form, [&](QWidget*) {
            EXPECT_EQ(form.EditCommand->text(), OwnEngine);
            EXPECT_EQ(form.TableOptions->rowCount(), 1);
            EXPECT_EQ(form.TableOptions->item(0, 0)->text(), u"FirstMoveTruncation"_s);
            // Reopened without a check, the kept value shows as plain text, "false", in a line
            // edit.
            EXPECT_EQ(qobject_cast<QLineEdit*>(form.TableOptions->cellWidget(0, 2))->text(),
                      u"false"_s);
            QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
        });
        QTest::mouseClick(Editor.BtnProgram, Qt::LeftButton);
        // Choosing the built-in engine turns tuning on and the program button off.
        QTest::mouseClick(Editor.RadioButton2, Qt::LeftButton);
        EXPECT_TRUE(Editor.BtnTuning->isEnabled());
        EXPECT_FALSE(Editor.BtnProgram->isEnabled());
        // "!" is appended to the name, so the stored name shows that the edit was saved.
        TypeText(Editor.Edit1, u"!"_s);
        QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
    });
    Select.NEdit->trigger();
    stored = StoredPlayers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Name, u"Борвиды-движок!"_s);
    EXPECT_TRUE(stored[0].IsComputer());
    // After the switch, ProgramSettings finds no program and every reserved byte is back to zero.
    EXPECT_FALSE(ProgramSettings(stored[0]).has_value()) << "the block is cleared";
    EXPECT_TRUE(std::all_of(stored[0].Reserved.begin(), stored[0].Reserved.end(),
                            [](uint8_t b) { return b == 0; }));
    Select.hide();
}

} // namespace
