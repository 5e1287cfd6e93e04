#pragma once
// TFormLoadTable: a tournament table shown for choosing its next game. The caption is the
// table file's path. A click on an unplayed pairing (from either participant's row) enables
// "Ok" and decides the colours by the table's colour rule; a double click takes it at once.
// The window fits itself to the table and centres itself on CentrePoint.

#include <QDialog>
#include <QPoint>

#include <cstdint>

class QFrame;
class QPushButton;
class QWidget;
class TFixtureList;

class TFormLoadTable : public QDialog {
public:
    explicit TFormLoadTable(QWidget* parent = nullptr);

    TFixtureList* FixtureList1;
    QWidget* Panel1;      // the bottom panel with the buttons, 41 pixels high
    QPushButton* BitBtn1; // "Ok", modal result 1
    QPushButton* BitBtn2; // "Отмена", modal result 2

    // The picked pairing: the player ids of White and Black as the file has them, and
    // their rows (0-based participants).
    int32_t WhiteId = 0;
    int32_t BlackId = 0;
    int WhiteIndex = -1;
    int BlackIndex = -1;
    // Screen point the window centres itself on: the screen's centre until the selection
    // window names its own.
    QPoint CentrePoint;

    // The table file shown: the window's caption.
    QString TablePath() const { return FPath; }
    void SetTablePath(const QString& path);

    void FormCreate();
    void FormActivate();
    void FixtureList1SelectCell(int column, int row, bool& canSelect);
    void FixtureList1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString FPath;
    QFrame* FPanelLine = nullptr;
};
