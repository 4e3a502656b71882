#pragma once
// Where the game keeps what must survive a restart: preferences, saves, high scores.

#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
public:
    // The override when one is set; else $XDG_DATA_HOME/wingshot when that variable holds an
    // absolute path; else $HOME/.local/share/wingshot; else ./wingshot-data. The folder may not
    // exist yet (see EnsureExists).
    static std::filesystem::path Path();
    // Same path as text with no trailing separator, so callers can append "/NAME".
    static std::string PathString();

    // Replaces the default location (the --data-dir option, tests). A trailing separator is
    // dropped.
    static void SetPath(std::filesystem::path path);
    // Returns to the default location.
    static void ClearOverride();

    // Creates the folder and any missing parents. On failure logs an error naming the folder and
    // the reason, and returns false.
    static bool EnsureExists();
};

}  // namespace engine
