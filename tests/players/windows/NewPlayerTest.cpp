// The player editor: its controls, the scale list, drawing, fitting and moving the crop
// frame, when "Ok" may be pressed, and the cut-out at the picture's own resolution.

#include "players/NewPlayer.h"

#include "engine/Tuning.h"

#include "Screenshots.h"
#include "WindowTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The quadrants meet at (w / 2, h / 2), which the cut-out test relies on to find the corner inside
// the photo.
QImage QuadrantPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, QColor(200, 30, 30));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(30, 160, 40));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(30, 50, 200));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(240, 220, 40));
    return image;
}

// Every test starts with a shown 600 × 800 picture. At the "100" scale the picture control is also
// 600 × 800, so mouse coordinates on it are picture pixels.
class NewPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Editor.SetPicture(TPicture::FromBitmap(QuadrantPicture(600, 800)));
        Editor.show();
    }

    // Draws a frame on the picture control from one point to another, as the mouse does,
    // and waits for the fit that follows the release.
    void DrawFrame(QPoint from, QPoint to) {
        // The press, a midway move and the release arrive in order, as in a real drag, so at least
        // one move happens with the button held before the end point.
        QTest::mousePress(Editor.Image1, Qt::LeftButton, {}, from);
        QTest::mouseMove(Editor.Image1, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(Editor.Image1, to);
        QTest::mouseRelease(Editor.Image1, Qt::LeftButton, {}, to);
        // The fit runs from Timer1 after the release, not inside it. Waiting until the timer stops
        // makes Frame() hold the fitted rectangle.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Editor.Timer1->isActive(); }));
    }

    // The frame's own coordinates of a point on the picture control, where the frame
    // stands now.
    QPoint OnFrame(QPoint onPicture) const { return onPicture - Editor.Shape1->pos(); }

    // Declared before Editor, so it is constructed first, giving the editor a live pointer, and
    // destroyed after it.
    TFormTuning Tuning;
    TFormNewPlayer Editor{&Tuning};
};

TEST_F(NewPlayerTest, ControlsTextsAndPlaces) {
    EXPECT_EQ(Editor.windowTitle(), u"Загрузка фотографии"_s);
    EXPECT_EQ(Editor.size(), QSize(411, 404));
    EXPECT_EQ(Editor.ScrollBox1->geometry(), QRect(16, 24, 289, 225));
    EXPECT_EQ(Editor.Bevel1->geometry(), QRect(16, 8, 393, 249));
    EXPECT_EQ(Editor.Label2->text(), u"Фото"_s);
    EXPECT_EQ(Editor.Button1->text(), u"Из файла"_s);
    EXPECT_EQ(Editor.Button1->pos(), QPoint(312, 32));
    EXPECT_EQ(Editor.Label1->text(), u"Масштаб"_s);
    EXPECT_EQ(Editor.ComboBox1->pos(), QPoint(312, 224));
    EXPECT_EQ(Editor.Label3->text(), u"Имя"_s);
    EXPECT_EQ(Editor.Edit1->pos(), QPoint(56, 270));
    EXPECT_EQ(Editor.GroupBox1->title(), u" Человек "_s);
    EXPECT_EQ(Editor.GroupBox1->geometry(), QRect(8, 296, 281, 41));
    EXPECT_EQ(Editor.Label4->text(), u"Пароль"_s);
    EXPECT_EQ(Editor.GroupBox2->title(), u" Компьютер "_s);
    EXPECT_EQ(Editor.GroupBox2->geometry(), QRect(8, 344, 281, 49));
    EXPECT_EQ(Editor.BtnTuning->text(), u"Настройка"_s);
    EXPECT_EQ(Editor.ButtonOk->text(), u"Ok"_s);
    EXPECT_EQ(Editor.ButtonOk->pos(), QPoint(312, 272));
    EXPECT_EQ(Editor.ButtonCancel->text(), u"Отмена"_s);
    EXPECT_EQ(Editor.ButtonCancel->pos(), QPoint(312, 356));
    EXPECT_EQ(Editor.Timer1->interval(), 10);

    QStringList entries;
    // Collects the scale entries in list order; index i matches the setCurrentIndex values used in
    // the tests below.
    for (int i = 0; i < Editor.ComboBox1->count(); ++i) {
        entries << Editor.ComboBox1->itemText(i);
    }
    EXPECT_EQ(entries, QStringList({u"10"_s, u"25"_s, u"50"_s, u"75"_s, u"100"_s, u"150"_s}));
    // QFileDialog takes the patterns from the last parenthesised group of each filter, so in the
    // first entry the "(*.jpg,*.bmp)" group is only part of its caption.
    EXPECT_EQ(PictureFileFilters(),
              QStringList({u"Фото (*.jpg,*.bmp) (*.bmp *.jpg)"_s, u"JPEG (*.jpg) (*.jpg)"_s,
                           u"Bitmaps (*.bmp) (*.bmp)"_s, u"Все файлы (*)"_s}));
}

