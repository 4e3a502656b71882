#pragma once
// A chain of type lookups: asks its members in order and takes the first formatter found.

#include <memory>
#include <vector>

#include "framework/data/messagepack/FormatterResolver.h"

namespace messagepack {

class CompositeResolver final : public FormatterResolver {
public:
    // Raises engine::ArgumentError when a member is null.
    explicit CompositeResolver(std::vector<std::shared_ptr<const FormatterResolver>> members);

    const void* FindFormatter(std::type_index type) const override;

private:
    std::vector<std::shared_ptr<const FormatterResolver>> members_;
};

}  // namespace messagepack
