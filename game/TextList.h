#pragma once
// The window behind the move record and the move scores: a read-only text of lines that
// fills the window with a 4-pixel margin, and the menu "&Сохранить" → "Как &файл", which
// saves the lines as a UTF-8 text file (a line feed after every line). The file is
// replaced atomically: a failed save leaves any earlier file of that name whole.

#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QPlainTextEdit;

class TFormTextList : public QMainWindow {
    Q_OBJECT

public:
    TFormTextList(const QString& caption, QWidget* parent);

    // The window's place: at the left edge of a screen of that size, top as given, half the
    // screen's height less 60 high.
    void PlaceOnScreen(const QRect& screen, int top);

    // Replaces the text and scrolls to its last line.
    void SetText(const QString& text);
    void AppendLine(const QString& line);
    void Clear();
    QStringList Lines() const;

    // Writes the lines to path; false, with the reason in Russian, when it could not.
    bool SaveToFile(const QString& path, QString* error = nullptr) const;

    // Fired when the user closes the window (the main window unchecks its menu item).
    std::function<void(QObject* Sender)> OnFormClose;
    // Asks for the name of the file to save to; empty when cancelled. A save dialog unless
    // a test puts something else here.
    std::function<QString()> AskFileName;
    // Reports a failed save; a message box unless a test puts something else here.
    std::function<void(const QString& message)> ShowError;

    QPlainTextEdit* Memo1;
    QAction* N2;            // "Как &файл"
    QMenu* NSave = nullptr; // "&Сохранить"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void N2Click();
    QString SaveDialogFileName();
};
