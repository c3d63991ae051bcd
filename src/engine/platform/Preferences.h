#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

namespace vmag {

using PreferenceValue = std::variant<int, float, std::string>;

// What became of the saved values when they were read.
struct PreferencesFound {
    enum class Kind {
        Read,        // whole, or there were none
        Earlier,     // the newest save was damaged and set aside, so the one before it was taken
        Lost,        // what was saved was damaged and set aside, and nothing earlier reads: the values begin anew
        Unreadable,  // a save cannot be read, as for want of permission: it stays as it is, and nothing is saved
    };
    Kind kind = Kind::Read;
    std::string file;   // the file that cannot be read
    std::string cause;  // why, such as "Permission denied"
};

// Why saving fails.
struct SavingFailure {
    std::string cause;      // such as "No space left on device"; empty while saving works
    bool diskFull = false;  // so that freeing space mends it
};

// The player's saved integers, floats and texts, by key. A key read as another type than it holds gives the fallback.
// Nothing needs saving by hand: all changes of a frame reach the disk together after it.
class Preferences {
public:
    // Raised on the main thread when saving begins to fail, as on a full disk: once, until a save succeeds again.
    // Saving goes on by itself when there is room.
    static Event<> SavingFailed;
    // Raised on the main thread when the disk was full and a save landed only in the room held for it: the next save
    // may fail.
    static Event<> SavedOnFullDisk;
    // Whether saving fails now: from a failed save until one succeeds.
    static bool SavingFails();
    // Why the last save that failed did.
    static SavingFailure SavingFailsBecause();
    // What became of the saved values when they were attached.
    static PreferencesFound Found();

    static int GetInt(std::string_view key, int fallback = 0);
    // A tally or a level, held to 0..9999, so that no edited file can make sums with it overflow.
    static int GetCount(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static std::optional<PreferenceValue> Find(std::string_view key);
    static bool Has(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void Remove(std::string_view key);

    // Replaces all values with those saved in the folder, and saves there from now on. Without a folder the values
    // live in memory only.
    static void Attach(const std::string& folder);
    // Hands the changes made since the last call to the writing thread, and tells of a failed save. The frame loop
    // calls it.
    static void Commit();
    // Commits, waits for the disk, lets go of the folder and forgets all values.
    static void Reset();
};

}  // namespace vmag