TEST_F(NewPlayerTest, NameAndPasswordCannotBeTypedLonger) {
    // The 28-character name comes back as its first 20 characters and the 16-character password as
    // its first 12, so the fields stop input at 20 and 12.
    TypeText(Editor.Edit1, u"Александр Васильевич Суворов"_s);
    EXPECT_EQ(Editor.Edit1->text(), u"Александр Васильевич"_s);
    TypeText(Editor.Edit2, u"0123456789abcdef"_s);
    EXPECT_EQ(Editor.Edit2->text(), u"0123456789ab"_s);
}

TEST_F(NewPlayerTest, EachScaleEntrySizesThePictureAsItReads) {
    const struct {
        int Entry;
        QSize Control;
        double Factor;
    } cases[] = {
        {0, {60, 80}, 10},        {1, {150, 200}, 4}, {2, {300, 400}, 2},
        {3, {450, 600}, 4.0 / 3}, {4, {600, 800}, 1}, {5, {900, 1200}, 2.0 / 3},
    };
    // Factor = picture width / control width. Entry 3 gives a 450-pixel control and 600 / 450 =
    // 4/3; entry 0 gives 60 pixels and a factor of 10. The heights keep the picture's 3:4.
    for (const auto& c : cases) {
        Editor.ComboBox1->setCurrentIndex(c.Entry);
        EXPECT_EQ(Editor.Image1->size(), c.Control) << "entry " << c.Entry;
        EXPECT_DOUBLE_EQ(Editor.ZoomFactor(), c.Factor) << "entry " << c.Entry;
        // The factor takes the control back to the picture.
        EXPECT_NEAR(Editor.Image1->width() * Editor.ZoomFactor(), 600, 1) << "entry " << c.Entry;
    }
}

TEST_F(NewPlayerTest, TheScaleListShowsHundredEachTimeTheDialogOpens) {
    // Picks "25" first, so the reset to "100" on reopening can be seen.
    Editor.ComboBox1->setCurrentIndex(1);
    Editor.hide();
    Editor.show();
    EXPECT_EQ(Editor.ComboBox1->currentText(), u"100"_s);
    EXPECT_EQ(Editor.Image1->size(), QSize(600, 800));
    // Reopening also drops any frame and disables Ok.
    EXPECT_FALSE(Editor.FrameShown());
    EXPECT_FALSE(Editor.ButtonOk->isEnabled());
}

TEST_F(NewPlayerTest, ChangingTheScaleRescalesTheFrame) {
    DrawFrame(QPoint(30, 40), QPoint(90, 120));
    ASSERT_EQ(Editor.Frame(), QRect(30, 40, 60, 80));
    // Going from a 600- to a 300-pixel control halves all four values: (30, 40, 60, 80) becomes
    // (15, 20, 30, 40).
    Editor.ComboBox1->setCurrentIndex(2); // "50": half the size
    EXPECT_EQ(Editor.Frame(), QRect(15, 20, 30, 40));
    Editor.ComboBox1->setCurrentIndex(3); // "75": 450 / 300 = 1.5
    EXPECT_EQ(Editor.Frame(), QRect(22, 30, 45, 60)) << "22.5 goes to the even 22";
    // The shape on screen follows the rescaled frame.
    EXPECT_EQ(Editor.Shape1->geometry(), QRect(22, 30, 45, 60));
}

