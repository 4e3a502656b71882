/*
 * Keeps one default key in a JSON file in the data folder and makes it on first use.
 * DefaultSecretKey holds a lock over the whole sequence: an existing file goes through ReadKey,
 * which accepts only a well-formed key, and a missing one leads to DrawKey and a write. A damaged
 * or unreadable file throws instead of being replaced, since a new key could not open saves made
 * with the old one.
 */
#include "framework/util/SaveSystemSettings.h"

#include <openssl/rand.h>

#include <array>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/DataFolder.h"
#include "engine/core/Errors.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/util/SaveSystem.h"

namespace {

constexpr size_t kKeyBytes = 16;  // 32 hexadecimal characters

// Two threads making the file at once would each hand out their own key, and saves made with
// the one that lost the rename could never be read again.
std::mutex firstUseMutex;

// Uppercase digits are refused, so the only form accepted is the one DrawKey produces.
bool IsKeyText(const std::string& text) {
    if (text.size() != 2 * kKeyBytes) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void ThrowDamaged(const std::filesystem::path& path, const std::string& why) {
    throw SaveFileError(path.string() + " is damaged (" + why +
                        "); it is left as it is, and saves made with its key need it back");
}

std::string ReadKey(const std::filesystem::path& path, const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        ThrowDamaged(path, "not a JSON object");
    }
    const auto field = root.find(SaveSystemSettings::kSecretKeyField);
    // The order matters: the iterator is tested before it is followed, and the type before
    // get_ref, which throws for anything but a string.
    if (field == root.end() || !field->is_string() ||
        !IsKeyText(field->get_ref<const std::string&>())) {
        ThrowDamaged(path, std::string("\"") + SaveSystemSettings::kSecretKeyField +
                               "\" is not 32 lowercase hexadecimal characters");
    }
    return field->get<std::string>();
}

std::string DrawKey() {
    std::array<unsigned char, kKeyBytes> bytes{};
    // RAND_bytes reports success with 1 alone; any other result has to stop here, before the
    // buffer is turned into a key.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw engine::Exception(
            "SaveSystemSettings: the system's random source failed; no key "
            "was made");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key;
    for (const unsigned char b : bytes) {
        // High half first, so the byte 0xA7 becomes "a7" and 16 bytes become 32 characters.
        key.push_back(kDigits[b >> 4]);
        key.push_back(kDigits[b & 0x0F]);
    }
    return key;
}

}  // namespace

std::filesystem::path SaveSystemSettings::FilePath() {
    return engine::DataFolder::Path() / kFileName;
}

std::string SaveSystemSettings::DefaultSecretKey() {
    const std::filesystem::path path = FilePath();
    // Taken before the existence check, so a second thread waits and then reads the file the first
    // one made.
    std::lock_guard<std::mutex> lock(firstUseMutex);
    if (engine::Files::Exists(path)) {
        const std::optional<std::string> text = engine::Files::ReadAllText(path);
        if (!text) {
            throw SaveFileError(path.string() + " could not be read");
        }
        return ReadKey(path, *text);
    }
    const std::string key = DrawKey();
    const nlohmann::json root = {{kSecretKeyField, key}};
    // The key is returned only once it is on disk; handing it out after a failed write would let
    // saves be made with a key that is lost when the program ends.
    if (!engine::DataFolder::EnsureExists() || !engine::Files::WriteAtomic(path, root.dump(2))) {
        throw SaveFileError(path.string() + " could not be written, so there is no default key");
    }
    engine::Log::Info("SaveSystemSettings: made " + path.string() + " with a new default key");
    return key;
}
