// The save-file decoder: any bytes give a record, nothing (nil) or a messagepack::Error, and a
// record survives a round trip: decode(encode(decode(bytes))) equals decode(bytes). Encodings are
// compared rather than records, so a NaN volume counts as equal to itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "framework/data/DataSave.h"
#include "framework/data/Startup.h"
#include "framework/data/messagepack/Error.h"
#include "framework/data/messagepack/Serializer.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const messagepack::SerializerOptions options = [] {
        engine::Log::SetStderrEnabled(false);
        Startup::Initialize();
        return messagepack::Serializer::DefaultOptions().WithCompression(
            messagepack::Compression::Lz4Block);
    }();
    std::optional<DataSave> first;
    try {
        first = messagepack::Serializer::Deserialize<DataSave>(std::span(data, size), options);
    } catch (const messagepack::Error&) {
        return 0;  // a clean refusal
    }
    if (!first) {
        return 0;
    }
    const std::vector<uint8_t> encoded = messagepack::Serializer::Serialize(*first, options);
    std::optional<DataSave> second;
    try {
        second = messagepack::Serializer::Deserialize<DataSave>(encoded, options);
    } catch (const messagepack::Error&) {
        fuzz::Check(false, "a record the game wrote does not read back");
    }
    fuzz::Check(second.has_value(), "a record the game wrote reads back as nil");
    fuzz::Check(messagepack::Serializer::Serialize(*second, options) == encoded,
                "a record changes on its way through encode and decode");
    return 0;
}
