#pragma once
// TFormPassword: the prompt that guards a player with a password. One masked field without
// a length limit and an "Ok" button; closing the prompt any other way is a cancel. Each
// showing starts with an empty field that has the focus.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormPassword : public QDialog {
public:
    explicit TFormPassword(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