// The drawn rectangle is normalised, then its short side grows about its centre to 3:4. For
// example, 60 × 60 at top 100 has centre 130 and becomes 80 tall from top 90. The backward square
// from (200, 200) first becomes (140, 140, 60, 60), centre 170, top 130.
TEST(CropFitTest, FitsToThreeByFour) {
    const struct {
        const char* Name;
        QRect Drawn; // left, top, width, height as drawn (width and height may be negative)
        QSize Control;
        QRect Fitted;
    } cases[] = {
        {"60 x 60 grows to 60 x 80 about its centre",
         {100, 100, 60, 60},
         {600, 800},
         {100, 90, 60, 80}},
        {"drawn up and to the left ends positive",
         {200, 200, -60, -80},
         {600, 800},
         {140, 120, 60, 80}},
        {"drawn up and to the left, square", {200, 200, -60, -60}, {600, 800}, {140, 130, 60, 80}},
        {"too tall grows in width", {50, 50, 30, 80}, {600, 800}, {35, 50, 60, 80}},
        {"already 3:4 stays", {10, 20, 90, 120}, {600, 800}, {10, 20, 90, 120}},
        {"larger than the control is cut and shrunk back",
         {10, 10, 500, 300},
         {200, 150},
         {204, 85, 112, 149}},
        {"a top above the picture goes to 0", {5, 5, 60, 20}, {600, 800}, {5, 0, 60, 80}},
        {"a click without a drag stays empty", {40, 40, 0, 0}, {600, 800}, {40, 40, 0, 0}},
    };
    // The "top above the picture" case: 60 × 20 at top 5 has centre 15, so 80 rows would start at
    // −25, and the top is clamped to 0.
    for (const auto& c : cases) {
        const QRect fitted =
            FitCropFrame(c.Drawn.x(), c.Drawn.y(), c.Drawn.width(), c.Drawn.height(), c.Control);
        EXPECT_EQ(fitted, c.Fitted) << c.Name;
        // Allows for rounding. For example, 112 × 149 gives |448 − 447| = 1, within the limit of
        // 4.
        EXPECT_LE(std::abs(4 * fitted.width() - 3 * fitted.height()), 4) << c.Name;
    }
}

TEST_F(NewPlayerTest, ASquareDrawnWithTheMouseBecomesThreeByFour) {
    DrawFrame(QPoint(100, 100), QPoint(160, 160));
    EXPECT_TRUE(Editor.FrameShown());
    EXPECT_EQ(Editor.Frame(), QRect(100, 90, 60, 80));
    EXPECT_EQ(Editor.Shape1->geometry(), QRect(100, 90, 60, 80));
    EXPECT_TRUE(Editor.Shape1->isVisible());
}

TEST_F(NewPlayerTest, AFrameDrawnBackwardsEndsPositive) {
    QTest::mousePress(Editor.Image1, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(Editor.Image1, QPoint(140, 120));
    // While the button is held, Frame() keeps the signed extent measured from the press point, but
    // Shape1 is drawn normalised.
    EXPECT_EQ(Editor.Frame(), QRect(200, 200, -60, -80)) << "negative while dragging";
    EXPECT_EQ(Editor.Shape1->geometry(), QRect(140, 120, 60, 80)) << "yet drawn where it is";
    QTest::mouseRelease(Editor.Image1, Qt::LeftButton, {}, QPoint(140, 120));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Editor.Timer1->isActive(); }));
    // After the fit the frame is normalised to (140, 120); 60 × 80 is already 3:4, so the size
    // stays.
    EXPECT_EQ(Editor.Frame(), QRect(140, 120, 60, 80));
}

TEST_F(NewPlayerTest, AFrameLargerThanTheControlIsCutAndShrunkBack) {
    // At entry 0 the control is 60 × 80, and the drag to (300, 200) ends well outside it.
    Editor.ComboBox1->setCurrentIndex(0); // a 60 × 80 control
    DrawFrame(QPoint(5, 5), QPoint(300, 200));
    const QRect frame = Editor.Frame();
    EXPECT_LE(frame.width(), 60);
    EXPECT_LE(frame.height(), 80);
    // Exactly 60 × 80 shows the frame is cut to the control and then fitted to 3:4, which fills
    // the whole control.
    EXPECT_EQ(frame.size(), QSize(60, 80));
    EXPECT_GE(frame.left(), 0);
    EXPECT_GE(frame.top(), 0);
}

