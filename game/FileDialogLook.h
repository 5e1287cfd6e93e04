#pragma once
// Qt's own file dialog, made to read Russian and to fit its texts. The dialog formats file
// sizes and dates with the system's locale and sizes its columns for English ("124 bytes",
// "10/29/81 02:02PM"); here sizes, dates and folder types follow the program's (Russian)
// locale, and the columns and the dialog are made wide enough for them.

#include <QString>

class QFileDialog;
class QModelIndex;

// A file's size as the dialog shows it, in the program's locale: "124 байта", "4,9 КБ",
// "72 КБ", "1,5 МБ".
QString RussianFileSize(qint64 bytes);

// The text a cell of a file dialog's list shows: the size, type and date columns in the
// program's locale, everything else as the dialog's model gives it.
QString FileDialogCellText(const QModelIndex& index);

// Fits one dialog; call it before the dialog is shown. A native dialog is left alone.
void FitFileDialog(QFileDialog& dialog);

// From now on every file dialog of the application is fitted as it first shows, wherever
// in the program it is made.
void FitEveryFileDialog();
