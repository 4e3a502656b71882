/*
 * Serves formatters from function-local statics, each built on first use.
 */
#include "framework/data/messagepack/StandardResolver.h"

#include "framework/data/messagepack/Int32ListFormatter.h"

namespace messagepack {

std::shared_ptr<const StandardResolver> StandardResolver::Instance() {
    static const auto instance = std::make_shared<const StandardResolver>();
    return instance;
}

const void* StandardResolver::FindFormatter(std::type_index type) const {
    static const Int32ListFormatter int32List;
    if (type == typeid(std::vector<int32_t>)) {
        // Cast to the Formatter base before it becomes a void pointer, since the reader must cast
        // back to that same type.
        return static_cast<const Formatter<std::vector<int32_t>>*>(&int32List);
    }
    return nullptr;
}

}  // namespace messagepack
