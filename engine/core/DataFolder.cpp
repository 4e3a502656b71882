#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> path;
    return path;
}

// Unset and empty are treated alike: an empty value is never a usable location.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

std::filesystem::path WithoutTrailingSeparator(std::filesystem::path path) {
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    if (Override()) {
        return *Override();
    }
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        // The base directory rules say a relative value is invalid and must be ignored.
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) {
            return WithoutTrailingSeparator(base / "wingshot");
        }
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return WithoutTrailingSeparator(std::filesystem::path(home) / ".local" / "share" /
                                        "wingshot");
    }
    return "./wingshot-data";
}

std::string DataFolder::PathString() {
    return Path().string();
}

void DataFolder::SetPath(std::filesystem::path path) {
    Override() = WithoutTrailingSeparator(std::move(path));
}

void DataFolder::ClearOverride() {
    Override().reset();
}

bool DataFolder::EnsureExists() {
    const std::filesystem::path path = Path();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories reports success for an existing path, whatever kind of entry it is.
    if (!error && !std::filesystem::is_directory(path, error) && !error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        Log::Error("DataFolder: could not create '" + path.string() + "': " + error.message());
        return false;
    }
    return true;
}

}  // namespace engine
