/*
 * Carries encoded bytes between the header's Load and Save templates and the disk. Load takes its
 * bytes from ReadFile and calls SetAside if decoding fails; Save hands its bytes to WriteFile,
 * which announces the outcome. The class holds no state of its own.
 */
#include "framework/data/DataSerializer.h"

#include "engine/core/Files.h"
#include "engine/core/TraceBus.h"

messagepack::SerializerOptions DataSerializer::Options() {
    // The defaults are asked for on each call, not cached, so a change to them applies from the
    // next load or save.
    return messagepack::Serializer::DefaultOptions().WithCompression(
        messagepack::Compression::Lz4Block);
}

std::optional<std::vector<uint8_t>> DataSerializer::ReadFile(const std::string& path) {
    if (!engine::Files::Exists(path)) {
        engine::Log::Error(path + " is not Exists");
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) {
        // Files has logged why; keep the file out of the way of the fresh record's save.
        SetAside(path, "it could not be read");
        return std::nullopt;
    }
    engine::Log::Error("Loaded successfully!");
    return bytes;
}

void DataSerializer::WriteFile(const std::string& path, std::span<const uint8_t> bytes,
                               const nlohmann::json& summary) {
    // On failure Files has logged the path and the reason, and the old file is untouched.
    if (engine::Files::WriteAtomic(path, bytes)) {
        // Adding a named field needs a JSON object, so any other kind of summary is dropped. The
        // path is set last and replaces a "path" the caller supplied.
        nlohmann::json fields = summary.is_object() ? summary : nlohmann::json::object();
        fields["path"] = path;
        engine::TraceBus::Emit("save_written", fields);
    } else {
        AnnounceFailure(path);
    }
}

void DataSerializer::AnnounceFailure(const std::string& path) {
    engine::TraceBus::Emit("save_failed", {{"path", path}});
}

void DataSerializer::SetAside(const std::string& path, const std::string& reason) {
    const std::string aside = path + kCorruptSuffix;
    // If the move fails the file stays at its path, where the next successful save replaces it.
    if (engine::Files::MoveAside(path, aside)) {
        engine::Log::Error(path + " could not be loaded (" + reason + "); it was moved to " +
                           aside + " and is treated as missing");
    } else {
        engine::Log::Error(path + " could not be loaded (" + reason +
                           "); it is treated as missing");
    }
}

void DataSerializer::Delete(const std::string& path) {
    engine::Files::Delete(path);
}
