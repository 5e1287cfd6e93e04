/*
 * A dialog that edits one player's external UCI program: its command line, the options passed to
 * it and the move limit. FillProgram puts stored settings into the controls. FRows records what
 * each line of the options table stands for, while the editors placed in the table's cells hold
 * the values as they are now, and OptionRows joins the two. A check starts a TUciEngine; its Ready
 * or Faulted signal ends the check, and Ready merges the program's reported options with the ones
 * the player changed. ButtonOkClick passes the controls through ReadProgram into Settings, and
 * done ends any program still running.
 */
#include "players/ProgramForm.h"

#include "uci/UciEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Title of the error box that ButtonOkClick shows.
const QString ProgramTitle = u"Борвиды"_s;
// The status shown after FillProgram and whenever the command line changes outside a check.
const QString NotChecked = u"Программа не проверена."_s;

// Column indexes of the options table; ColumnCount is the number of columns the table is created
// with.
enum TColumn { ColumnName, ColumnType, ColumnValue, ColumnDefault, ColumnCount };

// The spin boxes of the limits: plies, and milliseconds up to an hour a move.
constexpr int DefaultDepth = 10;
// These are the spin boxes' usual maxima; FillProgram raises them to show a stored value beyond
// them.
constexpr int MaxDepth = 99;
constexpr int DefaultMoveTime = 1000;
constexpr int MaxMoveTime = 3600000;

