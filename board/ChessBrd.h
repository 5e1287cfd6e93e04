#pragma once
// The board component: the rules core drawn on screen, with dragging, move animation and
// mouse resizing. Single squares are painted into an off-screen picture of the board as the
// move code asks for them; the window system only ever copies that picture.

#include "board/BoardRules.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

class TDragImage;
class TChessThread;

// Which sides of the board carry labels, bits 0..3.
enum DisplayCoord : uint8_t { West = 1 << 0, North = 1 << 1, East = 1 << 2, South = 1 << 3 };
using CoordSet = uint8_t;

class TNewChessBrd : public QWidget, public TBoardRules {
    Q_OBJECT
public:
    explicit TNewChessBrd(QWidget* parent = nullptr);
    ~TNewChessBrd() override;

    // The settings the main window's board is given.
    void ApplyMainWindowStyle();

    // --- Display properties -------------------------------------------------------------
    int SizeOfSquare() const { return FSizeOfSquare; }
    void SetSizeOfSquare(int v);
    int SizeOfBorder() const { return FSizeOfBorder; }
    void SetSizeOfBorder(int v);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor& c);
    QPixmap BorderBitmap() const { return FBorderBitmap; }
    void SetBorderBitmap(const QPixmap& p);
    QColor SquareColorDark() const { return FSquareColorDark; }
    void SetSquareColorDark(const QColor& c);
    QColor SquareColorLight() const { return FSquareColorLight; }
    void SetSquareColorLight(const QColor& c);
    QPixmap SquareDark() const { return FSquareDark; }
    void SetSquareDark(const QPixmap& p);
    QPixmap SquareLight() const { return FSquareLight; }
    void SetSquareLight(const QPixmap& p);
    bool BoardLines() const { return FBoardLines; }
    void SetBoardLines(bool v);
    QPen LineStyle() const { return FLineStyle; }
    void SetLineStyle(const QPen& p);
    CoordSet DisplayCoords() const { return FDisplayCoords; }
    void SetDisplayCoords(CoordSet v);
    QFont CoordFont() const { return FCoordFont; }
    QColor CoordFontColor() const { return FCoordFontColor; }
    void SetCoordFont(const QFont& f, const QColor& colour);
    bool WhiteOnTop() const { return FWhiteOnTop; }
    void SetWhiteOnTop(bool v);
    QImage CustomPieceSet() const { return FCustomPieceSet; }
    // A bitmap that is not a piece set is ignored; an empty one brings back the built-in set.
    void SetCustomPieceSet(const QImage& set);
    bool Resizable = false;
    int ResizeMinSize() const { return FResizeMinSize; }
    void SetResizeMinSize(int v) { FResizeMinSize = std::min(v, FResizeMaxSize); }
    int ResizeMaxSize() const { return FResizeMaxSize; }
    void SetResizeMaxSize(int v) { FResizeMaxSize = std::max(v, FResizeMinSize); }

    // --- Mouse and animation ------------------------------------------------------------
    int DragSource = None;
    int DropTarget = None;
    bool AnimateMoves = true;
    int AnimationDelay = 0; // milliseconds per one-pixel step
    bool Resizing = false;
    // Ends a drag in progress; with drop false the piece goes back without any event.
    void EndDrag(bool drop);
    bool Dragging() const { return FDragImageShown; }
    // The points a gliding piece passes: a knight across then along, any other piece in a
    // straight line, one pixel along the longer axis per step.
    static std::vector<QPoint> AnimationPath(char piece, QPoint start, QPoint end);

    // --- Geometry -----------------------------------------------------------------------
    int SquareAtPoint(int x, int y) const;
    QPoint SquareOrigin(int s) const;
    int PieceImageIndex(char letter) const;
    static bool IsValidPieceSet(const QImage& set);
    // The image drawn for a piece letter (empty for a blank).
    QPixmap PieceImage(char letter) const;

    // --- The engine ----------------------------------------------------------------------
    // The engine is searching for a real move (targets are refused meanwhile).
    // The computer is thinking: the engine thread, or an outside program whose side is to
    // move. A person's drag is not taken meanwhile.
    bool Thinking() const;
    bool OutsidePlaysWhite = false; // an outside program plays this side: no drag for it
    bool OutsidePlaysBlack = false;
    int SearchDepth() const;
    void SetSearchDepth(int v); // below 1 counts as 1
    int MaxPositions() const;
    void SetMaxPositions(int v); // below 1000000 counts as 1000000
    int DrawLevel = -500;
    int ThinkingPriority() const { return FThinkingPriority.load(); }
    void SetThinkingPriority(int v); // stored and given to the engine thread at once
    bool FirstMoveTruncation() const;
    void SetFirstMoveTruncation(bool v);
    QString OpeningBook() const { return FOpeningBook; }
    // Stores the name and loads the book from that file.
    void SetOpeningBook(const QString& fileName);

    int EngineScore() const override;
    void ResetEngineScore();
    // An outside program's score of its last move stands in for the engine's until cleared,
    // so the resign and draw levels judge the program by its own score.
    void SetOutsideScore(int score) {
        FOutsideScore = score;
        FHasOutsideScore = true;
    }
    void ClearOutsideScore() { FHasOutsideScore = false; }
    QString EngineLine() const;
    QString EngineScoreList() const;
    QString EnginePositionCount() const; // empty when nothing was evaluated
    bool EngineAcceptsDraw() const { return EngineScore() < DrawLevel; }
    void SetEnginePieceValues(const std::array<int32_t, 6>& values);
    void SetEnginePawnTable(const std::array<int32_t, 64>& table);
    void SetEngineKnightTable(const std::array<int32_t, 64>& table);
    void SetEngineBishopTable(const std::array<int32_t, 64>& table);
    void SetEngineRookTable(const std::array<int32_t, 64>& table);
    void SetEngineQueenTable(const std::array<int32_t, 64>& table);
    void SetEnginePawnAndRookTerms(int doubled, int passed, int isolated, int open, int half);
    void PassHistoryToEngine();
    // Lets a parked engine run one cycle; touches no flag.
    void ResumeEngine();
    // The cycle-end step, run on this thread at the end of every pass of the engine's loop.
    void SearchFinished();
    TChessThread* EngineThread() const { return FThread.get(); }

    // The whole board redrawn as the window system would ask for it.
    void FullRepaint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void DrawSquare(int s) override;
    void DrawPiece(int s, char letter) override;
    void DrawGridLines() override;
    void AnimateMove(int from, int to) override;
    void RepaintBoard() override;
    void StopEngineThread() override;
    void RaiseEngineStop() override;
    void ResumeEngineThread() override;

