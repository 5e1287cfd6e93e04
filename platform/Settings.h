#pragma once
// The program's settings in the user's own store (organisation "Mornaval Company",
// application "Borvidy"): "Sound", whether the move sound is on; "TimeControl", the minutes
// of each side for a game; "Table", the path of the most recently opened tournament table.
//
// Reading never creates the store, and a value that is missing or cannot be read comes back
// empty so that the caller keeps its default. Every write goes to disk at once; the store
// replaces its file atomically, so an interrupted write leaves the previous settings whole.

#include <QString>
#include <memory>
#include <optional>

class QSettings;

inline constexpr int DefaultTimeControl = 90;
// The range the settings dialog allows; a stored value outside it is brought into it.
inline constexpr int MinTimeControl = 5;
inline constexpr int MaxTimeControl = 599;

class TSettings {
public:
    // The user's store, or the file chosen with UseFile.
    TSettings();
    // A store in an INI file of the caller's choosing.
    explicit TSettings(const QString& fileName);
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    std::optional<bool> Sound() const;
    std::optional<int> TimeControl() const; // within MinTimeControl..MaxTimeControl
    std::optional<QString> Table() const;

    // Each returns false when the store could not be written.
    bool SetSound(bool on);
    bool SetTimeControl(int minutes);
    bool SetTable(const QString& path);

    // From now on TSettings() reads and writes this INI file instead of the user's store;
    // an empty name goes back to the user's store. For tests and portable set-ups.
    static void UseFile(const QString& fileName);

private:
    bool Write(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> FStore;
};
