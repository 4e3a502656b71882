#pragma once
// Small typed settings that outlive the process (volume, sensitivity, last player name), kept in
// "preferences.json" in the data folder.
//
// File layout: one JSON object with one member per key, each holding its type and value:
//   { "volume": {"type": "float", "value": 0.8},
//     "runs":   {"type": "int",   "value": 12},
//     "name":   {"type": "string", "value": "Ann"} }
// Floats are written as doubles, which read back to the identical float; NaN and the infinities,
// which JSON numbers cannot hold, are written as the strings "NaN", "Infinity" and "-Infinity".
// Strings are UTF-8; bytes that are not valid UTF-8 are saved as U+FFFD.
//
// A file that cannot be read, is not such an object or nests values more than 64 levels deep is
// renamed to "preferences.json.corrupt" (an error is logged) and the store starts empty. A single
// member of an unknown shape is skipped with a warning but written back unchanged on save, so a
// newer build's entries survive an older one. Use from the main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    // Getters return the default when the key is missing or holds another type: an int is
    // never read back as a float or a string.
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string def = "");

    // Setters replace the key's value and type; they change memory only until Save.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file atomically when anything changed since the last load or save, creating the
    // data folder if needed; with nothing changed it writes nothing and returns true. Returns false
    // (with an error logged) when the write failed; the changes stay in memory for a later
    // attempt. Saves go to the file the store was loaded from.
    static bool Save();
    // Drops what is in memory, unsaved changes included, and loads from the data folder's
    // current location. Called at start-up and after the data folder moves.
    static void Reload();
    // Forgets everything in memory without touching any file; the next access loads again.
    static void Reset();

    // The file the store reads and writes for the data folder's current location.
    static std::filesystem::path FilePath();
};

}  // namespace engine
