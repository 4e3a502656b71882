/*
 * Installs the serializer's default options once; the save record's lookup comes before the
 * standard one and so wins for a type both know.
 */
#include "framework/data/Startup.h"

#include <memory>

#include "framework/data/GeneratedResolver.h"
#include "framework/data/messagepack/CompositeResolver.h"
#include "framework/data/messagepack/Serializer.h"
#include "framework/data/messagepack/StandardResolver.h"

void Startup::Initialize() {
    if (serializerRegistered) {
        return;
    }
    auto composite = std::make_shared<const messagepack::CompositeResolver>(
        std::vector<std::shared_ptr<const messagepack::FormatterResolver>>{
            GeneratedResolver::Instance(), messagepack::StandardResolver::Instance()});
    messagepack::Serializer::SetDefaultOptions(
        messagepack::SerializerOptions::Standard().WithResolver(std::move(composite)));
    // Set last, so that an exception in the steps above leaves the flag false and a later call
    // tries again.
    serializerRegistered = true;
}
