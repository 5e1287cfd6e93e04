/*
 * Runs the dialog that creates a player: it loads a picture file, shows it zoomed in a scroll
 * area, lets the user drag a crop frame over it, and takes a name and one of three player kinds (a
 * person with a password, the built-in engine with its tuning, or an outside program). The frame's
 * numbers FFrameLeft, FFrameTop, FFrameWidth and FFrameHeight are in control pixels and are shared
 * by the mouse handlers, ApplyZoom, PlaceFrame and CutOut. DragState is 0 when idle, 1 while a new
 * frame is drawn and 2 while the frame is moved. Releasing the mouse starts Timer1, whose handler
 * trims the frame to a 3:4 shape. On Ok the framed part is cut out at the picture's own resolution
 * and kept in PhotoStream as a Windows bitmap file image.
 */
#include "players/NewPlayer.h"

#include "engine/Tuning.h"
#include "players/FileBytes.h"
#include "players/ProgramForm.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// An eye drawn on a small transparent square: open while the password is masked (press to
// show it), struck through while it is shown (press to hide it again).
QIcon EyeIcon(bool struck) {
    // The icon is drawn on a transparent 16×16 pixmap. The outline is two quadratic curves between
    // (1.5, 8) and (14.5, 8): the upper one is pulled by (8, 1.5) and the lower one by (8, 14.5).
    // Together they make the eye's almond shape, and the pupil is a filled circle of radius 2.4 at
    // the centre.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 60, 60);
    p.setPen(QPen(ink, 1.3));
    QPainterPath outline;
    outline.moveTo(1.5, 8);
    outline.quadTo(8, 1.5, 14.5, 8);
    outline.quadTo(8, 14.5, 1.5, 8);
    p.drawPath(outline);
    p.setBrush(ink);
    p.drawEllipse(QPointF(8, 8), 2.4, 2.4);
    if (struck) {
        p.setPen(QPen(ink, 1.6));
        // The strike runs from the lower left corner to the upper right corner, drawn a little
        // thicker than the outline.
        p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
    }
    p.end();
    return QIcon(pixmap);
}

// The dialog's fixed client size, applied by setFixedSize in the constructor; every control is
// then placed at fixed coordinates inside it.
constexpr int ClientWidth = 411;
constexpr int ClientHeight = 404;
// Picture files larger than this are not read.
constexpr qint64 MaxPictureFileSize = qint64(256) * 1024 * 1024;

const QString ProgramTitle = u"Борвиды"_s;

