/*
 * Does the file side of saving and loading for the header's templates, which convert between
 * records and JSON. A save goes from CheckedPath to WriteSave, which encrypts, writes and raises
 * GameDataSaved. A load goes through CheckedPath and ReadSave, back to the template for
 * conversion, and only then to AnnounceLoaded. A missing file on load is an ordinary negative
 * result, while unreadable or unsuitable content throws before the event.
 */
#include "framework/util/SaveSystem.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/util/AesOperation.h"
#include "framework/util/SaveSystemSettings.h"

namespace {

// Copying or destroying a parsed value recurses once a level, so a crafted file nested deep
// enough would overflow the stack; a plain record is nowhere near this deep.
constexpr int kMaxDepth = 256;

}  // namespace

std::string SaveSystem::DEFAULT_SECRET_KEY() {
    return SaveSystemSettings::DefaultSecretKey();
}

std::string SaveSystem::PathFor(std::string_view name) {
    // The explicit length of 3 keeps the NUL in the set; built from the bare literal, the view
    // would end before it.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain) {
        throw engine::ArgumentError("SaveSystem: \"" + std::string(name) +
                                    "\" is not a plain file name (it must not be empty, \".\" or "
                                    "\"..\", nor hold '/', '\\' or NUL)");
    }
    return engine::DataFolder::PathString() + "/" + std::string(name) + ".json";
}

std::string SaveSystem::CheckedPath(std::string_view name, std::string_view secretKey) {
    std::string path = PathFor(name);
    AesOperation::CheckKey(secretKey);
    return path;
}

bool SaveSystem::WriteSave(const std::string& path, const std::string& json,
                           std::string_view secretKey) {
    // Encrypting before any file call means a failure here leaves the previous save untouched.
    const std::string cipherText = AesOperation::EncryptString(secretKey, json);
    // Files logs the reason of a failure; the previous file, if any, is still in place.
    if (!engine::DataFolder::EnsureExists() || !engine::Files::WriteAtomic(path, cipherText)) {
        throw SaveFileError(path + " could not be written; the previous save is kept");
    }
    if (!engine::Files::Exists(path)) {
        engine::Log::Error("An error has occurred while trying to save the game.");
        return false;
    }
    engine::Log::Error("Saved successfully!");
    GameDataSaved.Raise();
    return true;
}

std::optional<nlohmann::json> SaveSystem::ReadSave(const std::string& path,
                                                   std::string_view secretKey) {
    if (!engine::Files::Exists(path)) {
        engine::Log::Error("File not found at path: " + path + ", nothing will be loaded.");
        return std::nullopt;
    }
    const std::optional<std::string> cipherText = engine::Files::ReadAllText(path);
    if (!cipherText) {
        throw SaveFileError(path + " could not be read");
    }
    std::string text;
    try {
        text = AesOperation::DecryptString(secretKey, *cipherText);
    } catch (const DecryptionError& error) {
        // Rethrown to add the path, keeping the cause so that callers can still tell the failures
        // apart.
        throw DecryptionError(error.GetCause(), path + ": " + error.what());
    }
    // Returning false from the callback only drops the value that is too deep, and the parse goes
    // on. Without this flag the rest would pass for a complete record. The final false argument
    // makes a syntax error yield a discarded value instead of an exception.
    bool tooDeep = false;
    nlohmann::json json = nlohmann::json::parse(
        text,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            tooDeep |= depth > kMaxDepth;
            return depth <= kMaxDepth;
        },
        false);
    // The parser's own message quotes the text it read, which must stay out of the log.
    if (json.is_discarded()) {
        ThrowNotARecord(path, "the decrypted text is not JSON");
    }
    if (tooDeep) {
        ThrowNotARecord(path, "it is nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    return json;
}

void SaveSystem::AnnounceLoaded(std::string_view loadName, const std::any& loaded) {
    engine::Log::Error("Loaded " + std::string(loadName) + " successfully!");
    GameDataLoaded.Raise(loaded);
}

// Must not return: ToRecord calls it in its catch block and has no value to give back afterwards.
void SaveSystem::ThrowNotARecord(const std::string& path, const std::string& why) {
    throw SaveFileError(path + " does not hold the record asked for: " + why);
}
