/*
 * Wraps finished payloads in an LZ4 extension on the way out and undoes that on the way in, around
 * the formatter calls in Serialize and Deserialize. With Compression::None both directions pass
 * the bytes through untouched. Otherwise unwrapped input is still accepted, which short payloads
 * rely on. The default options are one process-wide object, replaced as a whole.
 */
#include "framework/data/messagepack/Serializer.h"

#include <lz4.h>

#include <string>

#include "engine/core/Errors.h"
#include "framework/data/messagepack/Error.h"

namespace messagepack {

namespace {

SerializerOptions& Defaults() {
    // Built on first use, so it is ready even when called during another file's static
    // initialisation.
    static SerializerOptions options = SerializerOptions::Standard();
    return options;
}

}  // namespace

const SerializerOptions& Serializer::DefaultOptions() {
    return Defaults();
}

void Serializer::SetDefaultOptions(SerializerOptions options) {
    if (!options.resolver) {
        throw engine::ArgumentError("Serializer::SetDefaultOptions: the options have no lookup");
    }
    Defaults() = std::move(options);
}

std::vector<uint8_t> Serializer::Wrap(std::vector<uint8_t> payload, Compression compression) {
    if (compression == Compression::None || payload.size() < kCompressionThreshold) {
        return payload;
    }
    // Never write what the reader would refuse to load.
    if (payload.size() > kMaxPayloadLength) {
        throw Error("a payload of " + std::to_string(payload.size()) +
                    " bytes is larger than the 16 MiB limit");
    }
    // Fits an int because of the limit just checked.
    const int length = static_cast<int>(payload.size());
    std::vector<uint8_t> block(static_cast<size_t>(LZ4_compressBound(length)));
    const int blockLength = LZ4_compress_default(reinterpret_cast<const char*>(payload.data()),
                                                 reinterpret_cast<char*>(block.data()), length,
                                                 static_cast<int>(block.size()));
    if (blockLength <= 0) {
        throw Error("LZ4 compression failed");
    }
    block.resize(static_cast<size_t>(blockLength));

    Writer writer;
    // The 5 covers the length field written next: a block of 40 bytes gives an extension length of
    // 45.
    writer.WriteExtensionHeader(kLz4BlockExtensionType, static_cast<uint32_t>(5 + blockLength));
    writer.WriteFixedInt32(length);
    writer.WriteRaw(block);
    return writer.TakeBytes();
}

std::span<const uint8_t> Serializer::Unwrap(std::span<const uint8_t> bytes, Compression compression,
                                            std::vector<uint8_t>& storage) {
    if (compression == Compression::None) {
        return bytes;
    }
    // A separate reader, so that looking at the header leaves `bytes` whole for the returns below.
    Reader probe(bytes);
    if (!probe.NextIsExtension()) {
        return bytes;
    }
    const ExtensionHeader header = probe.ReadExtensionHeader();
    if (header.type != kLz4BlockExtensionType) {
        return bytes;  // some other extension: the payload decoder decides what it is
    }
    // Limited to the extension's own data, so that bytes after it cannot be taken for part of the
    // block.
    Reader data(probe.ReadRaw(header.length));
    const int64_t declared = data.ReadInteger();
    // Tested before storage is resized, since the declared length comes from the input and sets
    // the size of the allocation.
    if (declared <= 0 || static_cast<uint64_t>(declared) > kMaxPayloadLength) {
        throw Error("the compressed block declares a payload of " + std::to_string(declared) +
                    " bytes, outside 1 byte to 16 MiB");
    }
    const std::span<const uint8_t> block = data.Rest();
    // Keeps the conversion of the block size to int below within range.
    if (block.size() > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) {
        throw Error("the compressed block is too large");
    }
    // The block stores no sizes of its own: decompress into exactly the declared length and
    // accept only a block that fills it.
    storage.resize(static_cast<size_t>(declared));
    const int produced = LZ4_decompress_safe(
        reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(storage.data()),
        static_cast<int>(block.size()), static_cast<int>(declared));
    // A negative result means malformed data or output that would overrun storage; a smaller
    // positive one means the block ended short of its declared length.
    if (produced != declared) {
        throw Error(produced < 0 ? "the compressed block is damaged"
                                 : "the compressed block holds " + std::to_string(produced) +
                                       " bytes, not the declared " + std::to_string(declared));
    }
    // The returned span points into storage, so the caller must keep that vector alive and
    // unchanged while reading.
    return storage;
}

}  // namespace messagepack
