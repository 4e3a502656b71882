#pragma once
// Reads and writes one value to one file through the serializer's default options with LZ4 block
// compression (for DataSave: DataSaveFormatter, once Startup::Initialize has run).
//
//  - Load: no file logs "<path> is not Exists" (error level) and gives nothing. Otherwise it
//    logs "Loaded successfully!" (error level, before decoding) and decodes. A file that cannot
//    be read or decoded (truncated, wrong value type, bad block, a declared length over 16 MiB,
//    counts beyond the remaining bytes) is logged at error level, moved aside to
//    "<path>.corrupt" (replacing an older one) and gives nothing, so start-up goes on as for a
//    missing file without losing the bytes. A file holding nil also gives nothing.
//  - Save: encodes and replaces the file atomically (temporary file, sync, rename), so an
//    interrupted save leaves the previous file intact. Never raises: every failure is logged at
//    error level and the file is left as it was. Each save is announced on the trace bus as
//    "save_written" (with the path and the caller's summary of what was written) or
//    "save_failed" (with the path).
//  - A type the default options cannot serve (DataSave before Startup::Initialize) is a set-up
//    fault: Load raises std::logic_error without touching the file; Save logs it.
//
// Main thread only; both calls are synchronous.

#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/data/messagepack/Error.h"
#include "framework/data/messagepack/Serializer.h"

class DataSerializer {
public:
    // Appended to the path of a file that could not be decoded when it is moved aside.
    static constexpr const char* kCorruptSuffix = ".corrupt";

    template <class T>
    static std::optional<T> Load(const std::string& path) {
        const messagepack::SerializerOptions options = Options();
        // A missing formatter is found before the file is touched, so a good file is never set
        // aside for a fault of the set-up.
        options.resolver->GetFormatterWithVerify<T>();
        const std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
        if (!bytes) {
            return std::nullopt;
        }
        try {
            return messagepack::Serializer::Deserialize<T>(*bytes, options);
        } catch (const messagepack::Error& error) {
            SetAside(path, error.what());
            return std::nullopt;
        }
    }

    // `summary` (a JSON object) adds its fields to the "save_written" announcement.
    template <class T>
    static void Save(const std::string& path, const T& data,
                     const nlohmann::json& summary = nlohmann::json::object()) {
        std::vector<uint8_t> bytes;
        try {
            bytes = messagepack::Serializer::Serialize(data, Options());
        } catch (const std::exception& error) {
            engine::Log::Error(error.what());
            AnnounceFailure(path);
            return;
        } catch (...) {
            engine::Log::Error("DataSerializer: saving " + path + " failed");
            AnnounceFailure(path);
            return;
        }
        WriteFile(path, bytes, summary);
    }

    // Removes the file; a missing file is no error.
    static void Delete(const std::string& path);

private:
    static messagepack::SerializerOptions Options();
    // The file's bytes; nothing (logged) when it is missing or could not be read.
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
    // Announces "save_written" or "save_failed" on the trace bus.
    static void WriteFile(const std::string& path, std::span<const uint8_t> bytes,
                          const nlohmann::json& summary);
    static void AnnounceFailure(const std::string& path);
    static void SetAside(const std::string& path, const std::string& reason);
};
