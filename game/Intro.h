#pragma once
// TFormIntro: the splash shown while the program makes its windows and loads its opening
// book: a picture with the program's name and "Загрузка библиотеки дебютов...".

#include <QWidget>

class QLabel;

class TFormIntro : public QWidget {
    Q_OBJECT

public:
    // Centred on the screen.
    explicit TFormIntro(QWidget* parent = nullptr);

    // Shows the splash and paints it at once, before the program goes on with its work.
    void ShowAndPaint();

    QLabel* Image1; // the picture, stretched over the whole window
    QLabel* Label1; // "Борвиды"
    QLabel* Label2; // "Загрузка библиотеки дебютов..."
};
