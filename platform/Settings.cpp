/*
 * Wraps one QSettings store per object, chosen at construction: the file set through UseFile when
 * there is one, and otherwise the user's native store. Getters turn missing or unparsable values
 * into empty optionals so callers keep their defaults. Setters all go through Write, which syncs
 * at once and reports the store's status.
 */
#include "platform/Settings.h"

#include <QSettings>
#include <algorithm>

namespace {

const QString SoundKey = QStringLiteral("Sound");
const QString TimeControlKey = QStringLiteral("TimeControl");
const QString TableKey = QStringLiteral("Table");

// A function-local static shared by every later default-constructed TSettings; changing it leaves
// stores already built on their old file.
QString& OverrideFile() {
    static QString fileName;
    return fileName;
}

std::optional<int> ReadInteger(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    // The text is trimmed before parsing, so " 90 " reads as 90, while "1.5" or "on" gives
    // nothing.
    const int number = value.toString().trimmed().toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

} // namespace

TSettings::TSettings() {
    const QString& fileName = OverrideFile();
    if (fileName.isEmpty()) {
        FStore = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Mornaval Company"),
                                             QStringLiteral("Borvidy"));
    } else {
        FStore = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    }
}

TSettings::TSettings(const QString& fileName)
    : FStore(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

TSettings::~TSettings() = default;

void TSettings::UseFile(const QString& fileName) {
    OverrideFile() = fileName;
}

std::optional<bool> TSettings::Sound() const {
    // Stored as the number 0 or 1; a hand-edited "true" or "false" is understood too.
    if (const std::optional<int> number = ReadInteger(*FStore, SoundKey)) {
        // Any nonzero number counts as on, so a stored 2 reads as true.
        return *number != 0;
    }
    const QString text = FStore->value(SoundKey).toString().trimmed().toLower();
    if (text == u"true") {
        return true;
    }
    if (text == u"false") {
        return false;
    }
    return std::nullopt;
}

std::optional<int> TSettings::TimeControl() const {
    // An out-of-range value is clamped rather than dropped: a stored 0 comes back as 5 and 1000
    // comes back as 599.
    const std::optional<int> minutes = ReadInteger(*FStore, TimeControlKey);
    if (!minutes) {
        return std::nullopt;
    }
    // A game of 0 or fewer minutes would be lost on time at its first tick.
    return std::clamp(*minutes, MinTimeControl, MaxTimeControl);
}

std::optional<QString> TSettings::Table() const {
    const QVariant value = FStore->value(TableKey);
    // A value Qt cannot turn into text reads as absent; an empty path is returned as it stands.
    if (!value.isValid() || !value.canConvert<QString>()) {
        return std::nullopt;
    }
    return value.toString();
}

bool TSettings::SetSound(bool on) {
    return Write(SoundKey, on ? 1 : 0);
}

bool TSettings::SetTimeControl(int minutes) {
    return Write(TimeControlKey, minutes);
}

bool TSettings::SetTable(const QString& path) {
    return Write(TableKey, path);
}

bool TSettings::Write(const QString& key, const QVariant& value) {
    // A read-only store is refused before setValue, so the value in memory stays unchanged too.
    if (!FStore->isWritable()) {
        return false;
    }
    FStore->setValue(key, value);
    // sync writes to disk at once, and the status after it tells whether the write really
    // succeeded.
    FStore->sync();
    return FStore->status() == QSettings::NoError;
}
