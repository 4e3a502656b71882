#pragma once
// The encrypted save helper's own settings file, "save_system.settings" in the data folder: one
// JSON object whose "DEFAULT_SECRET_KEY" member holds 32 lowercase hexadecimal characters.
//
// The key is a setting, not a value in the code, so each installation has its own and reading the
// program does not open its saves. Its name does not end in ".json", so no save can replace it.

#include <filesystem>
#include <string>

class SaveSystemSettings {
public:
    SaveSystemSettings() = delete;

    static constexpr const char* kFileName = "save_system.settings";
    static constexpr const char* kSecretKeyField = "DEFAULT_SECRET_KEY";

    // The settings file for the data folder's current location.
    static std::filesystem::path FilePath();

    // The key text of the settings file. When the file is absent it is made first, with a key
    // from 16 bytes of the system's cryptographic random source (never the game's seeded stream,
    // whose seed the trace shows; the game's draws are left as they were), written atomically.
    // SaveFileError naming the file when it cannot be read, is not a JSON object, or its key is
    // missing or not 32 lowercase hexadecimal characters; such a file is never overwritten.
    // Threads that ask at the same first use all get the one key that is kept.
    static std::string DefaultSecretKey();
};