TEST_F(NewPlayerTest, AClickWithoutADragLeavesNoFrame) {
    Editor.Edit1->setText(u"Игрок"_s);
    // Press and release at one point make a zero-size frame, so no frame is shown and Ok stays
    // disabled even though a name is set.
    DrawFrame(QPoint(50, 50), QPoint(50, 50));
    EXPECT_FALSE(Editor.FrameShown());
    EXPECT_FALSE(Editor.ButtonOk->isEnabled()) << "nothing to cut out";
}

TEST_F(NewPlayerTest, TheFrameFollowsThePointerWhenMoved) {
    DrawFrame(QPoint(100, 100), QPoint(160, 180));
    const QRect start = Editor.Frame();
    // Take hold of the frame 10 pixels inside its corner and move the pointer in steps;
    // each event is measured from where the frame stands when it arrives.
    QPoint pointer = start.topLeft() + QPoint(10, 10);
    // The press lands 10 pixels inside the frame. DragState 2 marks a move in progress, and the
    // release returns it to 0.
    QTest::mousePress(Editor.Shape1, Qt::LeftButton, {}, OnFrame(pointer));
    EXPECT_EQ(Editor.DragState, 2);
    // The steps add up to (25, 55), the offset the frame must end at if every move is applied
    // without lag.
    for (QPoint step : {QPoint(20, 15), QPoint(10, 10), QPoint(-5, 30)}) {
        pointer += step;
        QTest::mouseMove(Editor.Shape1, OnFrame(pointer));
    }
    QTest::mouseRelease(Editor.Shape1, Qt::LeftButton, {}, OnFrame(pointer));
    EXPECT_EQ(Editor.DragState, 0);
    EXPECT_EQ(Editor.Frame(), start.translated(25, 55)) << "no lag behind the pointer";
    EXPECT_EQ(Editor.Frame().size(), start.size()) << "moving does not refit";
}

TEST_F(NewPlayerTest, ARightClickHidesTheFrame) {
    // AddMode makes Ok depend on the frame, so losing the frame shows up as a disabled Ok.
    Editor.AddMode = true;
    Editor.Edit1->setText(u"Игрок"_s);
    DrawFrame(QPoint(20, 20), QPoint(80, 100));
    EXPECT_TRUE(Editor.ButtonOk->isEnabled());
    // A right press on the frame itself hides it; after redrawing, a right press elsewhere on the
    // picture hides it too.
    QTest::mousePress(Editor.Shape1, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Editor.FrameShown());
    EXPECT_FALSE(Editor.ButtonOk->isEnabled());
    DrawFrame(QPoint(20, 20), QPoint(80, 100));
    QTest::mousePress(Editor.Image1, Qt::RightButton, {}, QPoint(300, 300));
    EXPECT_FALSE(Editor.FrameShown());
}

TEST_F(NewPlayerTest, OkNeedsANameAndWhenAddingAFrame) {
    const struct {
        bool AddMode;
        bool Name;
        bool Frame;
        bool Enabled;
    } cases[] = {
        {true, false, false, false}, {true, true, false, false},   {true, false, true, false},
        {true, true, true, true},    {false, false, false, false}, {false, true, false, true},
        {false, true, true, true},
    };
    // In AddMode, Ok needs both a name and a frame; otherwise the name alone is enough.
    for (const auto& c : cases) {
        // Hiding and showing again resets the scale, frame and Ok between cases. The name is
        // cleared before showing.
        Editor.hide();
        Editor.AddMode = c.AddMode;
        Editor.Edit1->clear();
        Editor.show();
        EXPECT_FALSE(Editor.ButtonOk->isEnabled()) << "disabled whenever the dialog opens";
        if (c.Frame) {
            DrawFrame(QPoint(20, 20), QPoint(80, 100));
        }
        if (c.Name) {
            TypeText(Editor.Edit1, u"Игрок"_s);
        }
        EXPECT_EQ(Editor.ButtonOk->isEnabled(), c.Enabled)
            << "add " << c.AddMode << " name " << c.Name << " frame " << c.Frame;
    }
}

