#pragma once
// The serializer's own type lookup for its built-in formatters (the list of 32-bit integers). It
// knows no record types: a record is served only once its generated lookup is registered ahead
// of this one (see Startup::Initialize).

#include <memory>

#include "framework/data/messagepack/FormatterResolver.h"

namespace messagepack {

class StandardResolver final : public FormatterResolver {
public:
    // The one shared, stateless instance.
    static std::shared_ptr<const StandardResolver> Instance();

    const void* FindFormatter(std::type_index type) const override;
};

}  // namespace messagepack
