/*
 * A read-only text window with a save-to-file menu. SetText, AppendLine and Clear fill the
 * plain-text editor, Lines splits its text back into lines, and SaveToFile writes those lines
 * through QSaveFile. The menu action asks for a path through the AskFileName hook or a file
 * dialog, then saves. A failure is reported through ShowError or a message box. closeEvent calls
 * OnFormClose only after the base class has accepted the close.
 */
#include "game/TextList.h"

#include "game/FormLook.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QVBoxLayout>

TFormTextList::TFormTextList(const QString& caption, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setFont(FormFont());
    resize(148, 295);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(4, 4, 4, 4);
    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(Memo1);
    setCentralWidget(client);

    NSave = menuBar()->addMenu(QStringLiteral("&Сохранить"));
    N2 = NSave->addAction(QStringLiteral("Как &файл"));
    connect(N2, &QAction::triggered, this, &TFormTextList::N2Click);
}

void TFormTextList::PlaceOnScreen(const QRect& screen, int top) {
    move(screen.left(), top);
    // The width stays as it is, and the height never goes below 60: a 1080-pixel screen gives 480,
    // while a 200-pixel screen gives max(40, 60) = 60.
    resize(width(), std::max(screen.height() / 2 - 60, 60));
}

void TFormTextList::SetText(const QString& text) {
    Memo1->setPlainText(text);
    // Setting the scroll bar to its maximum and moving the cursor to the end both bring the last
    // line into view after the text is replaced.
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
    Memo1->moveCursor(QTextCursor::End);
    Memo1->ensureCursorVisible();
}

void TFormTextList::AppendLine(const QString& line) {
    Memo1->appendPlainText(line);
    Memo1->ensureCursorVisible();
}

void TFormTextList::Clear() {
    Memo1->clear();
}

QStringList TFormTextList::Lines() const {
    // An empty document would split into one empty string. Returning no lines keeps an empty
    // window from saving a file that holds a single line feed.
    if (Memo1->document()->isEmpty()) {
        return {};
    }
    return Memo1->toPlainText().split(u'\n');
}

bool TFormTextList::SaveToFile(const QString& path, QString* error) const {
    // Text files here are UTF-8 with a line feed after every line, so any editor on the
    // system reads them; a carriage return left in a line would show up there as "^M".
    QByteArray bytes;
    for (const QString& line : Lines()) {
        // line is const, so a copy is made for remove. Stripping '\r' leaves the line feed added
        // below as the only line end.
        bytes += QString(line).remove(u'\r').toUtf8();
        bytes += '\n';
    }
    QSaveFile file(path);
    // Each step runs only if the one before succeeded. A failed open, a short write or a failed
    // flush skips commit, and the uncommitted QSaveFile then discards its temporary file.
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                       file.flush() && file.commit();
    if (!saved && error != nullptr) {
        *error =
            QStringLiteral("Не удалось сохранить файл «%1».").arg(QDir::toNativeSeparators(path));
    }
    return saved;
}

void TFormTextList::N2Click() {
    const QString path = AskFileName ? AskFileName() : SaveDialogFileName();
    // An empty path means the user cancelled, so nothing is saved and no error is shown.
    if (path.isEmpty()) {
        return;
    }
    QString error;
    if (SaveToFile(path, &error)) {
        return;
    }
    if (ShowError) {
        ShowError(error);
    } else {
        QMessageBox::critical(this, QStringLiteral("Борвиды"), error);
    }
}

QString TFormTextList::SaveDialogFileName() {
    QFileDialog dialog(this, QStringLiteral("Сохранить"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilter(QStringLiteral("Текстовые файлы (*.txt)"));
    // A rejected dialog or an empty selection gives an empty string, which N2Click takes as a
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

void TFormTextList::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // A close that the base class left ignored is not reported to the owner.
    if (event->isAccepted() && OnFormClose) {
        OnFormClose(this);
    }
}