TEST_F(NewPlayerTest, TheCutOutIsAtThePicturesOwnResolution) {
    Editor.SetPicture(TPicture::FromBitmap(QuadrantPicture(400, 400)));
    Editor.ComboBox1->setCurrentIndex(2); // "50": a 200 × 200 control, factor 2
    ASSERT_EQ(Editor.Image1->size(), QSize(200, 200));
    // 75 × 100 is already 3:4, so the fit leaves the frame at (50, 50, 75, 100).
    DrawFrame(QPoint(50, 50), QPoint(125, 150)); // 75 × 100, already 3:4
    ASSERT_EQ(Editor.Frame(), QRect(50, 50, 75, 100));
    Editor.Edit1->setText(u"Игрок"_s);
    QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(Editor.result(), QDialog::Accepted);

    // With factor 2 the frame maps to source (100, 100, 150, 200), and PhotoStream holds that
    // cut-out as a bitmap file.
    QImage photo;
    ASSERT_TRUE(DecodeBitmapFileImage(Editor.PhotoStream, photo));
    // Source (100, 100) to (250, 300) of the picture, whose quadrants meet at (200, 200).
    EXPECT_EQ(photo.size(), QSize(150, 200));
    EXPECT_TRUE(Near(photo.pixel(5, 5), qRgb(200, 30, 30), 2));
    EXPECT_TRUE(Near(photo.pixel(140, 5), qRgb(30, 160, 40), 2));
    EXPECT_TRUE(Near(photo.pixel(5, 195), qRgb(30, 50, 200), 2));
    EXPECT_TRUE(Near(photo.pixel(140, 195), qRgb(240, 220, 40), 2));
    // The photo points (95, 95) and (105, 105) lie either side of (100, 100), where the picture's
    // quadrant corner at (200, 200) falls, so they read red and yellow.
    EXPECT_TRUE(Near(photo.pixel(95, 95), qRgb(200, 30, 30), 2));
    EXPECT_TRUE(Near(photo.pixel(105, 105), qRgb(240, 220, 40), 2));
}

