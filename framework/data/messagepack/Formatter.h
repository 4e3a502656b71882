#pragma once
// The reader and writer of one value type, as the serializer's type lookup hands them out.
// Formatters are stateless and live as long as the lookup that owns them.

#include <optional>

#include "framework/data/messagepack/Reader.h"
#include "framework/data/messagepack/Writer.h"

namespace messagepack {

struct SerializerOptions;

template <class T>
class Formatter {
public:
    virtual ~Formatter() = default;
    // Writes the value, or nil when it is null.
    virtual void Serialize(Writer& writer, const T* value,
                           const SerializerOptions& options) const = 0;
    // Reads one value; nothing for nil. Raises messagepack::Error when the bytes hold no T.
    virtual std::optional<T> Deserialize(Reader& reader,
                                         const SerializerOptions& options) const = 0;
};

}  // namespace messagepack
