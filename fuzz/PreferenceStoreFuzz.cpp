// The preference store: any preferences.json loads (or is set aside and the store starts empty)
// without a crash, and a value set afterwards survives a save and a reload.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "fuzz/FuzzCheck.h"

namespace {

// One data folder for the whole run, removed when the run ends.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Log::SetStderrEnabled(false);
        Folder() = std::filesystem::temp_directory_path() /
                   ("wingshot-fuzz-prefs-" + std::to_string(getpid()));
        std::atexit(RemoveFolder);
        engine::DataFolder::SetPath(Folder());
        return Folder();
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
