/*
 * Lays out the fixed-size evaluation window by hand: three read-only fields, each with a label
 * placed to its left. ShowSearch fills all three fields. ClearScoreAndLine empties the score and
 * the main line but keeps the position count. When the window's close is accepted, closeEvent
 * notifies the owner through OnFormClose.
 */
#include "game/Eval.h"

#include "game/FormLook.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int EditHeight = 21;
constexpr int LabelGap = 4;

// A read-only edit with its label standing at its left, right-aligned against it.
QLineEdit* LabeledEdit(QWidget* parent, QLabel*& label, const QString& caption, const QRect& box) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setGeometry(box);
    label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is as wide as its text and ends LabelGap px before the edit, so a longer caption
    // grows to the left. The main line starts at x = 117, so "Главный вариант: " must fit in 113
    // px.
    const int width = label->sizeHint().width();
    label->setGeometry(box.left() - LabelGap - width, box.top(), width, box.height());
    label->setBuddy(edit);
    return edit;
}

} // namespace

TFormEval::TFormEval(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormEval"));
    setWindowTitle(QStringLiteral("Оценка позиции"));
    setFont(FormFont());
    setFixedSize(612, 71);

    // The long main line sets the left edge of the fields; the two short fields of the first
    // line end where it ends.
    const int right = 612 - 6;
    // With right = 606 and left = 117, the score field spans 117..238 and the count field spans
    // 485..606.
    const int left = right - 489;
    LabeledEdit1 =
        LabeledEdit(this, Label1, QStringLiteral("Оценка: "), QRect(left, 12, 121, EditHeight));
    LabeledEdit2 = LabeledEdit(this, Label2, QStringLiteral("Число позиций: "),
                               QRect(right - 121, 12, 121, EditHeight));
    LabeledEdit3 = LabeledEdit(this, Label3, QStringLiteral("Главный вариант: "),
                               QRect(left, 40, 489, EditHeight));
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit2->setObjectName(QStringLiteral("LabeledEdit2"));
    LabeledEdit3->setObjectName(QStringLiteral("LabeledEdit3"));
}

void TFormEval::ShowSearch(int score, qint64 positions, const QString& line) {
    LabeledEdit1->setText(QString::number(score));
    // A count of zero is shown as an empty field rather than "0".
    LabeledEdit2->setText(positions == 0 ? QString() : QString::number(positions));
    LabeledEdit3->setText(line);
    // Moving the cursor to the start shows the beginning of a main line that is longer than the
    // field.
    LabeledEdit3->setCursorPosition(0);
}

void TFormEval::ClearScoreAndLine() {
    LabeledEdit1->clear();
    LabeledEdit3->clear();
}

void TFormEval::closeEvent(QCloseEvent* event) {
    // The base handler runs first. The owner is told only when the close was accepted and a
    // callback is set.
    QWidget::closeEvent(event);
    if (event->isAccepted() && OnFormClose) {
        OnFormClose(this);
    }
}
