#pragma once
// The glyph of a coloured button: a strip of 1 to 4 equal cells (up, disabled, down,
// exclusive) from which one image per state is built on the button's face colour. The
// images live in process-wide image lists, one per glyph size, so that buttons with the
// same size of glyph share one list.

#include <QColor>
#include <QImage>
#include <QSize>
#include <array>
#include <memory>
#include <vector>

enum class TButtonState { Up = 0, Disabled = 1, Down = 2, Exclusive = 3 };

// Images of one size, each in a slot; a deleted slot is handed out again by the next Add.
class TGlyphList {
public:
    explicit TGlyphList(QSize size) : FSize(size) {}

    QSize Size() const { return FSize; }
    int Add(const QImage& image); // the slot it took
    void Delete(int index);       // frees the slot; out-of-range or free slots are ignored
    const QImage& Image(int index) const;
    int Count() const { return FCount; } // images in use

private:
    QSize FSize;
    std::vector<QImage> FImages;
    std::vector<bool> FUsed; // the bit set of slots in use
    int FCount = 0;
};

// The one list of glyph lists of the process. It exists from the first glyph to the
// destruction of the last one (every coloured button holds a glyph).
class TGlyphCache {
public:
    static TGlyphCache* Instance(); // nullptr while no glyph exists

    TGlyphList* GetList(QSize size);   // the list for this size, created when missing
    void ReturnList(TGlyphList* list); // frees the list once it holds no image
    int ListCount() const { return int(FLists.size()); }

private:
    friend class TButtonGlyph;
    static void AddRef();
    static void Release();

    std::vector<std::unique_ptr<TGlyphList>> FLists;
};

// The colours a glyph image is built with: the face (which also replaces the transparent
// colour) and the button highlight and shadow used for the disabled forms.
struct TGlyphColors {
    QColor Face;
    QColor Highlight;
    QColor Shadow;

    bool operator==(const TGlyphColors&) const = default;
};

class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    const QImage& Glyph() const { return FOriginal; }
    // Copies the strip and takes its transparent colour from its bottom-left pixel.
    void SetGlyph(const QImage& glyph);
    // clOlive until a glyph is assigned.
    QRgb TransparentColor() const { return FTransparentColor; }

    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value); // brought into 1..4

    const TGlyphColors& Colors() const { return FColors; }
    void SetColors(const TGlyphColors& colors); // rebuilds the images when they change

    // One cell in logical pixels; empty without a glyph.
    QSize GlyphSize() const;
    // Slot of the state's image in the shared list; −1 while it is not built.
    int ImageIndex(TButtonState state) const { return FIndexes[int(state)]; }

    // The image of the state, built on first use and kept until the glyph, its cell count
    // or the colours change; a null image without a glyph. The down state shows the up
    // image unless the strip has a down cell of its own (3 or more cells).
    QImage StateImage(TButtonState state);

    // Drops the built images and gives the shared list back.
    void Invalidate();

    // The image of a state built from a strip of numGlyphs cells.
    static QImage CreateImage(const QImage& strip, int numGlyphs, QRgb transparent,
                              const TGlyphColors& colors, TButtonState state);

private:
    QImage FOriginal;
    QRgb FTransparentColor;
    int FNumGlyphs = 1;
    TGlyphColors FColors;
    std::array<int, 4> FIndexes{-1, -1, -1, -1};
    TGlyphList* FList = nullptr;
};