// The font is set on the dialog, so child widgets that set no font of their own inherit the
// 11-pixel sans serif.
QFont DialogFont() {
    QFont font(u"Sans Serif"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// Nearest integer, halves to even.
int RoundEven(double v) {
    // std::nearbyint follows the current rounding mode, which by default rounds to nearest with
    // ties to even: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

// The open-picture dialog: the file list with a preview of the chosen picture beside it.
QString OpenPictureDialog(QWidget* parent) {
    QFileDialog dialog(parent, u"Открыть"_s);
    // Qt's own dialog is used instead of the native one; setLabelText applies only to it, and the
    // preview is added to its grid layout.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(PictureFileFilters());
    dialog.setLabelText(QFileDialog::LookIn, u"Папка:"_s);
    dialog.setLabelText(QFileDialog::FileName, u"Имя файла:"_s);
    dialog.setLabelText(QFileDialog::FileType, u"Тип файлов:"_s);
    dialog.setLabelText(QFileDialog::Accept, u"Открыть"_s);
    dialog.setLabelText(QFileDialog::Reject, u"Отмена"_s);
    const QString noPreview = u"(нет)"_s;
    auto* preview = new QLabel(noPreview, &dialog);
    preview->setFixedSize(150, 200);
    preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    preview->setAlignment(Qt::AlignCenter);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        // The preview goes into a new column to the right of the existing ones and spans every
        // row.
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    QObject::connect(
        &dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
            TPicture picture;
            QString error;
            // isFile skips folders, which also raise currentChanged while the user browses.
            if (QFileInfo(path).isFile() && LoadPictureFile(path, picture, error)) {
                preview->setPixmap(QPixmap::fromImage(picture.Bitmap.scaled(
                    preview->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                preview->setToolTip(
                    u"%1 × %2"_s.arg(picture.Bitmap.width()).arg(picture.Bitmap.height()));
            } else {
                preview->clear();
                preview->setToolTip({});
            }
        });
    // An empty path means nothing was chosen, and Button1Click then does nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void ShowError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, ProgramTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

QStringList PictureFileFilters() {
    // Qt takes the patterns of each entry from its last parentheses. In the first entry
    // "(*.jpg,*.bmp)" is therefore only shown text, and "*.bmp *.jpg" is the actual filter.
    return {u"Фото (*.jpg,*.bmp) (*.bmp *.jpg)"_s, u"JPEG (*.jpg) (*.jpg)"_s,
            u"Bitmaps (*.bmp) (*.bmp)"_s, u"Все файлы (*)"_s};
}

// Frames drawn up or to the left have negative sizes and are first flipped. The short side is then
// grown to a width:height of 3:4, both sides are clipped to the control, and the other side is
// shrunk to keep 3:4, using integer division. Finally the result is centred on the drawn box and
// its corner clamped to 0. Example: left 10, top 10, width 30, height 80: since 120 < 240, width
// becomes 60; left moves by (30 − 60) / 2 = −15 to −5 and is clamped to 0, giving (0, 10, 60, 80).
// A 0×0 frame stays 0×0.
QRect FitCropFrame(int left, int top, int width, int height, QSize control) {
    int w = width;
    int h = height;
    if (w < 0) {
        left += w;
        w = -w;
    }
    if (h < 0) {
        top += h;
        h = -h;
    }
    const int oldWidth = w;
    const int oldHeight = h;
    if (4 * w > 3 * h) {
        h = 4 * w / 3;
    }
    if (4 * w < 3 * h) {
        w = 3 * h / 4;
    }
    w = std::min(w, control.width());
    h = std::min(h, control.height());
    if (3 * h < 4 * w) {
        w = 3 * h / 4;
    }
    if (3 * h > 4 * w) {
        h = 4 * w / 3;
    }
    left += (oldWidth - w) / 2;
    top += (oldHeight - h) / 2;
    return {std::max(left, 0), std::max(top, 0), w, h};
}

bool LoadPictureFile(const QString& path, TPicture& picture, QString& error) {
    // The decoder is chosen by the suffix in lower case, not by the file's contents.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString name = QFileInfo(path).fileName();
    if (suffix == u"jpg"_s || suffix == u"jpeg"_s || suffix == u"bmp"_s) {
        QByteArray data;
        QString readError;
        // The size limit is checked before anything is read, so an oversized file is refused
        // without loading it.
        if (ReadWholeFile(path, MaxPictureFileSize, data, readError) != TReadStatus::Ok) {
            error = readError;
            return false;
        }
        QImage image;
        if (suffix == u"bmp"_s) {
            // DecodeBitmapFileImage requires the data to start with "BM", so a .bmp file holding
            // another format is refused here.
            if (!DecodeBitmapFileImage(data, image)) {
                error = u"Файл «%1» не является рисунком BMP или поврежден."_s.arg(name);
                return false;
            }
            picture = TPicture::FromBitmap(image);
            return true;
        }
        if (!DecodeJpeg(data, image)) {
            error = u"Файл «%1» не является рисунком JPEG или поврежден."_s.arg(name);
            return false;
        }
        // The JPEG file's own bytes are kept in the picture beside its pixels, so that SavePhoto
        // can store them unchanged instead of encoding again.
        picture = {image, data};
        return true;
    }
    // Any other suffix goes to QImageReader. With setAutoTransform, an orientation recorded in the
    // file is applied while reading.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is read from the header before decoding. When the header gives no valid size, the
    // pixel limit is not checked before the read.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels) {
        error = u"Рисунок «%1» слишком велик."_s.arg(name);
        return false;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        error = u"Файл «%1» не удалось прочитать как рисунок."_s.arg(name);
        return false;
    }
    picture = TPicture::FromBitmap(image);
    return true;
}

// Forwards painting and mouse events to whichever callbacks are set; an event whose callback is
// empty is ignored.
TMouseArea::TMouseArea(QWidget* parent) : QWidget(parent) {}

void TMouseArea::paintEvent(QPaintEvent*) {
    if (OnPaint) {
        QPainter painter(this);
        OnPaint(painter);
    }
}

void TMouseArea::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) {
        OnMouseDown(event->button(), event->position().toPoint());
    }
}

void TMouseArea::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) {
        // For a move event Qt reports button() as NoButton, so the move handlers ignore the button
        // they are passed.
        OnMouseMove(event->button(), event->position().toPoint());
    }
}

void TMouseArea::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) {
        OnMouseUp(event->button(), event->position().toPoint());
    }
}

