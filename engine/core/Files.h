#pragma once
// Whole-file reads and writes for game data. Failures are logged with the path and the operating
// system's reason, and reported through the return value; nothing here throws.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // Where WriteAtomic can be made to fail on purpose, so tests can show what an interrupted
    // write leaves behind.
    enum class FailPoint { None, BeforeRename };

    // The whole file. A missing file gives nullopt quietly; any other failure is also logged.
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path);
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    // True when anything (file, folder, link target) exists at the path.
    static bool Exists(const std::filesystem::path& path);
    // Removes a file. A missing file returns false without logging.
    static bool Delete(const std::filesystem::path& path);

    // Creates or truncates the file and writes it in place; a crash part-way can leave it torn.
    static bool WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    // Replaces the file so that a reader (or the next start after a crash) sees either the old
    // content or the new, never a mix: writes "<path>.tmp" beside it, syncs it to disk, renames
    // it over the target and syncs the folder. On failure the previous file is untouched, the
    // temporary is removed, and false is returned. If only the final folder sync fails the new
    // content is in place; that is logged as a warning and counts as success.
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text);
    // Renames path to asidePath, replacing any file already there.
    static bool MoveAside(const std::filesystem::path& path,
                          const std::filesystem::path& asidePath);

    // Makes every later WriteAtomic fail at the given point until reset with FailPoint::None.
    static void SetFailPointForTesting(FailPoint point);
};

}  // namespace engine