TEST_F(NewPlayerTest, AFrameReachingBeyondThePictureIsCutWithWhiteThere) {
    Editor.SetPicture(TPicture::FromBitmap(QuadrantPicture(100, 100)));
    // Entry 4 is "100", so the factor is 1 and the photo's size equals the frame's.
    Editor.ComboBox1->setCurrentIndex(4);
    DrawFrame(QPoint(60, 20), QPoint(99, 70));
    const QRect frame = Editor.Frame();
    // Move it so that its right part hangs over the picture's edge.
    QTest::mousePress(Editor.Shape1, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(Editor.Shape1, QPoint(32, 2));
    QTest::mouseRelease(Editor.Shape1, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_GT(Editor.Frame().right(), 99);
    Editor.Edit1->setText(u"Игрок"_s);
    QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
    QImage photo;
    ASSERT_TRUE(DecodeBitmapFileImage(Editor.PhotoStream, photo));
    // The size is taken before the move, since moving does not refit the frame.
    EXPECT_EQ(photo.size(), frame.size());
    // The frame's columns beyond the picture's right edge come out white.
    EXPECT_EQ(photo.pixel(photo.width() - 1, 10), qRgb(255, 255, 255));
}

TEST_F(NewPlayerTest, OkWithoutAFrameLeavesNoNewPhotograph) {
    Editor.AddMode = false;
    // Starts non-empty, so clearing is visible; with AddMode off, Ok can be pressed without a
    // frame.
    Editor.PhotoStream = "old";
    TypeText(Editor.Edit1, u"Игрок"_s);
    QTest::mouseClick(Editor.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(Editor.result(), QDialog::Accepted);
    EXPECT_TRUE(Editor.PhotoStream.isEmpty());
}

TEST_F(NewPlayerTest, TheTwoChoicesExcludeEachOther) {
    QTest::mouseClick(Editor.RadioButton2, Qt::LeftButton);
    EXPECT_TRUE(Editor.RadioButton2->isChecked());
    EXPECT_FALSE(Editor.RadioButton1->isChecked());
    EXPECT_FALSE(Editor.Edit2->isEnabled());
    EXPECT_TRUE(Editor.BtnTuning->isEnabled());
    // A second click on the checked choice does not uncheck it.
    QTest::mouseClick(Editor.RadioButton2, Qt::LeftButton);
    EXPECT_TRUE(Editor.RadioButton2->isChecked()) << "a second click keeps it";
    QTest::mouseClick(Editor.RadioButton1, Qt::LeftButton);
    EXPECT_TRUE(Editor.RadioButton1->isChecked());
    EXPECT_FALSE(Editor.RadioButton2->isChecked());
    EXPECT_TRUE(Editor.Edit2->isEnabled());
    EXPECT_FALSE(Editor.BtnTuning->isEnabled());
}

TEST_F(NewPlayerTest, TheTuningDialogEditsTheCopyOnlyOnOk) {
    // The editor holds its own copy of the parameters; depth 4 makes the copy recognisable inside
    // the tuning dialog.
    Editor.Parameters = EngineParameters::DialogDefaults();
    Editor.Parameters.SearchDepth = 4;
    QTest::mouseClick(Editor.RadioButton2, Qt::LeftButton);

    // The handler receives the modal opened by the next click, checks it, changes the depth and
    // cancels.
    AnswerNextModal([this](QWidget* modal) {
        EXPECT_EQ(modal, &Tuning);
        EXPECT_EQ(Tuning.SpinDepth->Value(), 4) << "filled from the copy";
        Tuning.SpinDepth->setValue(6);
        Tuning.ButtonCancel->click();
    });
    QTest::mouseClick(Editor.BtnTuning, Qt::LeftButton);
    EXPECT_EQ(Editor.Parameters.SearchDepth, 4) << "cancelled";
    // Cancelling does not reset the shared tuning dialog, so it still shows 6.
    EXPECT_EQ(Tuning.SpinDepth->Value(), 6) << "the dialog keeps what it showed";

    AnswerNextModal([this](QWidget*) {
        Tuning.SpinDepth->setValue(8);
        Tuning.ButtonOk->click();
    });
    // This time Ok copies the dialog's depth back into the editor's Parameters.
    QTest::mouseClick(Editor.BtnTuning, Qt::LeftButton);
    EXPECT_EQ(Editor.Parameters.SearchDepth, 8);
}

TEST_F(NewPlayerTest, PictureFilesByTheirKind) {
    QTemporaryDir dir;
    const QImage picture = QuadrantPicture(120, 90);
    QByteArray jpeg;
    ASSERT_TRUE(EncodeJpeg(picture, jpeg));
    // An upper-case .JPG extension must still load as JPEG.
    const QString jpgPath = dir.filePath(u"photo.JPG"_s);
    const QString bmpPath = dir.filePath(u"photo.bmp"_s);
    const QString pngPath = dir.filePath(u"photo.png"_s);
    const QString badPath = dir.filePath(u"broken.jpg"_s);
    const QString namedWrong = dir.filePath(u"really-a-bitmap.jpg"_s);
    {
        QFile f(jpgPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg);
        QFile g(badPath);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(jpeg.left(jpeg.size() / 2));
        QFile h(namedWrong);
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        h.write(BitmapFileImage(picture));
    }
    ASSERT_TRUE(picture.save(bmpPath, "BMP"));
    ASSERT_TRUE(picture.save(pngPath, "PNG"));

    const struct {
        QString Path;
        bool Loads;
        bool Jpeg;
    } cases[] = {
        {jpgPath, true, true},      {bmpPath, true, false},
        {pngPath, true, false},     {badPath, false, false},
        {namedWrong, false, false}, {dir.filePath(u"missing.jpg"_s), false, false},
    };
    // A PNG loads as a non-JPEG bitmap, while a half-written JPEG, bitmap bytes under a .jpg name
    // and a missing file are all refused.
    for (const auto& c : cases) {
        TPicture loaded;
        QString error;
        EXPECT_EQ(LoadPictureFile(c.Path, loaded, error), c.Loads) << c.Path.toStdString();
        if (c.Loads) {
            EXPECT_EQ(loaded.Bitmap.size(), QSize(120, 90));
            EXPECT_EQ(loaded.IsJpeg(), c.Jpeg);
        } else {
            // A failure fills the error text and leaves the picture empty.
            EXPECT_FALSE(error.isEmpty());
            EXPECT_TRUE(loaded.IsEmpty());
        }
    }
}

TEST_F(NewPlayerTest, FromFileLoadsThePictureOrKeepsTheOldOne) {
    QTemporaryDir dir;
    const QString good = dir.filePath(u"good.bmp"_s);
    ASSERT_TRUE(QuadrantPicture(300, 200).save(good, "BMP"));
    const QString bad = dir.filePath(u"bad.bmp"_s);
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM not a picture");
    }
    Editor.Edit1->setText(u"Игрок"_s);
    // A name and a frame are set first, so the load can be seen to drop the frame and disable Ok.
    DrawFrame(QPoint(20, 20), QPoint(80, 100));

    // Replacing GetPictureFileName with a lambda makes the button load that path without showing a
    // file dialog.
    Editor.GetPictureFileName = [good](QWidget*) { return good; };
    QTest::mouseClick(Editor.Button1, Qt::LeftButton);
    EXPECT_EQ(Editor.Picture().Bitmap.size(), QSize(300, 200));
    // At the "100" scale the control takes the new picture's size.
    EXPECT_EQ(Editor.Image1->size(), QSize(300, 200));
    EXPECT_FALSE(Editor.FrameShown());
    EXPECT_FALSE(Editor.ButtonOk->isEnabled());

    Editor.GetPictureFileName = [bad](QWidget*) { return bad; };
    // Prepares an Ok reply to the next message box and records what that box showed.
    auto seen = AnswerNextMessage(QMessageBox::Ok);
    QTest::mouseClick(Editor.Button1, Qt::LeftButton);
    EXPECT_TRUE(seen->Shown);
    EXPECT_EQ(seen->Icon, QMessageBox::Critical);
    // The error message names the file that failed.
    EXPECT_TRUE(seen->Text.contains(u"bad.bmp"_s)) << seen->Text.toStdString();
    EXPECT_EQ(Editor.Picture().Bitmap.size(), QSize(300, 200)) << "the old picture stays";

    // An empty path stands for a cancelled dialog, so nothing is loaded.
    Editor.GetPictureFileName = [](QWidget*) { return QString(); };
    QTest::mouseClick(Editor.Button1, Qt::LeftButton);
    EXPECT_EQ(Editor.Picture().Bitmap.size(), QSize(300, 200)) << "a cancelled dialog";
}

TEST_F(NewPlayerTest, TheOpenPictureDialogFiltersAndPreviews) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"портрет.jpg"_s);
    QByteArray jpeg;
    ASSERT_TRUE(EncodeJpeg(MakePortrait(QColor(150, 60, 50), u"П"_s), jpeg));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg);
    }
    QString previewTip;
    // The real GetPictureFileName is called below and opens a modal file dialog, which this
    // handler drives and accepts.
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->nameFilters(), PictureFileFilters());
        dialog->setDirectory(dir.path());
        // The file list is filled in the background; then the file is clicked in it.
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // Waits until the model has indexed the file, since its index is invalid before that.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->index(path).isValid(); }));
        // The file is selected in each visible view that shows the model.
        for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
            if (view->isVisible() && view->model() == model) {
                view->setCurrentIndex(model->index(path));
            }
        }
        // A label with a tooltip is taken as the preview; if there are several, the last one is
        // kept.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->toolTip().isEmpty()) {
                previewTip = label->toolTip();
            }
        }
        SaveScreenshot(dialog, u"new_player_open_picture"_s);
        static_cast<QDialog*>(dialog)->accept();
    });
    // Accepting with the file selected makes GetPictureFileName return its full path.
    EXPECT_EQ(Editor.GetPictureFileName(&Editor), path);
    EXPECT_EQ(previewTip, u"300 × 400"_s) << "the preview shows the chosen picture";
}

