#pragma once
// TFormProgram: "Внешняя программа", the dialog in which a computer player is handed to a
// chess program that speaks UCI: its command line, a check that starts it and reads its
// name, author and options, the options this player sets, and how each move is limited.
// The dialog writes no file: the player editor fills it before showing it and takes
// Settings after "Ok". A program it starts for the check is ended as soon as it has
// answered, and at the latest when the dialog closes.

#include "players/ProgramPlayer.h"
#include "uci/UciLine.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TUciEngine;

// One line of the options table: an option the program reported, with its type and
// default, or one the player keeps that the program has not reported (not yet checked, or
// a program that no longer knows it).
struct TProgramOptionRow {
    QString Name;
    std::optional<TUciOption> Reported;
    QString Value;
};

// The table's lines: every reported option except buttons, in the program's order, with the
// kept value where the player has one (names compared without regard to case, as UCI does)
// and the default otherwise; then the kept options that the program did not report.
std::vector<TProgramOptionRow>
MergeProgramOptions(const std::vector<std::pair<QString, QString>>& kept,
                    const QList<TUciOption>& reported);

// Whether value is the option's default: numbers compared as numbers, a check box's
// "true" and "false" without regard to case.
bool IsDefaultOptionValue(const TUciOption& option, const QString& value);

// What the player keeps of the lines: those whose value is not the default, and every one
// the program did not report.
std::vector<std::pair<QString, QString>>
ChangedProgramOptions(const std::vector<TProgramOptionRow>& rows);

class TFormProgram : public QDialog {
public:
    explicit TFormProgram(QWidget* parent = nullptr);
    ~TFormProgram() override;

    // After "Ok": what the player is to keep.
    TProgramSettings Settings;

    QLabel* LabelCommand = nullptr;
    QLineEdit* EditCommand = nullptr; // the program and its arguments
    QPushButton* BtnBrowse = nullptr;
    QPushButton* BtnCheck = nullptr;
    QLabel* LabelProgram = nullptr; // "name — author", or why the check failed
    QLabel* LabelOptions = nullptr;
    QTableWidget* TableOptions = nullptr;
    QPushButton* BtnDefault = nullptr;
    QGroupBox* GroupLimit = nullptr;
    QRadioButton* RadioClock = nullptr;
    QRadioButton* RadioDepth = nullptr;
    QRadioButton* RadioTime = nullptr;
    QSpinBox* SpinDepth = nullptr; // plies
    QSpinBox* SpinTime = nullptr;  // milliseconds
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // Asks for the program's file; an empty name is a cancel. A file dialog unless replaced
    // (tests answer it themselves).
    std::function<QString(QWidget* parent)> GetProgramFileName;

    // Shows settings: its command line, its options as lines not yet checked, its limit.
    void FillProgram(const TProgramSettings& settings);
    // The settings the controls show; false with a Russian message in error when there is
    // no program or the settings do not fit in the player's record.
    bool ReadProgram(TProgramSettings& settings, QString& error) const;
    // The lines of the options table with the values their editors show now.
    std::vector<TProgramOptionRow> OptionRows() const;

    // Whether a check is under way, and the process id of the program it runs (0: none).
    bool Checking() const { return FChecking; }
    qint64 CheckProcessId() const;

    void BtnBrowseClick();
    void BtnCheckClick();
    void BtnDefaultClick();
    void ButtonOkClick();

    // Ends a program still running for the check, whichever way the dialog closes.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows(const std::vector<TProgramOptionRow>& rows);
    QWidget* ValueEditor(const TProgramOptionRow& row, int index);
    QString RowValue(int index) const;
    void MarkRow(int index);
    void CheckReady();
    void CheckFaulted(const QString& message);
    void FinishCheck();
    void ShowStatus(const QString& text, bool fault);
    void UpdateLimit();
    void StopCheck();

    std::vector<TProgramOptionRow> FRows; // what each line stands for; values as filled
    std::unique_ptr<TUciEngine> FEngine;
    bool FChecking = false;
};
