#pragma once
// TFormNewTable: the participants of a new tournament table are chosen here. The grid at
// the left holds the table in its order, the list at the right the players not yet in it;
// the small buttons between them include the selected players, exclude the current
// participant and move it down or up. "Ok" needs at least two participants.

#include <QDialog>

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;
class TFixtureList;

class TFormNewTable : public QDialog {
public:
    explicit TFormNewTable(QWidget* parent = nullptr);

    TFixtureList* FixtureList1; // the new table, 265 × 153
    QListWidget* ListBox1;      // players not yet in the table, several selectable at once
    QPushButton* BitBtn1;       // "Включить"
    QPushButton* BitBtn2;       // "Исключить"
    QPushButton* BitBtn5;       // "Переместить вниз"
    QPushButton* BitBtn6;       // "Переместить вверх"
    QPushButton* BitBtn3;       // "Ok", modal result 1
    QPushButton* BitBtn4;       // "Отмена", modal result 2
    std::vector<int32_t> Ids;   // the player ids of ListBox1's entries, in the same order

    // Starts a new table: no candidates and no participants.
    void Clear();
    // One more player to choose from, at the end of the list.
    void AddCandidate(const QString& name, int32_t id);

    void FormActivate();
    void ListBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void FixtureList1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool AnySelected() const;
    void ParticipantsChanged();
};
