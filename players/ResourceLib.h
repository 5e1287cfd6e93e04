#pragma once
// A numbered list of binary items kept in one memory image, loaded from and saved to a
// file. The image, which is also the file:
//
//    0  the signature "ResLib      "        16       offset of each item from the image start
//   12  count n (int32)                     16 + 4n  the items' bytes, back to back
//
// Item i runs from offset[i] to offset[i + 1], the last item to the end of the image.
// The image may come from a damaged file: every offset is checked against the bytes that
// are there before it is used. An item whose bounds do not make sense cannot be read, and
// the operations that rebuild the image refuse to work on a table that does not hold.

#include <QByteArray>
#include <QString>

#include <cstdint>

class TDCResourceLib {
public:
    TDCResourceLib();

    // The library's file. Setting it loads and saves nothing.
    QString FileName;

    int32_t ItemCount() const { return FItemCount; }
    const QByteArray& Image() const { return FImage; }

    // An empty library: the signature and a count of 0.
    void ResetLibrary();

    // Loads the whole file at name; FileName := name. A missing file, one that cannot be
    // read or one too short to hold a count gives an empty library. Returns ItemCount.
    int32_t LoadLibrary(const QString& name);

    // Takes image as the library's content, as LoadLibrary does with a file's bytes.
    void LoadImage(const QByteArray& image);

    // Writes the image to FileName (SaveLibraryAs: FileName := name first), replacing the
    // file atomically. Refuses to overwrite a file that exists but could not be loaded, so
    // that photographs which could not be read are not replaced by an empty library.
    bool SaveLibrary(QString& error);
    bool SaveLibraryAs(const QString& name, QString& error);

    // Appends source as item n; returns the new count, or -1 when the table does not hold.
    int32_t AddItem(const QByteArray& source);
    // Removes item i; false when i is out of range or the table does not hold.
    bool DeleteItem(int32_t i);
    // Replaces item i by source; false when i is out of range or the table does not hold.
    bool ReplaceItem(const QByteArray& source, int32_t i);
    // Copies item i into target; false (target untouched) when i is out of range or the
    // item's bounds lie outside the image.
    bool GetItem(QByteArray& target, int32_t i) const;

    // Whether the count and every offset fit the image: the table lies inside the image and
    // the offsets run forward within the item area.
    bool TableHolds() const;

private:
    int32_t Offset(int32_t j) const;
    qint64 ItemEnd(int32_t i) const;
    void WriteHeader(QByteArray& out, int32_t count) const;

    QByteArray FImage;
    int32_t FItemCount = 0;
    QString FUnreadableFile; // a file that exists but could not be loaded
};

// The largest library that is loaded or built (the offsets could address up to 2 GiB).
inline constexpr qint64 MaxResourceLibSize = qint64(512) * 1024 * 1024;