TEST_F(NewPlayerTest, EnterInTheNameFieldMeansOk) {
    Editor.AddMode = false;
    // Key events go to the focused widget only once the window is active.
    Editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    bool asked = false;
    // The stub records whether Return set off the file button.
    Editor.GetPictureFileName = [&asked](QWidget*) {
        asked = true;
        return QString();
    };
    Editor.Edit1->setFocus();
    // Without a name Ok is disabled, so Return neither accepts nor opens the file dialog.
    QTest::keyClick(Editor.Edit1, Qt::Key_Return);
    EXPECT_FALSE(asked) << "no file dialog";
    EXPECT_TRUE(Editor.isVisible()) << "Ok is disabled without a name";
    TypeText(Editor.Edit1, u"Игрок"_s);
    QTest::keyClick(Editor.Edit1, Qt::Key_Return);
    EXPECT_FALSE(asked);
    EXPECT_EQ(Editor.result(), QDialog::Accepted);
}

TEST_F(NewPlayerTest, ScreenshotWithPictureAndFrame) {
    Editor.SetPicture(TPicture::FromBitmap(MakePortrait(QColor(70, 110, 160), u"А"_s)));
    Editor.ComboBox1->setCurrentIndex(3);
    Editor.Edit1->setText(u"Анна Каренина"_s);
    Editor.Edit2->setText(u"секрет"_s);
    DrawFrame(QPoint(60, 50), QPoint(170, 150));
    // Handles pending paint events before the window is grabbed.
    QApplication::processEvents();
    SaveScreenshot(&Editor, u"new_player_with_frame"_s);
    EXPECT_TRUE(Editor.ButtonOk->isEnabled());
}

