#pragma once
// TFormNewPlayer: the dialog in which a player is created or changed: the name, the kind
// (a person with an optional password, the computer with its own engine parameters, or the
// computer played by an outside chess program) and the photograph. The user zooms a picture, draws
// a 3:4 crop frame on it and moves the frame into place; at "Ok" the framed part is cut out at the
// picture's own resolution and left in PhotoStream as a Windows bitmap file image. The dialog
// writes no file: the selection window prepares it before showing it and reads it afterwards.

#include "engine/EngineParameters.h"
#include "players/JpgImage.h"
#include "players/ProgramPlayer.h"

#include <QDialog>
#include <QRect>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;
class TFormProgram;
class TFormTuning;

// One entry of the scale list: the picture control is W·Num/Den by H·Num/Den (integer
// division), and at "Ok" a length on the control is multiplied by Factor = Den/Num to
// reach the picture's own pixels.
struct TZoomScale {
    const char16_t* Text;
    int Num;
    int Den;
    double Factor() const { return double(Den) / Num; }
};

// Each entry applies the scale its text reads, so the factor at "Ok" always belongs to the
// scale the user sees: "10" shows a tenth (factor 10), "25" a quarter (4), "50" a half
// (2), "75" three quarters (4/3), "100" the picture's own size (1), "150" one and a half
// (2/3).
inline constexpr std::array<TZoomScale, 6> ZoomScales = {{
    {u"10", 1, 10},
    {u"25", 1, 4},
    {u"50", 1, 2},
    {u"75", 3, 4},
    {u"100", 1, 1},
    {u"150", 3, 2},
}};
inline constexpr int DefaultZoomEntry = 4; // "100"

// The fit of a crop frame drawn as (left, top, width, height) on a picture control of
// the given size: a negative width or height is turned round, the frame grows to 3:4
// (width:height), is cut to the control, shrinks back to 3:4 and keeps its centre; then a
// negative left or top is moved to 0. The right and bottom edges are not pulled in.
QRect FitCropFrame(int left, int top, int width, int height, QSize control);

// A picture file by its extension: ".jpg" and ".jpeg" as JPEG (libjpeg), ".bmp" as a
// Windows bitmap, anything else by whatever picture format its content has. False with
// a Russian message in error when it cannot be read; picture is then untouched.
bool LoadPictureFile(const QString& path, TPicture& picture, QString& error);

// The filters of the open-picture dialog, the photographs' own kinds first.
QStringList PictureFileFilters();

// Image1: the picture, stretched over the whole control. Shape1: the crop frame, an outline
// with a transparent inside whose whole area takes the mouse.
class TMouseArea : public QWidget {
public:
    explicit TMouseArea(QWidget* parent);

    using TMouseHandler = std::function<void(Qt::MouseButton button, QPoint pos)>;
    TMouseHandler OnMouseDown;
    TMouseHandler OnMouseMove;
    TMouseHandler OnMouseUp;
    std::function<void(QPainter& painter)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TFormNewPlayer : public QDialog {
public:
    explicit TFormNewPlayer(TFormTuning* tuning, QWidget* parent = nullptr);

    // After "Ok": the cut-out as a Windows bitmap file image, or empty when no frame was
    // shown (the player keeps the photograph it has).
    QByteArray PhotoStream;
    bool AddMode = true; // serving "Добавить" rather than "Изменить"
    int DragState = 0;   // 0 idle, 1 drawing the crop frame, 2 moving it
    int DragX = 0;       // where the frame was taken hold of, in its own coordinates
    int DragY = 0;
    EngineParameters Parameters; // what a computer player receives
    // The outside program that plays for a computer player of that kind; kept while the
    // user switches kinds, used only when RadioButton3 is chosen at "Ok".
    TProgramSettings Program;

    QFrame* Bevel1 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TMouseArea* Image1 = nullptr;
    TMouseArea* Shape1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr;            // masked; the eye shows it
    QAction* ActionShowPassword = nullptr; // the eye in Edit2, checked while it shows
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* BtnTuning = nullptr;
    QRadioButton* RadioButton3 = nullptr; // the computer played by an outside program
    QPushButton* BtnProgram = nullptr;    // "Программа": opens FormProgram
    TFormProgram* FormProgram = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QTimer* Timer1 = nullptr;

    // Asks for a picture file; an empty name is a cancel. The open-picture dialog with its
    // preview unless replaced (tests answer it themselves).
    std::function<QString(QWidget* parent)> GetPictureFileName;

    // The picture of Image1.
    const TPicture& Picture() const { return FPicture; }
    void SetPicture(const TPicture& picture);

    // The crop frame on the picture control, in the control's own coordinates (its width
    // and height are negative while it is drawn up or to the left).
    QRect Frame() const { return {FFrameLeft, FFrameTop, FFrameWidth, FFrameHeight}; }
    bool FrameShown() const { return FFrameShown; }
    // The factor at "Ok" of the selected scale.
    double ZoomFactor() const;

    // The engine parameter dialog's values into Parameters.
    void ReadTuning();
    // Sizes Image1 by the selected scale and rescales the crop frame with it.
    void ApplyZoom();
    // "Ok" is enabled exactly when a name is typed and, when adding, a frame is shown.
    void Edit1Change();

    void Button1Click();
    void BtnTuningClick();
    void ButtonOkClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void BtnProgramClick();
    // Into a computer player's record (its Engine already set), the kind chosen: the
    // program's block for RadioButton3, no block for RadioButton2; a person's record is left
    // alone. False, with a Russian message and record untouched, when the program's settings
    // are refused.
    bool StoreComputerKind(PlayerRecord& record, QString& error) const;
    // Shows the password as typed, or masks it again.
    void ShowPassword(bool shown);
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void ShowProgramTip();
    void Image1MouseDown(Qt::MouseButton button, QPoint pos);
    void Image1MouseMove(QPoint pos);
    void Image1MouseUp();
    void Shape1MouseDown(Qt::MouseButton button, QPoint pos);
    void Shape1MouseMove(QPoint pos);
    void Shape1MouseUp();
    void PlaceFrame();
    void SetFrameShown(bool shown);
    bool CutOut(QImage& photo) const;

    TFormTuning* FTuning;
    TPicture FPicture;
    QWidget* FPhotoArea = nullptr; // what ScrollBox1 scrolls: Image1 and Shape1
    int FFrameLeft = 212;
    int FFrameTop = 80;
    int FFrameWidth = 65;
    int FFrameHeight = 65;
    bool FFrameShown = false;
};
