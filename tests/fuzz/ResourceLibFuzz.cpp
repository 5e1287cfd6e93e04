// "Players.imi" of any content: no read outside the image, and the item operations either
// refuse or leave a library whose table holds.

#include "players/ResourceLib.h"

#include <algorithm>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void ReadSome(const TDCResourceLib& lib) {
    const int32_t n = lib.ItemCount();
    const int32_t tries = std::clamp<int32_t>(n, 0, 64);
    for (int32_t i = -1; i <= tries; ++i) {
        QByteArray item;
        if (lib.GetItem(item, i)) {
            Check(i >= 0 && i < n && item.size() <= lib.Image().size());
        }
    }
    // A table that holds gives every item.
    if (lib.TableHolds()) {
        for (int32_t i = 0; i < tries; ++i) {
            QByteArray item;
            Check(lib.GetItem(item, i));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray image(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TDCResourceLib lib;
    lib.LoadImage(image);
    ReadSome(lib);

    const bool held = lib.TableHolds();
    const int32_t n = lib.ItemCount();
    const int32_t added = lib.AddItem(QByteArray("photo", 5));
    Check(held ? added == n + 1 : added == -1);
    if (held) {
        Check(lib.TableHolds());
        QByteArray item;
        Check(lib.GetItem(item, n) && item == QByteArray("photo", 5));
    }
    ReadSome(lib);

    const bool replaced =
        lib.ReplaceItem(QByteArray(size % 97, 'r'), static_cast<int32_t>(size % 5));
    Check(!replaced || lib.TableHolds());
    const bool deleted = lib.DeleteItem(0);
    Check(!deleted || lib.TableHolds());
    ReadSome(lib);
    return 0;
}
