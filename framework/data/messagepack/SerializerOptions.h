#pragma once
// How the serializer works for one call: which type lookup serves the formatters, and whether the
// finished payload is wrapped in an LZ4 block.

#include <memory>

#include "framework/data/messagepack/FormatterResolver.h"

namespace messagepack {

enum class Compression {
    None,
    // Payloads of 64 bytes or more become one LZ4 block inside an extension value of type 99;
    // smaller ones stay plain. Reading accepts both.
    Lz4Block,
};

struct SerializerOptions {
    // Asked for every formatter; never null in options that reach the serializer.
    std::shared_ptr<const FormatterResolver> resolver;
    Compression compression = Compression::None;

    // The serializer's standard lookup, no compression.
    static SerializerOptions Standard();

    SerializerOptions WithResolver(std::shared_ptr<const FormatterResolver> other) const;
    SerializerOptions WithCompression(Compression other) const;
};

}  // namespace messagepack
