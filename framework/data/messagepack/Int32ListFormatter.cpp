/*
 * Stores a list of 32-bit integers as an array and a null list as nil, so an empty list and an
 * absent one stay distinct.
 */
#include "framework/data/messagepack/Int32ListFormatter.h"

namespace messagepack {

void Int32ListFormatter::Serialize(Writer& writer, const std::vector<int32_t>* value,
                                   const SerializerOptions&) const {
    if (value == nullptr) {
        writer.WriteNil();
        return;
    }
    writer.WriteArrayHeader(static_cast<uint32_t>(value->size()));
    for (const int32_t element : *value) {
        writer.WriteInt32(element);
    }
}

std::optional<std::vector<int32_t>> Int32ListFormatter::Deserialize(
    Reader& reader, const SerializerOptions&) const {
    // Tested first, because ReadArrayHeader would reject a nil as a wrong type.
    if (reader.TryReadNil()) {
        return std::nullopt;
    }
    // The count is bounded by the remaining bytes, so this reservation is too.
    const uint32_t count = reader.ReadArrayHeader();
    std::vector<int32_t> list;
    list.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // An element that is not an integer, or does not fit 32 bits, throws here, so no partial
        // list is returned.
        list.push_back(reader.ReadInt32());
    }
    return list;
}

}  // namespace messagepack
