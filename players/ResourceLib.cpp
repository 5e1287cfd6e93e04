/*
 * Keeps the library as one byte image and rebuilds the whole image on each change. AddItem,
 * DeleteItem and ReplaceItem write a fresh header, a table with offsets adjusted for the bytes
 * gained or lost, and the item bytes around the changed item. They then swap the new image in.
 * Each first requires TableHolds, so offsets read from a damaged file are not used for a rebuild;
 * GetItem checks only the bounds of the one item it returns. LoadLibrary remembers a file that
 * could not be read, and SaveLibrary then refuses to overwrite it.
 */
#include "players/ResourceLib.h"

#include "players/FileBytes.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char Signature[] = "ResLib      ";
constexpr int SignatureSize = 12;
constexpr int HeaderSize = 16;
static_assert(sizeof(Signature) == SignatureSize + 1);

// Where the item bytes start; for 2 items that is 16 + 8 = 24.
qint64 TableEnd(int32_t count) {
    return HeaderSize + 4 * qint64(count);
}

} // namespace

TDCResourceLib::TDCResourceLib() {
    ResetLibrary();
}

void TDCResourceLib::ResetLibrary() {
    FImage = QByteArray(Signature, SignatureSize);
    AppendInt32(FImage, 0);
    FItemCount = 0;
}

int32_t TDCResourceLib::LoadLibrary(const QString& name) {
    FileName = name;
    FUnreadableFile.clear();
    QByteArray data;
    QString error;
    switch (ReadWholeFile(name, MaxResourceLibSize, data, error)) {
    case TReadStatus::Ok:
        LoadImage(data);
        break;
    case TReadStatus::Missing:
        ResetLibrary();
        break;
    case TReadStatus::Failed:
        ResetLibrary();
        // Only a failed read marks the file; a missing file is simply a new, empty library that
        // may be saved.
        FUnreadableFile = name;
        break;
    }
    return FItemCount;
}

void TDCResourceLib::LoadImage(const QByteArray& image) {
    if (image.size() < HeaderSize) {
        // Too short to hold a count: there is nothing in it to keep.
        ResetLibrary();
        return;
    }
    FImage = image;
    // Only the length is checked here: the count is taken as stored and checked later, by
    // TableHolds before any rebuild and by GetItem for each read.
    FItemCount = GetInt32(FImage.constData() + SignatureSize);
}

bool TDCResourceLib::SaveLibrary(QString& error) {
    // Comparing with FileName lets SaveLibraryAs write the same image to another file.
    if (!FUnreadableFile.isEmpty() && FUnreadableFile == FileName) {
        error =
            u"Файл фотографий «%1» не удалось прочитать, поэтому он не будет перезаписан."_s.arg(
                FileName);
        return false;
    }
    return WriteWholeFile(FileName, FImage, error);
}

bool TDCResourceLib::SaveLibraryAs(const QString& name, QString& error) {
    FileName = name;
    return SaveLibrary(error);
}

int32_t TDCResourceLib::Offset(int32_t j) const {
    return GetInt32(FImage.constData() + HeaderSize + 4 * qsizetype(j));
}

qint64 TDCResourceLib::ItemEnd(int32_t i) const {
    // The last item has no following table entry, so it ends at the end of the image.
    return i == FItemCount - 1 ? FImage.size() : Offset(i + 1);
}

bool TDCResourceLib::TableHolds() const {
    const qint64 size = FImage.size();
    if (size < HeaderSize || FItemCount < 0 || TableEnd(FItemCount) > size) {
        return false;
    }
    // Offsets must not decrease, starting from the end of the table, and none may pass the image
    // end. Equal neighbours are allowed and mean an empty item.
    qint64 previous = TableEnd(FItemCount);
    for (int32_t j = 0; j < FItemCount; ++j) {
        const qint64 offset = Offset(j);
        if (offset < previous || offset > size) {
            return false;
        }
        previous = offset;
    }
    return true;
}

void TDCResourceLib::WriteHeader(QByteArray& out, int32_t count) const {
    out.append(FImage.constData(), SignatureSize);
    AppendInt32(out, count);
}

