/*
 * Combines several lookups into one, where member order is priority: an earlier member's formatter
 * hides a later one's for the same type.
 */
#include "framework/data/messagepack/CompositeResolver.h"

#include "engine/core/Errors.h"

namespace messagepack {

CompositeResolver::CompositeResolver(std::vector<std::shared_ptr<const FormatterResolver>> members)
    : members_(std::move(members)) {
    // Checked once here because FindFormatter dereferences the members without a test.
    for (const auto& member : members_) {
        if (!member) {
            throw engine::ArgumentError("CompositeResolver: a member lookup is null");
        }
    }
}

const void* CompositeResolver::FindFormatter(std::type_index type) const {
    for (const auto& member : members_) {
        if (const void* formatter = member->FindFormatter(type)) {
            return formatter;
        }
    }
    return nullptr;
}

}  // namespace messagepack
