// "Players.imi" of any content: no read outside the image, and the item operations either
// refuse or leave a library whose table holds.

#include "FuzzTargets.h"

#include "players/ResourceLib.h"

#include <algorithm>

namespace {

// Indices -1 through clamp(n, 0, 64) are asked for. When n is at most 64, both out-of-range ends,
// -1 and n, are tried. Any item that is given must have an index inside the table and fit within
// the image.
void ReadSome(const TDCResourceLib& lib) {
    const int32_t n = lib.ItemCount();
    const int32_t tries = std::clamp<int32_t>(n, 0, 64);
    for (int32_t i = -1; i <= tries; ++i) {
        QByteArray item;
        if (lib.GetItem(item, i)) {
            FuzzCheck(i >= 0 && i < n, "only items of the table are given");
            FuzzCheck(item.size() <= lib.Image().size(), "an item lies inside the image");
        }
    }
    // A table that holds gives every item.
    if (lib.TableHolds()) {
        // Here only indices below tries are asked for, and all of them lie inside the table.
        for (int32_t i = 0; i < tries; ++i) {
            QByteArray item;
            FuzzCheck(lib.GetItem(item, i), "a table that holds gives every item");
        }
    }
}

} // namespace

int FuzzResourceLib(const uint8_t* data, size_t size) {
    const QByteArray image(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TDCResourceLib lib;
    lib.LoadImage(image);
    ReadSome(lib);

    const bool held = lib.TableHolds();
    const int32_t n = lib.ItemCount();
    // An add succeeds only on a table that holds, and it returns the old count n as the new index.
    const int32_t added = lib.AddItem(QByteArray("photo", 5));
    FuzzCheck(held ? added == n + 1 : added == -1, "an item is added exactly when the table holds");
    if (held) {
        FuzzCheck(lib.TableHolds(), "the table holds after an item is added");
        QByteArray item;
        FuzzCheck(lib.GetItem(item, n) && item == QByteArray("photo", 5),
                  "the added item reads back");
    }
    ReadSome(lib);

    // The data length (size % 97) and the index (size % 5) vary with the input size, so different
    // inputs try different items; some of those indices may lie past the table.
    const bool replaced =
        lib.ReplaceItem(QByteArray(size % 97, 'r'), static_cast<int32_t>(size % 5));
    FuzzCheck(!replaced || lib.TableHolds(), "the table holds after an item is replaced");
    const bool deleted = lib.DeleteItem(0);
    FuzzCheck(!deleted || lib.TableHolds(), "the table holds after an item is deleted");
    // The library is probed again after the replace and the delete have changed it.
    ReadSome(lib);
    return 0;
}
