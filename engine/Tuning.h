#pragma once
// TFormTuning: the dialog in which one computer player's engine parameters are edited. It
// keeps no parameter set of its own: the player editor fills its controls before showing
// it and reads them back after "Ок". Whatever the controls hold is also what a newly
// added computer player receives.

#include "engine/EngineParameters.h"

#include "widgets/SpinEdit.h"

#include <QDialog>
#include <QSpinBox>

#include <array>

class QPushButton;
class QTabWidget;
class QTableWidget;

// The number in a grid cell: a decimal integer with an optional sign, blanks around it
// allowed; anything else (letters, an empty cell, a number beyond 32 bits) is 0.
int32_t GridCellValue(const QString& text);

class TFormTuning : public QDialog {
public:
    explicit TFormTuning(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;

    // "Расчет"
    TSpinEdit* SpinDepth = nullptr;
    TSpinEdit* SpinDraw = nullptr;
    TSpinEdit* SpinResign = nullptr;
    TSpinEdit* SpinMax = nullptr;
    // "Цена фигур"
    TSpinEdit* SpinPawn = nullptr;
    TSpinEdit* SpinKnight = nullptr;
    TSpinEdit* SpinBishop = nullptr;
    TSpinEdit* SpinRook = nullptr;
    TSpinEdit* SpinQueen = nullptr;
    TSpinEdit* SpinKing = nullptr;
    // The five square tables: value i in column i mod 8, row i div 8 (row 0 = rank 8).
    QTableWidget* GridPawn = nullptr;
    QTableWidget* GridKnight = nullptr;
    QTableWidget* GridBishop = nullptr;
    QTableWidget* GridRook = nullptr;
    QTableWidget* GridQueen = nullptr;
    // "Позиция"
    TSpinEdit* SpinDouble = nullptr;
    TSpinEdit* SpinPass = nullptr;
    TSpinEdit* SpinIsolate = nullptr;
    TSpinEdit* SpinOpen = nullptr;
    TSpinEdit* SpinHalf = nullptr;

    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // Every control from parameters: spin edits pulled into their ranges, each table entry
    // as the decimal text of its value.
    void FillTuning(const EngineParameters& parameters);

    // The parameters the controls hold now.
    EngineParameters ReadTuning() const;

    // The tables in the order of EngineParameters: pawn, knight, bishop, rook, queen.
    std::array<QTableWidget*, 5> Grids() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
};
