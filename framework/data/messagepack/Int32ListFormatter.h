#pragma once
// The serializer's list formatter for 32-bit signed integers: an array header in its smallest
// form, then each element as an integer in its smallest form. Reads nil as nothing.

#include <cstdint>
#include <vector>

#include "framework/data/messagepack/Formatter.h"

namespace messagepack {

class Int32ListFormatter final : public Formatter<std::vector<int32_t>> {
public:
    void Serialize(Writer& writer, const std::vector<int32_t>* value,
                   const SerializerOptions& options) const override;
    std::optional<std::vector<int32_t>> Deserialize(
        Reader& reader, const SerializerOptions& options) const override;
};

}  // namespace messagepack