int32_t TDCResourceLib::AddItem(const QByteArray& source) {
    const int32_t n = FItemCount;
    const qint64 oldSize = FImage.size();
    if (!TableHolds() || oldSize + 4 + source.size() > MaxResourceLibSize) {
        return -1;
    }
    QByteArray image;
    image.reserve(oldSize + 4 + source.size());
    WriteHeader(image, n + 1);
    for (int32_t j = 0; j < n; ++j) {
        // Every old item moves 4 bytes later because the table gains one entry. Adding 10 bytes to
        // an empty 16-byte image gives offset 20 and size 30; adding 5 more then moves 20 to 24
        // and gives offset 34 and size 39.
        AppendInt32(image, Offset(j) + 4);
    }
    AppendInt32(image, static_cast<int32_t>(oldSize + 4));
    const qint64 itemsStart = TableEnd(n);
    image.append(FImage.constData() + itemsStart, oldSize - itemsStart);
    image.append(source);
    FImage = std::move(image);
    FItemCount = n + 1;
    return FItemCount;
}

bool TDCResourceLib::DeleteItem(int32_t i) {
    const int32_t n = FItemCount;
    if (i < 0 || i >= n || !TableHolds()) {
        return false;
    }
    const qint64 start = Offset(i);
    const qint64 end = ItemEnd(i);
    const qint64 removed = end - start;
    QByteArray image;
    image.reserve(FImage.size() - removed - 4);
    WriteHeader(image, n - 1);
    for (int32_t j = 0; j < n; ++j) {
        // Items before i move back only by the dropped table entry; later ones also by the removed
        // bytes. With offsets 24 and 34 in 39 bytes, deleting item 0 (10 bytes) moves item 1 to 34
        // - 10 - 4 = 20, in an image of 25 bytes.
        if (j < i) {
            AppendInt32(image, Offset(j) - 4);
        } else if (j > i) {
            AppendInt32(image, static_cast<int32_t>(Offset(j) - removed - 4));
        }
    }
    const qint64 itemsStart = TableEnd(n);
    image.append(FImage.constData() + itemsStart, start - itemsStart);
    image.append(FImage.constData() + end, FImage.size() - end);
    FImage = std::move(image);
    FItemCount = n - 1;
    return true;
}

bool TDCResourceLib::ReplaceItem(const QByteArray& source, int32_t i) {
    const int32_t n = FItemCount;
    if (i < 0 || i >= n || !TableHolds()) {
        return false;
    }
    const qint64 start = Offset(i);
    const qint64 end = ItemEnd(i);
    // Shift is negative when source is shorter. The table keeps its size, so only items after i
    // move, by shift.
    const qint64 shift = source.size() - (end - start);
    if (FImage.size() + shift > MaxResourceLibSize) {
        return false;
    }
    QByteArray image;
    image.reserve(FImage.size() + shift);
    WriteHeader(image, n);
    for (int32_t j = 0; j < n; ++j) {
        AppendInt32(image, static_cast<int32_t>(j <= i ? Offset(j) : Offset(j) + shift));
    }
    const qint64 itemsStart = TableEnd(n);
    image.append(FImage.constData() + itemsStart, start - itemsStart);
    image.append(source);
    image.append(FImage.constData() + end, FImage.size() - end);
    FImage = std::move(image);
    return true;
}

bool TDCResourceLib::GetItem(QByteArray& target, int32_t i) const {
    if (i < 0 || i >= FItemCount) {
        return false;
    }
    const qint64 size = FImage.size();
    const bool last = i == FItemCount - 1;
    // The table entries this item needs must themselves be inside the image.
    if (HeaderSize + 4 * (qint64(i) + (last ? 1 : 2)) > size) {
        return false;
    }
    const qint64 start = Offset(i);
    const qint64 end = ItemEnd(i);
    // Start must not lie inside the header or table, and the item must not run backwards or past
    // the image.
    if (start < TableEnd(FItemCount) || start > end || end > size) {
        return false;
    }
    target = FImage.mid(start, end - start);
    return true;
}