// The third choice, a computer played by an outside program, sits in the computer's box
// beside "Настройка"; each kind enables only its own controls, and the editor keeps its size.
TEST_F(NewPlayerTest, ThreeKindsAndTheirScreenshots) {
    Editor.SetPicture(TPicture::FromBitmap(MakePortrait(QColor(70, 110, 160), u"А"_s)));
    Editor.Edit1->setText(u"Анна"_s);
    const struct {
        QRadioButton* Choice;
        QString Name;
    } kinds[] = {{Editor.RadioButton1, u"new_player_person"_s},
                 {Editor.RadioButton2, u"new_player_engine"_s},
                 {Editor.RadioButton3, u"new_player_program_kind"_s}};
    for (const auto& k : kinds) {
        QTest::mouseClick(k.Choice, Qt::LeftButton);
        // Lets the enabling changes repaint before the screenshot.
        QApplication::processEvents();
        SaveScreenshot(&Editor, k.Name);
        EXPECT_EQ(Editor.size(), QSize(411, 404)) << "the editor keeps its size";
        int checked = 0;
        // Counts the checked buttons across all three choices; exactly one may be checked.
        for (QRadioButton* r : {Editor.RadioButton1, Editor.RadioButton2, Editor.RadioButton3}) {
            checked += r->isChecked() ? 1 : 0;
        }
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE(k.Choice->isChecked());
        // Each kind enables only its own control: the password for a person, tuning for the engine
        // and the program button for an outside program.
        EXPECT_EQ(Editor.Edit2->isEnabled(), k.Choice == Editor.RadioButton1);
        EXPECT_EQ(Editor.BtnTuning->isEnabled(), k.Choice == Editor.RadioButton2);
        EXPECT_EQ(Editor.BtnProgram->isEnabled(), k.Choice == Editor.RadioButton3);
    }
    // The program's choice and button sit inside the computer's box, clear of "Настройка".
    const QRect box = Editor.GroupBox2->rect();
    // rect() is in the box's own coordinates starting at (0, 0), which match BtnProgram's geometry
    // only while the button is a child of the box.
    EXPECT_TRUE(box.contains(Editor.BtnProgram->geometry()));
    EXPECT_FALSE(Editor.BtnTuning->geometry().intersects(Editor.RadioButton3->geometry()));
    // Allows 4 pixels below the size hint before the caption counts as cut.
    EXPECT_GE(Editor.BtnProgram->width(), Editor.BtnProgram->sizeHint().width() - 4)
        << "the caption fits";
}

} // namespace
