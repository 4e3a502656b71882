// The MessagePack reader: on any bytes each read either gives a value or a messagepack::Error,
// never reads past the end, and Skip always moves forward.

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/data/messagepack/Error.h"
#include "framework/data/messagepack/Reader.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Runs one typed read at the start of the bytes; an Error is a clean refusal.
template <class Read>
void TryRead(std::span<const uint8_t> bytes, Read read) {
    messagepack::Reader reader(bytes);
    try {
        read(reader);
    } catch (const messagepack::Error&) {
    }
    fuzz::Check(reader.Position() <= bytes.size(), "a read went past the end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    TryRead(bytes, [](messagepack::Reader& r) { r.TryReadNil(); });
    TryRead(bytes, [](messagepack::Reader& r) { r.ReadMapHeader(); });
    TryRead(bytes, [](messagepack::Reader& r) { r.ReadArrayHeader(); });
    TryRead(bytes, [](messagepack::Reader& r) { r.ReadExtensionHeader(); });
    TryRead(bytes, [](messagepack::Reader& r) { r.ReadString(); });
    TryRead(bytes, [](messagepack::Reader& r) { r.ReadInteger(); });
    TryRead(bytes, [](messagepack::Reader& r) { r.ReadInt32(); });
    TryRead(bytes, [](messagepack::Reader& r) { r.ReadSingle(); });
    TryRead(bytes, [](messagepack::Reader& r) { r.ReadBoolean(); });

    // Steps over every value in turn, as the save reader does with keys it does not know.
    messagepack::Reader reader(bytes);
    while (reader.Remaining() > 0) {
        const size_t before = reader.Position();
        try {
            reader.Skip();
        } catch (const messagepack::Error&) {
            break;
        }
        fuzz::Check(reader.Position() > before, "Skip did not move");
        fuzz::Check(reader.Position() <= size, "Skip went past the end");
    }
    return 0;
}
