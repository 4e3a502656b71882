/*
 * Builds options by value: Standard gives the starting set, and each With call copies the options
 * it is called on, changes one field and returns the copy, so calls can be chained.
 */
#include "framework/data/messagepack/SerializerOptions.h"

#include "framework/data/messagepack/StandardResolver.h"

namespace messagepack {

SerializerOptions SerializerOptions::Standard() {
    return {StandardResolver::Instance(), Compression::None};
}

SerializerOptions SerializerOptions::WithResolver(
    std::shared_ptr<const FormatterResolver> other) const {
    SerializerOptions copy = *this;
    copy.resolver = std::move(other);
    return copy;
}

SerializerOptions SerializerOptions::WithCompression(Compression other) const {
    SerializerOptions copy = *this;
    copy.compression = other;
    return copy;
}

}  // namespace messagepack
