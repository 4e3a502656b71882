// The preference store: any preferences.json loads (or is set aside and the store starts empty)
// without a crash, and a value set afterwards survives a save and a reload.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Log::SetStderrEnabled(false);
        std::filesystem::path made = std::filesystem::temp_directory_path() /
                                     ("wingshot-fuzz-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        engine::DataFolder::SetPath(made);
        return made;
    }();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream file(engine::PreferenceStore::FilePath(), std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PreferenceStore::Reload();
    engine::PreferenceStore::GetInt("runs");
    engine::PreferenceStore::GetFloat("volume");
    engine::PreferenceStore::GetString("name");

    engine::PreferenceStore::SetInt("fuzz.marker", 7);
    fuzz::Check(engine::PreferenceStore::Save(), "saving the preferences failed");
    engine::PreferenceStore::Reload();
    fuzz::Check(engine::PreferenceStore::GetInt("fuzz.marker") == 7,
                "a saved preference did not load back");
    return 0;
}