TFormNewPlayer::TFormNewPlayer(TFormTuning* tuning, QWidget* parent)
    : QDialog(parent), FTuning(tuning) {
    setWindowTitle(u"Загрузка фотографии"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    setFixedSize(ClientWidth, ClientHeight);
    // The engine parameters start at the dialog defaults. GetPictureFileName can be replaced to
    // supply a path without showing the file dialog.
    Parameters = EngineParameters::DialogDefaults();
    GetPictureFileName = OpenPictureDialog;

    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(16, 8, 393, 249);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Label2 = new QLabel(u"Фото"_s, this);
    Label2->setGeometry(20, 9, 60, 14);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(16, 24, 289, 225);
    // The photo area is not resized to the viewport; PlaceFrame sets its size, so scroll bars
    // appear once the zoomed picture or the frame is larger than the view.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    // Image1 and Shape1 are siblings inside this area, so the frame can reach past the picture's
    // edge.
    FPhotoArea = new QWidget;
    FPhotoArea->setAutoFillBackground(false);
    Image1 = new TMouseArea(FPhotoArea);
    Image1->setGeometry(0, 0, 177, 185);
    // The bitmap is stretched to Image1's whole rectangle, and ApplyZoom sets that size from the
    // zoom scale; this stretch is what displays the zoom.
    Image1->OnPaint = [this](QPainter& p) {
        if (!FPicture.IsEmpty()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(Image1->rect(), FPicture.Bitmap);
        }
    };
    Image1->OnMouseDown = [this](Qt::MouseButton b, QPoint pos) { Image1MouseDown(b, pos); };
    Image1->OnMouseMove = [this](Qt::MouseButton, QPoint pos) { Image1MouseMove(pos); };
    Image1->OnMouseUp = [this](Qt::MouseButton, QPoint) { Image1MouseUp(); };

    Shape1 = new TMouseArea(FPhotoArea);
    Shape1->setCursor(Qt::PointingHandCursor);
    Shape1->OnPaint = [this](QPainter& p) {
        // Black outline with a white line inside, so the frame shows on any photograph.
        const QRect r = Shape1->rect();
        p.setPen(Qt::black);
        // A one-pixel pen draws one pixel beyond the rectangle's right and bottom edges, so both
        // are pulled in by one to stay inside the widget.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (r.width() > 2 && r.height() > 2) {
            p.setPen(Qt::white);
            p.drawRect(r.adjusted(1, 1, -2, -2));
        }
    };
    Shape1->OnMouseDown = [this](Qt::MouseButton b, QPoint pos) { Shape1MouseDown(b, pos); };
    Shape1->OnMouseMove = [this](Qt::MouseButton, QPoint pos) { Shape1MouseMove(pos); };
    Shape1->OnMouseUp = [this](Qt::MouseButton, QPoint) { Shape1MouseUp(); };
    Shape1->hide();
    FPhotoArea->resize(Image1->size());
    ScrollBox1->setWidget(FPhotoArea);

    Button1 = new QPushButton(u"Из файла"_s, this);
    Button1->setGeometry(312, 32, 89, 25);
    connect(Button1, &QPushButton::clicked, this, &TFormNewPlayer::Button1Click);

    Label1 = new QLabel(u"Масштаб"_s, this);
    Label1->setGeometry(312, 200, 89, 21);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(312, 224, 89, 22);
    // The combo entries follow ZoomScales one to one, so a combo index is also an index into
    // ZoomScales.
    for (const TZoomScale& scale : ZoomScales) {
        ComboBox1->addItem(QString::fromUtf16(scale.Text));
    }
    ComboBox1->setCurrentIndex(DefaultZoomEntry);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ApplyZoom(); });
    Label1->setBuddy(ComboBox1);

    Label3 = new QLabel(u"Имя"_s, this);
    Label3->setGeometry(8, 270, 44, 21);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(56, 270, 233, 21);
    Edit1->setMaxLength(20);
    Label3->setBuddy(Edit1);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });

    GroupBox1 = new QGroupBox(u" Человек "_s, this);
    GroupBox1->setGeometry(8, 296, 281, 41);
    RadioButton1 = new QRadioButton(GroupBox1);
    RadioButton1->setGeometry(10, 17, 18, 18);
    // The three radio buttons sit in two group boxes, so automatic exclusivity would not cover
    // them. The click handlers check one and uncheck the other two, and clicking the checked
    // button leaves it checked.
    RadioButton1->setAutoExclusive(false);
    RadioButton1->setChecked(true);
    RadioButton1->setToolTip(u"Человек"_s);
    connect(RadioButton1, &QRadioButton::clicked, this, &TFormNewPlayer::RadioButton1Click);
    Label4 = new QLabel(u"Пароль"_s, GroupBox1);
    Label4->setGeometry(34, 15, 44, 21);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setGeometry(80, 15, 193, 21);
    Edit2->setMaxLength(12);
    Edit2->setEchoMode(QLineEdit::Password);
    Label4->setBuddy(Edit2);
    // The eye at the field's right end shows the typed password while it is pressed in.
    ActionShowPassword = Edit2->addAction(EyeIcon(false), QLineEdit::TrailingPosition);
    ActionShowPassword->setCheckable(true);
    ActionShowPassword->setToolTip(u"Показать пароль"_s);
    connect(ActionShowPassword, &QAction::toggled, this, &TFormNewPlayer::ShowPassword);
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit1Change(); });

    GroupBox2 = new QGroupBox(u" Компьютер "_s, this);
    GroupBox2->setGeometry(8, 344, 281, 49);
    RadioButton2 = new QRadioButton(GroupBox2);
    RadioButton2->setGeometry(10, 21, 18, 18);
    RadioButton2->setAutoExclusive(false);
    RadioButton2->setToolTip(u"Компьютер"_s);
    connect(RadioButton2, &QRadioButton::clicked, this, &TFormNewPlayer::RadioButton2Click);
    BtnTuning = new QPushButton(u"Настройка"_s, GroupBox2);
    BtnTuning->setGeometry(80, 17, 89, 25);
    BtnTuning->setEnabled(false);
    connect(BtnTuning, &QPushButton::clicked, this, &TFormNewPlayer::BtnTuningClick);
    // Beside the built-in engine, in the same box: the computer played by an outside program.
    RadioButton3 = new QRadioButton(GroupBox2);
    RadioButton3->setGeometry(178, 21, 18, 18);
    RadioButton3->setAutoExclusive(false);
    RadioButton3->setToolTip(u"Внешняя программа (UCI)"_s);
    connect(RadioButton3, &QRadioButton::clicked, this, &TFormNewPlayer::RadioButton3Click);
    BtnProgram = new QPushButton(u"Программа"_s, GroupBox2);
    BtnProgram->setGeometry(196, 17, 79, 25);
    BtnProgram->setEnabled(false);
    connect(BtnProgram, &QPushButton::clicked, this, &TFormNewPlayer::BtnProgramClick);
    // Created once and reused each time the program settings are edited.
    FormProgram = new TFormProgram(this);

    ButtonOk = new QPushButton(u"Ok"_s, this);
    ButtonOk->setGeometry(312, 272, 89, 25);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormNewPlayer::ButtonOkClick);
    ButtonCancel = new QPushButton(u"Отмена"_s, this);
    ButtonCancel->setGeometry(312, 356, 89, 25);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Enter means "Ok" (when it is enabled), never "Из файла" or "Настройка".
    for (QPushButton* button : {Button1, BtnTuning, BtnProgram, ButtonCancel}) {
        button->setAutoDefault(false);
    }
    ButtonOk->setDefault(true);

    Timer1 = new QTimer(this);
    // The timer fires once (its handler stops it), so fitting the frame runs about 10 ms after the
    // mouse release has been handled.
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TFormNewPlayer::Timer1Timer);
}