private:
    void CreateEngineThread();
    void DestroyEngineThread();
    void BuildPieceImages();
    void PaintSquares(QPainter& p, bool light);
    void FillSquare(QPainter& p, int s);
    void EnsureCanvas();
    // Draws the whole board into the picture the window system copies from.
    void RedrawCanvas();
    // The picture holds the board as it stands, at the board's present size.
    bool CanvasCurrent() const;
    void DragOver(const QPoint& pos);
    void FinishDrag(const QPoint& pos);
    void CancelDrag();
    void ShowDragImage(char letter, const QPoint& topLeftInParent);
    void HideDragImage();
    // The window the floating piece moves over.
    QWidget* DragHost() const;
    QPoint InParent(const QPoint& p) const;
    void UpdateResizing(const QPoint& pos, Qt::MouseButtons buttons);

    int FSizeOfSquare = 40;
    int FSizeOfBorder = 24;
    QColor FBorderColor = Qt::black;
    QPixmap FBorderBitmap;
    QColor FSquareColorDark{128, 128, 128};
    QColor FSquareColorLight{192, 192, 192};
    QPixmap FSquareDark;
    QPixmap FSquareLight;
    bool FBoardLines = false;
    QPen FLineStyle;
    CoordSet FDisplayCoords = 0;
    QFont FCoordFont;
    QColor FCoordFontColor = Qt::white;
    bool FWhiteOnTop = false;
    QImage FCustomPieceSet;
    int FResizeMinSize = 100;
    int FResizeMaxSize = 1000;

    std::array<QPixmap, 12> FPieceImages; // "PNBRQKpnbrqk"
    int FPieceSize = 40;
    bool FPaintedOnce = false;
    QPixmap FCanvas; // the board as last drawn
    bool FCanvasValid = false;

    bool FPressPending = false; // a button is down on a piece; the drag has not begun
    QPoint FPressPoint;
    bool FDragImageShown = false;
    bool FTargetAccepted = false;
    QPointer<TDragImage> FDragImage; // a child of the window, which may go first
    int FLiftedSquare = None;        // its piece floats in the drag image: not drawn on the board
    Qt::CursorShape FSavedCursor = Qt::ArrowCursor;

    std::atomic<int> FThinkingPriority{3}; // tpNormal
    int FOutsideScore = 0;
    bool FHasOutsideScore = false;
    QString FOpeningBook;
    std::unique_ptr<TChessThread> FThread;
};
