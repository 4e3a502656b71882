#pragma once
// The MessagePack serializer: encodes one value through the formatter its options' lookup hands
// out, and optionally wraps the payload in an LZ4 block.
//
// LZ4 wrapper, for a payload of N >= 64 bytes compressed to one LZ4 block of L bytes (the block
// format, no frame header): an extension value of type 99 whose 5 + L data bytes are N as the
// five bytes 0xd2 + N big-endian, then the block. Smaller payloads are written as they are.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "framework/data/messagepack/SerializerOptions.h"

namespace messagepack {

class Serializer {
public:
    static constexpr int8_t kLz4BlockExtensionType = 99;
    // Payloads shorter than this stay uncompressed.
    static constexpr size_t kCompressionThreshold = 64;
    // The largest payload written or accepted: bounds what a damaged length can make us allocate.
    static constexpr size_t kMaxPayloadLength = 16 * 1024 * 1024;

    // The options Load and Save start from; the standard ones until Startup::Initialize runs.
    static const SerializerOptions& DefaultOptions();
    // Raises engine::ArgumentError when the options have no lookup.
    static void SetDefaultOptions(SerializerOptions options);

    // Raises std::logic_error when the lookup has no formatter for T, messagepack::Error when
    // the payload exceeds kMaxPayloadLength or compression fails.
    template <class T>
    static std::vector<uint8_t> Serialize(const T& value, const SerializerOptions& options) {
        const Formatter<T>& formatter = options.resolver->template GetFormatterWithVerify<T>();
        Writer writer;
        formatter.Serialize(writer, &value, options);
        return Wrap(writer.TakeBytes(), options.compression);
    }

    // Nothing when the payload is nil. Raises std::logic_error when the lookup has no formatter
    // for T (checked before any byte is read), messagepack::Error when the bytes hold no T.
    // Bytes after the first value are ignored.
    template <class T>
    static std::optional<T> Deserialize(std::span<const uint8_t> bytes,
                                        const SerializerOptions& options) {
        const Formatter<T>& formatter = options.resolver->template GetFormatterWithVerify<T>();
        std::vector<uint8_t> storage;
        Reader reader(Unwrap(bytes, options.compression, storage));
        return formatter.Deserialize(reader, options);
    }

private:
    static std::vector<uint8_t> Wrap(std::vector<uint8_t> payload, Compression compression);
    // The payload: `bytes` themselves, or the decompressed block held in `storage`.
    static std::span<const uint8_t> Unwrap(std::span<const uint8_t> bytes, Compression compression,
                                           std::vector<uint8_t>& storage);
};

}  // namespace messagepack
