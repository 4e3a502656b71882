#pragma once
// The save record's type lookup: answers DataSaveFormatter for DataSave and the serializer's
// list formatter for a list of 32-bit integers, and nothing for any other type. Startup puts it
// first in the serializer's default lookup.

#include <memory>

#include "framework/data/messagepack/FormatterResolver.h"

class GeneratedResolver final : public messagepack::FormatterResolver {
public:
    // The one shared, stateless instance.
    static std::shared_ptr<const GeneratedResolver> Instance();

    const void* FindFormatter(std::type_index type) const override;
};
