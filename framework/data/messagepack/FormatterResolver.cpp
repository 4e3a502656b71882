/*
 * Builds the error for a type without a formatter.
 */
#include "framework/data/messagepack/FormatterResolver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace messagepack {

void FormatterResolver::ThrowNotRegistered(std::type_index type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter; when it fails, the
    // raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && readable ? readable.get() : type.name();
    throw std::logic_error("no MessagePack formatter is registered for " + name);
}

}  // namespace messagepack