void TFormNewPlayer::showEvent(QShowEvent* event) {
    // Only a show requested by the program resets the dialog; a show from the window system, such
    // as restoring a minimized window, leaves the state as it was.
    if (!event->spontaneous()) {
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TFormNewPlayer::ShowPassword(bool shown) {
    Edit2->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    ActionShowPassword->setIcon(EyeIcon(shown));
    ActionShowPassword->setToolTip(shown ? u"Скрыть пароль"_s : u"Показать пароль"_s);
    // setChecked raises toggled, which calls this method again. The second call finds the action
    // already matching and stops, so the recursion goes one level deep.
    if (ActionShowPassword->isChecked() != shown) {
        ActionShowPassword->setChecked(shown);
    }
}

void TFormNewPlayer::FormActivate() {
    // Whoever opens the editor next sees the stored password masked again.
    ShowPassword(false);
    // The frame is hidden before ApplyZoom, so ApplyZoom does not rescale the frame numbers left
    // from the last use. The picture itself is kept.
    SetFrameShown(false);
    DragState = 0;
    ComboBox1->setCurrentIndex(DefaultZoomEntry);
    ApplyZoom();
    ButtonOk->setEnabled(false);
    ShowProgramTip();
}

void TFormNewPlayer::SetPicture(const TPicture& picture) {
    FPicture = picture;
    Image1->update();
}

double TFormNewPlayer::ZoomFactor() const {
    const int entry = ComboBox1->currentIndex();
    // When the combo has no valid selection (index −1), the factor is 1.0.
    return entry >= 0 && entry < int(ZoomScales.size()) ? ZoomScales[size_t(entry)].Factor() : 1.0;
}

void TFormNewPlayer::ReadTuning() {
    Parameters = FTuning->ReadTuning();
}

void TFormNewPlayer::ApplyZoom() {
    // The old width is read before the resize, so the frame can be scaled by new width over old
    // width and stay over the same part of the picture. Example: going from 177 to 354 pixels
    // gives a ratio of 2, so a frame left of 10 becomes 20.
    const int w0 = Image1->width();
    const int entry = ComboBox1->currentIndex();
    const TZoomScale scale =
        entry >= 0 && entry < int(ZoomScales.size()) ? ZoomScales[size_t(entry)] : ZoomScales[4];
    const QSize picture = FPicture.IsEmpty() ? QSize(0, 0) : FPicture.Bitmap.size();
    // The product is taken in 64 bits before dividing by Den, then truncated to int.
    Image1->resize(int(qint64(picture.width()) * scale.Num / scale.Den),
                   int(qint64(picture.height()) * scale.Num / scale.Den));
    if (FFrameShown && w0 > 0) {
        const double ratio = double(Image1->width()) / w0;
        FFrameLeft = RoundEven(FFrameLeft * ratio);
        FFrameTop = RoundEven(FFrameTop * ratio);
        FFrameWidth = RoundEven(FFrameWidth * ratio);
        FFrameHeight = RoundEven(FFrameHeight * ratio);
    }
    PlaceFrame();
}

void TFormNewPlayer::Edit1Change() {
    // Ok needs a name, and in AddMode also a frame. Every change to the name, the frame or the
    // settings calls this.
    ButtonOk->setEnabled(!Edit1->text().isEmpty() && (!AddMode || FFrameShown));
}

// The frame and the scrolled area follow the frame's numbers. The area covers the picture
// and, when the frame reaches beyond it, the frame too.
void TFormNewPlayer::PlaceFrame() {
    // normalized gives a frame still being drawn with a negative width or height a valid geometry.
    const QRect frame = QRect(FFrameLeft, FFrameTop, FFrameWidth, FFrameHeight).normalized();
    Shape1->setGeometry(frame);
    QSize area = Image1->size();
    if (FFrameShown) {
        area = area.expandedTo(QSize(frame.right() + 1, frame.bottom() + 1));
    }
    FPhotoArea->resize(area);
}

void TFormNewPlayer::SetFrameShown(bool shown) {
    FFrameShown = shown;
    Shape1->setVisible(shown);
    if (shown) {
        // Raised above Image1 so that presses inside the frame reach Shape1 and move it instead of
        // starting a new frame.
        Shape1->raise();
    }
    PlaceFrame();
}

void TFormNewPlayer::Image1MouseDown(Qt::MouseButton button, QPoint pos) {
    // A left press on a loaded picture starts a new 0×0 frame at the pointer, and moving the mouse
    // then sets its size. A right press removes the frame.
    if (button == Qt::LeftButton && !FPicture.IsEmpty()) {
        FFrameLeft = pos.x();
        FFrameTop = pos.y();
        FFrameWidth = 0;
        FFrameHeight = 0;
        DragState = 1;
        SetFrameShown(true);
    } else if (button == Qt::RightButton) {
        DragState = 0;
        SetFrameShown(false);
    }
    Edit1Change();
}

void TFormNewPlayer::Image1MouseMove(QPoint pos) {
    if (DragState != 1) {
        return;
    }
    // Width and height go negative when the pointer moves up or left of the starting corner;
    // PlaceFrame and FitCropFrame both handle that.
    FFrameWidth = pos.x() - FFrameLeft;
    FFrameHeight = pos.y() - FFrameTop;
    PlaceFrame();
}

void TFormNewPlayer::Image1MouseUp() {
    DragState = 0;
    Timer1->start();
}

void TFormNewPlayer::Timer1Timer() {
    Timer1->stop();
    if (!FFrameShown) {
        return;
    }
    const QRect fitted =
        FitCropFrame(FFrameLeft, FFrameTop, FFrameWidth, FFrameHeight, Image1->size());
    FFrameLeft = fitted.left();
    FFrameTop = fitted.top();
    FFrameWidth = fitted.width();
    FFrameHeight = fitted.height();
    // A click without a drag leaves nothing to cut out: no frame then.
    SetFrameShown(FFrameWidth > 0 && FFrameHeight > 0);
    Edit1Change();
}

void TFormNewPlayer::Shape1MouseDown(Qt::MouseButton button, QPoint pos) {
    if (button == Qt::LeftButton) {
        // DragX and DragY hold the point taken hold of, measured from the frame's corner.
        DragState = 2;
        DragX = pos.x();
        DragY = pos.y();
    } else if (button == Qt::RightButton) {
        DragState = 0;
        SetFrameShown(false);
    }
    Edit1Change();
}

// The point taken hold of stays under the pointer: pos is measured from the frame where
// it stands when the event arrives, so DragX and DragY keep their values.
void TFormNewPlayer::Shape1MouseMove(QPoint pos) {
    if (DragState != 2) {
        return;
    }
    // Both the frame and pos move together, so the difference is the pointer's movement since the
    // last event.
    FFrameLeft += pos.x() - DragX;
    FFrameTop += pos.y() - DragY;
    PlaceFrame();
}

void TFormNewPlayer::Shape1MouseUp() {
    DragState = 0;
}

void TFormNewPlayer::RadioButton1Click() {
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    RadioButton3->setChecked(false);
    // The password field is enabled only for a person, Настройка only for the built-in engine and
    // Программа only for the outside program.
    Edit2->setEnabled(true);
    BtnTuning->setEnabled(false);
    BtnProgram->setEnabled(false);
}

void TFormNewPlayer::RadioButton2Click() {
    RadioButton2->setChecked(true);
    RadioButton1->setChecked(false);
    RadioButton3->setChecked(false);
    Edit2->setEnabled(false);
    BtnTuning->setEnabled(true);
    BtnProgram->setEnabled(false);
}

void TFormNewPlayer::RadioButton3Click() {
    RadioButton3->setChecked(true);
    RadioButton1->setChecked(false);
    RadioButton2->setChecked(false);
    Edit2->setEnabled(false);
    BtnTuning->setEnabled(false);
    BtnProgram->setEnabled(true);
}

void TFormNewPlayer::BtnProgramClick() {
    // The program dialog starts from the current Program and only replaces it when Ok is pressed;
    // Cancel leaves it as it was.
    FormProgram->FillProgram(Program);
    if (FormProgram->exec() == QDialog::Accepted) {
        Program = FormProgram->Settings;
        ShowProgramTip();
        Edit1Change();
    }
}

void TFormNewPlayer::ShowProgramTip() {
    BtnProgram->setToolTip(Program.Program.trimmed().isEmpty()
                               ? u"Внешняя программа: не задана"_s
                               : u"Внешняя программа: "_s + ProgramCommandLine(Program));
}

// An outside program writes its settings into the record, which can fail with an error. The
// built-in engine clears any program settings. For a person the record is left as it is.
bool TFormNewPlayer::StoreComputerKind(PlayerRecord& record, QString& error) const {
    if (RadioButton3->isChecked()) {
        return SetProgramSettings(record, Program, error);
    }
    if (RadioButton2->isChecked()) {
        ClearProgramSettings(record);
    }
    return true;
}

void TFormNewPlayer::BtnTuningClick() {
    // The tuning dialog is filled from Parameters, and ReadTuning copies its values back only when
    // the dialog is accepted.
    FTuning->FillTuning(Parameters);
    if (FTuning->exec() == QDialog::Accepted) {
        ReadTuning();
        Edit1Change();
    }
}

void TFormNewPlayer::Button1Click() {
    const QString path = GetPictureFileName ? GetPictureFileName(this) : QString();
    if (path.isEmpty()) {
        return;
    }
    TPicture picture;
    QString error;
    // When loading fails the message is shown and the current picture and frame stay as they were.
    if (!LoadPictureFile(path, picture, error)) {
        ShowError(this, error);
        return;
    }
    SetPicture(picture);
    // A new picture gets new frame numbers, so the old frame is removed and Ok is disabled until a
    // frame is drawn again.
    ApplyZoom();
    DragState = 0;
    SetFrameShown(false);
    ButtonOk->setEnabled(false);
}

// The framed part of the picture at the picture's own resolution: every length on the
// control times the factor of the scale shown. Parts of the frame beyond the picture come
// out white.
bool TFormNewPlayer::CutOut(QImage& photo) const {
    if (FPicture.IsEmpty()) {
        return false;
    }
    // Each edge is rounded on its own, so the source rectangle's size can differ by a pixel from
    // width × height. Example: with a factor of 2, a frame of (10, 20, 60, 80) gives a 120×160
    // output taken from source (20, 40, 120, 160).
    const double f = ZoomFactor();
    const int width = RoundEven(FFrameWidth * f);
    const int height = RoundEven(FFrameHeight * f);
    if (width <= 0 || height <= 0 || qint64(width) * height > MaxPicturePixels) {
        return false;
    }
    const int left = RoundEven(FFrameLeft * f);
    const int top = RoundEven(FFrameTop * f);
    const int right = RoundEven((FFrameLeft + FFrameWidth) * f);
    const int bottom = RoundEven((FFrameTop + FFrameHeight) * f);
    const QRectF source(left, top, right - left, bottom - top);
    if (source.isEmpty()) {
        return false;
    }

    QImage out(width, height, QImage::Format_RGB32);
    if (out.isNull()) {
        return false;
    }
    out.fill(Qt::white);
    // Only the part of the source that overlaps the picture is painted, scaled into the matching
    // place in the output. Example: with a 100×100 picture, the overlap is (20, 40, 80, 60), and
    // with scale 1 it fills (0, 0, 80, 60); the rest stays white. A frame lying wholly outside the
    // picture gives an all-white image.
    const QRectF inside = source & QRectF(FPicture.Bitmap.rect());
    if (!inside.isEmpty()) {
        const double sx = width / source.width();
        const double sy = height / source.height();
        const QRectF target((inside.left() - source.left()) * sx,
                            (inside.top() - source.top()) * sy, inside.width() * sx,
                            inside.height() * sy);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, FPicture.Bitmap, inside);
    }
    photo = out;
    return true;
}

void TFormNewPlayer::ButtonOkClick() {
    // A player of the program kind needs a program whose settings the record can keep.
    if (RadioButton3->isChecked()) {
        QString error;
        if (Program.Program.trimmed().isEmpty()) {
            ShowError(this, u"Не указана программа: нажмите «Программа» и задайте ее "
                            u"командную строку."_s);
            return;
        }
        if (!EncodeProgramBlock(Program, error)) {
            ShowError(this, error);
            return;
        }
    }
    // Without a frame the player is accepted with an empty PhotoStream, meaning no photograph.
    if (!FFrameShown) {
        PhotoStream.clear();
        accept();
        return;
    }
    QImage photo;
    QByteArray bitmap;
    if (CutOut(photo)) {
        bitmap = BitmapFileImage(photo);
    }
    // An empty result means either the cut-out or writing the bitmap failed; the dialog then stays
    // open with the error shown.
    if (bitmap.isEmpty()) {
        ShowError(this, u"Ошибка загрузки изображения."_s);
        return;
    }
    PhotoStream = bitmap;
    accept();
}
