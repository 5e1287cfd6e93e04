#pragma once
// TFormEval: what the computer found in its last search: its score, the number of
// positions it searched and its main line.

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

class TFormEval : public QWidget {
    Q_OBJECT

public:
    explicit TFormEval(QWidget* parent = nullptr);

    // Fills the three fields after a computer move; a count of 0 leaves its field empty.
    void ShowSearch(int score, qint64 positions, const QString& line);
    // Empties the score and the main line (at start-up and at every end of a game).
    void ClearScoreAndLine();

    // Fired when the user closes the window (the main window unchecks its menu item).
    std::function<void(QObject* Sender)> OnFormClose;

    QLineEdit* LabeledEdit1; // "Оценка: "
    QLineEdit* LabeledEdit2; // "Число позиций: "
    QLineEdit* LabeledEdit3; // "Главный вариант: "
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

protected:
    void closeEvent(QCloseEvent* event) override;
};