// A fixed 11-pixel sans-serif font, set on the whole dialog in the constructor.
QFont DialogFont() {
    QFont font(u"Sans Serif"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// The text is trimmed first, so " 42 " gives 42, while "4.5" or an empty text gives no number.
std::optional<qint64> Number(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Clamps to the int range instead of wrapping: 3000000000 becomes 2147483647.
int ToInt(qint64 n) {
    return int(
        std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Only "true" in any case, after trimming, counts as true; "1", "yes" and empty text all count as
// false.
bool IsTrue(const QString& text) {
    return text.trimmed().compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

// A dash for lines the program did not report; a button gets an empty text.
QString TypeText(const TProgramOptionRow& row) {
    if (!row.Reported) {
        return u"—"_s;
    }
    switch (row.Reported->Type) {
    case TUciOptionType::Spin:
        return u"число"_s;
    case TUciOptionType::Check:
        return u"флажок"_s;
    case TUciOptionType::Combo:
        return u"выбор"_s;
    case TUciOptionType::String:
        return u"строка"_s;
    case TUciOptionType::Button:
        break;
    }
    return {};
}

// A check box's default is shown as да or нет, and an empty default as "(пусто)" so the cell is
// not left blank.
QString DefaultText(const TProgramOptionRow& row) {
    if (!row.Reported) {
        return u"—"_s;
    }
    const TUciOption& o = *row.Reported;
    if (o.Type == TUciOptionType::Check) {
        return IsTrue(o.Default) ? u"да"_s : u"нет"_s;
    }
    return o.Default.isEmpty() ? u"(пусто)"_s : o.Default;
}

// The file dialog of "Обзор...", in Russian like the rest of the program.
QString OpenProgramDialog(QWidget* parent) {
    // Qt's own dialog rather than the system's, so that the Russian labels set below are the ones
    // shown; an empty name is returned on cancel.
    QFileDialog dialog(parent, u"Выбор программы"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
#ifdef Q_OS_WIN
    dialog.setNameFilters({u"Программы (*.exe)"_s, u"Все файлы (*)"_s});
#else
    dialog.setNameFilters({u"Все файлы (*)"_s});
#endif
    dialog.setLabelText(QFileDialog::LookIn, u"Папка:"_s);
    dialog.setLabelText(QFileDialog::FileName, u"Имя файла:"_s);
    dialog.setLabelText(QFileDialog::FileType, u"Тип файлов:"_s);
    dialog.setLabelText(QFileDialog::Accept, u"Открыть"_s);
    dialog.setLabelText(QFileDialog::Reject, u"Отмена"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

// Each reported option takes the first kept pair not yet used whose name matches it. Example: kept
// ("hash", "64") and ("Foo", "1"), reported Hash with default 16 and Threads with default 1, gives
// Hash = 64, Threads = 1, then Foo = 1 as an unreported line.
std::vector<TProgramOptionRow>
MergeProgramOptions(const std::vector<std::pair<QString, QString>>& kept,
                    const QList<TUciOption>& reported) {
    std::vector<TProgramOptionRow> rows;
    // Marks kept pairs already taken, so one kept value never fills two options; a repeated kept
    // name that finds no second option ends up as its own unreported line.
    std::vector<bool> used(kept.size(), false);
    for (const TUciOption& option : reported) {
        if (option.Type == TUciOptionType::Button) {
            continue;
        }
        // The value starts as the program's default and is replaced when a kept pair matches.
        TProgramOptionRow row{option.Name, option, option.Default};
        for (size_t i = 0; i < kept.size(); ++i) {
            if (!used[i] && kept[i].first.compare(option.Name, Qt::CaseInsensitive) == 0) {
                row.Value = kept[i].second;
                used[i] = true;
                break;
            }
        }
        rows.push_back(row);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        if (!used[i]) {
            rows.push_back({kept[i].first, std::nullopt, kept[i].second});
        }
    }
    return rows;
}

// Spin: when both texts parse, "016" and "16" are equal; otherwise the trimmed texts are compared.
// Check: "TRUE" equals "true", and an empty value equals "false". Every other type compares the
// exact text, case included.
bool IsDefaultOptionValue(const TUciOption& option, const QString& value) {
    switch (option.Type) {
    case TUciOptionType::Spin: {
        const auto a = Number(option.Default);
        const auto b = Number(value);
        return a && b ? *a == *b : option.Default.trimmed() == value.trimmed();
    }
    case TUciOptionType::Check:
        return IsTrue(option.Default) == IsTrue(value);
    case TUciOptionType::Combo:
    case TUciOptionType::String:
    case TUciOptionType::Button:
        break;
    }
    return option.Default == value;
}

// Lines the program did not report are always kept, so a value for an option the program does not
// know is never dropped.
std::vector<std::pair<QString, QString>>
ChangedProgramOptions(const std::vector<TProgramOptionRow>& rows) {
    std::vector<std::pair<QString, QString>> changed;
    for (const TProgramOptionRow& row : rows) {
        if (!row.Reported || !IsDefaultOptionValue(*row.Reported, row.Value)) {
            changed.emplace_back(row.Name, row.Value);
        }
    }
    return changed;
}

TFormProgram::TFormProgram(QWidget* parent) : QDialog(parent) {
    setWindowTitle(u"Внешняя программа"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    GetProgramFileName = OpenProgramDialog;

    LabelCommand = new QLabel(u"&Командная строка программы (UCI), с аргументами:"_s, this);
    EditCommand = new QLineEdit(this);
    EditCommand->setPlaceholderText(u"например: /usr/games/stockfish"_s);
    LabelCommand->setBuddy(EditCommand);
    BtnBrowse = new QPushButton(u"Обзор..."_s, this);
    BtnBrowse->setToolTip(u"Выбрать файл программы"_s);
    connect(BtnBrowse, &QPushButton::clicked, this, &TFormProgram::BtnBrowseClick);
    // textEdited fires only for the user's typing, not for setText, and a running check keeps its
    // own status.
    connect(EditCommand, &QLineEdit::textEdited, this, [this] {
        if (!FChecking) {
            ShowStatus(NotChecked, false);
        }
    });

    BtnCheck = new QPushButton(u"Проверить"_s, this);
    BtnCheck->setToolTip(u"Запустить программу и узнать её имя, автора и параметры"_s);
    connect(BtnCheck, &QPushButton::clicked, this, &TFormProgram::BtnCheckClick);
    LabelProgram = new QLabel(NotChecked, this);
    LabelProgram->setWordWrap(true);
    LabelProgram->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelProgram->setMinimumHeight(BtnCheck->sizeHint().height());

    LabelOptions = new QLabel(u"Параметры программы (сохраняются только измененные):"_s, this);
    TableOptions = new QTableWidget(0, ColumnCount, this);
    TableOptions->setHorizontalHeaderLabels(
        {u"Параметр"_s, u"Тип"_s, u"Значение"_s, u"По умолчанию"_s});
    TableOptions->verticalHeader()->hide();
    TableOptions->verticalHeader()->setDefaultSectionSize(24);
    TableOptions->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    // The items cannot be edited; values are changed through the editors ValueEditor places in the
    // value column.
    TableOptions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableOptions->setWordWrap(false);
    QHeaderView* header = TableOptions->horizontalHeader();
    header->setSectionResizeMode(ColumnName, QHeaderView::Interactive);
    header->setSectionResizeMode(ColumnType, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ColumnValue, QHeaderView::Stretch);
    header->setSectionResizeMode(ColumnDefault, QHeaderView::Interactive);
    header->resizeSection(ColumnName, 160);
    header->resizeSection(ColumnDefault, 110);
    header->setHighlightSections(false);
    LabelOptions->setBuddy(TableOptions);
    BtnDefault = new QPushButton(u"Сбросить"_s, this);
    BtnDefault->setToolTip(u"Вернуть выбранному параметру значение по умолчанию "
                           u"(параметр, которого программа не сообщила, — убрать)"_s);
    BtnDefault->setEnabled(false);
    connect(BtnDefault, &QPushButton::clicked, this, &TFormProgram::BtnDefaultClick);
    // The slot gets the new current row as its first argument, which is -1 when no line is
    // current.
    connect(TableOptions, &QTableWidget::currentCellChanged, this,
            [this](int row) { BtnDefault->setEnabled(row >= 0); });

    GroupLimit = new QGroupBox(u"Ограничение хода"_s, this);
    RadioClock = new QRadioButton(u"по часам партии"_s, GroupLimit);
    RadioDepth = new QRadioButton(u"постоянная глубина"_s, GroupLimit);
    RadioTime = new QRadioButton(u"время на ход"_s, GroupLimit);
    SpinDepth = new QSpinBox(GroupLimit);
    SpinDepth->setRange(1, MaxDepth);
    SpinDepth->setValue(DefaultDepth);
    SpinTime = new QSpinBox(GroupLimit);
    SpinTime->setRange(1, MaxMoveTime);
    SpinTime->setSingleStep(100);
    SpinTime->setValue(DefaultMoveTime);
    for (QSpinBox* spin : {SpinDepth, SpinTime}) {
        spin->setAlignment(Qt::AlignRight);
        spin->setMinimumWidth(90);
    }
    RadioClock->setChecked(true);
    auto* limit = new QGridLayout(GroupLimit);
    limit->addWidget(RadioClock, 0, 0, 1, 3);
    limit->addWidget(RadioDepth, 1, 0);
    limit->addWidget(SpinDepth, 1, 1);
    limit->addWidget(new QLabel(u"полуходов"_s, GroupLimit), 1, 2);
    limit->addWidget(RadioTime, 2, 0);
    limit->addWidget(SpinTime, 2, 1);
    limit->addWidget(new QLabel(u"мс"_s, GroupLimit), 2, 2);
    limit->setColumnStretch(3, 1);
    for (QRadioButton* radio : {RadioClock, RadioDepth, RadioTime}) {
        connect(radio, &QRadioButton::toggled, this, [this] { UpdateLimit(); });
    }
    // With the clock radio checked, this disables both spin boxes; the toggled signals above keep
    // them in step afterwards.
    UpdateLimit();

    ButtonOk = new QPushButton(u"Ok"_s, this);
    ButtonCancel = new QPushButton(u"Отмена"_s, this);
    for (QPushButton* button : {ButtonOk, ButtonCancel}) {
        button->setMinimumWidth(89);
    }
    connect(ButtonOk, &QPushButton::clicked, this, &TFormProgram::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter means "Ok", never "Обзор...", "Проверить" or "Сбросить".
    for (QPushButton* button : {BtnBrowse, BtnCheck, BtnDefault, ButtonCancel}) {
        button->setAutoDefault(false);
    }
    ButtonOk->setDefault(true);

    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(EditCommand, 1);
    commandRow->addWidget(BtnBrowse);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(BtnCheck, 0, Qt::AlignTop);
    checkRow->addWidget(LabelProgram, 1);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(LabelOptions, 1, Qt::AlignBottom);
    optionsRow->addWidget(BtnDefault);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    for (QPushButton* button : {BtnBrowse, BtnCheck, BtnDefault}) {
        button->setMinimumWidth(89);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelCommand);
    layout->addLayout(commandRow);
    layout->addLayout(checkRow);
    layout->addSpacing(4);
    layout->addLayout(optionsRow);
    layout->addWidget(TableOptions, 1);
    layout->addWidget(GroupLimit);
    layout->addLayout(buttons);
    resize(600, 480);
}

TFormProgram::~TFormProgram() = default;

// An engine object exists from BtnCheckClick until the next StopCheck, not only while FChecking is
// set, so the answer comes from that object whenever one exists.
qint64 TFormProgram::CheckProcessId() const {
    return FEngine ? FEngine->ProcessId() : 0;
}

void TFormProgram::FillProgram(const TProgramSettings& settings) {
    // Ends a running check first, so a late Ready cannot merge the old program's options into the
    // new settings.
    StopCheck();
    Settings = settings;
    // An empty program leaves the line empty, so the placeholder shows.
    EditCommand->setText(settings.Program.isEmpty() ? QString() : ProgramCommandLine(settings));
    // Merging with an empty report turns every stored option into an unreported line, shown in
    // bold.
    ShowRows(MergeProgramOptions(settings.Options, {}));
    ShowStatus(NotChecked, false);
    // ToInt keeps a stored value above the int range from wrapping into a negative number.
    const int value = ToInt(settings.LimitValue);
    switch (settings.Limit) {
    case TProgramLimit::GameClock:
        RadioClock->setChecked(true);
        break;
    case TProgramLimit::Depth:
        // A stored limit beyond the spin box's range is shown as it is, not cut down.
        SpinDepth->setMaximum(std::max(MaxDepth, value));
        SpinDepth->setValue(value);
        RadioDepth->setChecked(true);
        break;
    case TProgramLimit::MoveTime:
        SpinTime->setMaximum(std::max(MaxMoveTime, value));
        SpinTime->setValue(value);
        RadioTime->setChecked(true);
        break;
    }
    // setChecked on a radio that is already checked emits no toggled, so the spin boxes are
    // updated here explicitly.
    UpdateLimit();
}

bool TFormProgram::ReadProgram(TProgramSettings& settings, QString& error) const {
    // The settings are built in a fresh object and copied out only after every step succeeds, so a
    // failure leaves settings as they were. With the clock radio checked, Limit and LimitValue
    // keep the values a fresh object has.
    TProgramSettings s;
    if (!SetProgramCommandLine(s, EditCommand->text())) {
        error = u"Не указана программа: впишите ее командную строку или выберите файл "
                u"кнопкой «Обзор...»."_s;
        return false;
    }
    s.Options = ChangedProgramOptions(OptionRows());
    if (RadioDepth->isChecked()) {
        s.Limit = TProgramLimit::Depth;
        s.LimitValue = uint32_t(SpinDepth->value());
    } else if (RadioTime->isChecked()) {
        s.Limit = TProgramLimit::MoveTime;
        s.LimitValue = uint32_t(SpinTime->value());
    }
    if (!EncodeProgramBlock(s, error)) {
        return false;
    }
    settings = s;
    return true;
}

std::vector<TProgramOptionRow> TFormProgram::OptionRows() const {
    // FRows holds the values as they were filled in; the editors hold the live values, which
    // replace them one line at a time.
    std::vector<TProgramOptionRow> rows = FRows;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].Value = RowValue(int(i));
    }
    return rows;
}

void TFormProgram::ShowRows(const std::vector<TProgramOptionRow>& rows) {
    // FRows is set before any editor is made, because MarkRow and RowValue look lines up in it by
    // index.
    FRows = rows;
    TableOptions->setRowCount(0); // takes the old lines' editors with it
    TableOptions->setRowCount(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const TProgramOptionRow& row = rows[i];
        const int index = int(i);
        auto* name = new QTableWidgetItem(row.Name);
        auto* type = new QTableWidgetItem(TypeText(row));
        auto* byDefault = new QTableWidgetItem(DefaultText(row));
        if (row.Reported) {
            const TUciOption& o = *row.Reported;
            // The range tooltip appears only when at least one bound is known; a missing bound
            // shows as "…", so min 1 with no max gives "от 1 до …".
            if (o.Type == TUciOptionType::Spin && (o.Min || o.Max)) {
                type->setToolTip(u"от %1 до %2"_s.arg(o.Min ? QString::number(*o.Min) : u"…"_s,
                                                      o.Max ? QString::number(*o.Max) : u"…"_s));
            }
        } else {
            name->setToolTip(u"Программа не сообщила этот параметр (она еще не проверена "
                             u"или не знает его); он передается ей как есть."_s);
        }
        TableOptions->setItem(index, ColumnName, name);
        TableOptions->setItem(index, ColumnType, type);
        TableOptions->setItem(index, ColumnDefault, byDefault);
        TableOptions->setCellWidget(index, ColumnValue, ValueEditor(row, index));
        // Must follow setCellWidget, because MarkRow reads the value through the cell's editor.
        MarkRow(index);
    }
    // The current line may have gone with the old lines, so the button follows what is current
    // now.
    BtnDefault->setEnabled(TableOptions->currentRow() >= 0);
}

// The editor of one value, by the option's type; every change marks its line anew.
QWidget* TFormProgram::ValueEditor(const TProgramOptionRow& row, int index) {
    QWidget* editor = nullptr;
    QWidget* focus = nullptr;
    const auto changed = [this, index] { MarkRow(index); };
    const TUciOptionType type = row.Reported ? row.Reported->Type : TUciOptionType::String;
    switch (type) {
    case TUciOptionType::Spin: {
        const TUciOption& o = *row.Reported;
        auto* spin = new QSpinBox;
        // A missing bound falls back to the int range, and reversed bounds are swapped: min 10
        // with max 1 gives 1..10.
        qint64 low = o.Min.value_or(std::numeric_limits<int>::min());
        qint64 high = o.Max.value_or(std::numeric_limits<int>::max());
        if (low > high) {
            std::swap(low, high);
        }
        spin->setRange(ToInt(low), ToInt(high));
        // Uses the kept value, else the default, else the lower bound. Value "abc" with default
        // "16" gives 16, and QSpinBox clamps anything outside the range to its nearest end.
        spin->setValue(ToInt(Number(row.Value).value_or(Number(o.Default).value_or(low))));
        spin->setAlignment(Qt::AlignRight);
        connect(spin, &QSpinBox::valueChanged, this, changed);
        editor = focus = spin;
        break;
    }
    case TUciOptionType::Check: {
        // The check box sits in a holder widget so it can be indented by 6 pixels; RowValue finds
        // it as the holder's child.
        auto* holder = new QWidget;
        auto* box = new QCheckBox(holder);
        box->setChecked(IsTrue(row.Value));
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(6, 0, 0, 0);
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, changed);
        editor = holder;
        focus = box;
        break;
    }
    case TUciOptionType::Combo: {
        auto* combo = new QComboBox;
        combo->addItems(row.Reported->Vars);
        // A value the program does not list (an older version's choice) stays as it was.
        if (combo->findText(row.Value) < 0) {
            combo->addItem(row.Value);
        }
        // After the addItem above, the value is always found in the list.
        combo->setCurrentIndex(combo->findText(row.Value));
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
        editor = focus = combo;
        break;
    }
    case TUciOptionType::String:
    case TUciOptionType::Button: {
        auto* edit = new QLineEdit(row.Value);
        edit->setFrame(false);
        connect(edit, &QLineEdit::textChanged, this, changed);
        editor = focus = edit;
        break;
    }
    }
    // The property and the filter go on the focusable widget, which for a check box is the box and
    // not its holder.
    focus->setProperty("optionRow", index);
    focus->installEventFilter(this);
    return editor;
}

// Reads the line's current editor. A spin box gives its number back as text, so "016" comes out as
// "16". A line without an editor falls back to FRows, and an index outside FRows gives an empty
// text.
QString TFormProgram::RowValue(int index) const {
    QWidget* editor = TableOptions->cellWidget(index, ColumnValue);
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        return QString::number(spin->value());
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        return combo->currentText();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        return edit->text();
    }
    if (auto* box = editor ? editor->findChild<QCheckBox*>() : nullptr) {
        return box->isChecked() ? u"true"_s : u"false"_s;
    }
    return index >= 0 && size_t(index) < FRows.size() ? FRows[size_t(index)].Value : QString();
}

// A line the player sets (not the default, or unknown to the program) has its name in bold.
void TFormProgram::MarkRow(int index) {
    QTableWidgetItem* name = TableOptions->item(index, ColumnName);
    // Guards against an index whose item or FRows entry does not exist.
    if (!name || size_t(index) >= FRows.size()) {
        return;
    }
    const TProgramOptionRow& row = FRows[size_t(index)];
    QFont font = TableOptions->font();
    // An unreported line is always bold, matching ChangedProgramOptions, which always keeps it.
    font.setBold(!row.Reported || !IsDefaultOptionValue(*row.Reported, RowValue(index)));
    name->setFont(font);
}

bool TFormProgram::eventFilter(QObject* watched, QEvent* event) {
    // Focus entering a value editor makes its line current, which also enables "Сбросить"; the
    // event itself is passed on, not consumed.
    if (event->type() == QEvent::FocusIn) {
        const QVariant row = watched->property("optionRow");
        if (row.isValid()) {
            TableOptions->setCurrentCell(row.toInt(), ColumnName);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormProgram::BtnDefaultClick() {
    const int index = TableOptions->currentRow();
    if (index < 0 || size_t(index) >= FRows.size()) {
        return;
    }
    // Works on OptionRows so that edits in the other lines survive the rebuild in ShowRows.
    std::vector<TProgramOptionRow> rows = OptionRows();
    if (rows[size_t(index)].Reported) {
        rows[size_t(index)].Value = rows[size_t(index)].Reported->Default;
    } else {
        // A line the program did not report has no default, so it is taken out of the table.
        rows.erase(rows.begin() + index);
    }
    ShowRows(rows);
    if (!rows.empty()) {
        // The same position stays current, or the last line when the removed one was last:
        // removing index 4 of 5 lines leaves index 3 current.
        TableOptions->setCurrentCell(std::min(index, int(rows.size()) - 1), ColumnName);
    }
}

void TFormProgram::BtnBrowseClick() {
    const QString path = GetProgramFileName ? GetProgramFileName(this) : QString();
    if (path.isEmpty()) {
        return;
    }
    // The chosen file replaces the program; the arguments typed after it stay.
    TProgramSettings s;
    // The result is ignored: an empty line just leaves s without a program, and the chosen path
    // fills it in.
    SetProgramCommandLine(s, EditCommand->text());
    s.Program = path;
    EditCommand->setText(ProgramCommandLine(s));
    if (!FChecking) {
        ShowStatus(NotChecked, false);
    }
}

void TFormProgram::BtnCheckClick() {
    // A second click during a check is ignored.
    if (FChecking) {
        return;
    }
    TProgramSettings s;
    if (!SetProgramCommandLine(s, EditCommand->text())) {
        ShowStatus(u"Не указана программа."_s, true);
        return;
    }
    // Destroys the engine left over from an earlier, finished check.
    StopCheck();
    FEngine = std::make_unique<TUciEngine>();
    // Both signals are connected before Start, so a failure reported at once is still caught.
    connect(FEngine.get(), &TUciEngine::Ready, this, &TFormProgram::CheckReady);
    connect(FEngine.get(), &TUciEngine::Faulted, this,
            [this](TUciFault, const QString& message) { CheckFaulted(message); });
    FChecking = true;
    BtnCheck->setEnabled(false);
    setCursor(Qt::BusyCursor);
    ShowStatus(u"Проверка..."_s, false);
    FEngine->Start(s.Program, s.Arguments);
}

void TFormProgram::CheckReady() {
    // Ignores a Ready arriving after the check was ended by FillProgram or closing.
    if (!FChecking) {
        return;
    }
    const QString name = FEngine->DisplayName();
    const QString author = FEngine->Author();
    ShowStatus(author.isEmpty() ? name : name + u" — "_s + author, false);
    // What the player set so far stays set; the program's report adds types and defaults.
    ShowRows(MergeProgramOptions(ChangedProgramOptions(OptionRows()), FEngine->Options()));
    // Its answers are all the check needs: the program ends at once.
    FEngine->Quit();
    FinishCheck();
}

void TFormProgram::CheckFaulted(const QString& message) {
    // The engine object is kept until the next StopCheck destroys it.
    if (!FChecking) {
        return;
    }
    ShowStatus(message, true);
    FinishCheck();
}

void TFormProgram::FinishCheck() {
    FChecking = false;
    BtnCheck->setEnabled(true);
    unsetCursor();
}

// Does nothing harmful without an engine. FinishCheck runs only for a check under way, so the
// button and cursor are restored once.
void TFormProgram::StopCheck() {
    // The engine's destructor ends a process that still runs, and waits for it.
    FEngine.reset();
    if (FChecking) {
        FinishCheck();
    }
}

void TFormProgram::ShowStatus(const QString& text, bool fault) {
    LabelProgram->setText(text);
    QPalette palette = LabelProgram->palette();
    // Faults are shown in dark red; anything else takes the dialog's own text colour, which undoes
    // an earlier red.
    palette.setColor(QPalette::WindowText,
                     fault ? QColor(160, 0, 0) : this->palette().color(QPalette::WindowText));
    LabelProgram->setPalette(palette);
}

void TFormProgram::UpdateLimit() {
    // With the clock radio checked, both spin boxes are disabled.
    SpinDepth->setEnabled(RadioDepth->isChecked());
    SpinTime->setEnabled(RadioTime->isChecked());
}

void TFormProgram::ButtonOkClick() {
    QString error;
    // On success ReadProgram writes straight into Settings; on failure Settings is untouched and
    // the dialog stays open behind the message.
    if (!ReadProgram(Settings, error)) {
        QMessageBox box(QMessageBox::Critical, ProgramTitle, error, QMessageBox::Ok, this);
        box.exec();
        return;
    }
    accept();
}

// QDialog's accept and reject both end here, so Ok, Отмена, Escape and the close button all stop
// the check.
void TFormProgram::done(int result) {
    StopCheck();
    QDialog::done(result);
}
