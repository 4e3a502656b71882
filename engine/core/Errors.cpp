/*
 * Rethrows a caught exception to learn its dynamic type, then logs that type's readable name with
 * its message.
 */
#include "engine/core/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

std::string DescribeException(const std::exception_ptr& error) {
    try {
        // The pointer must hold an exception; rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        // Reached by values outside std::exception: throw 5 gives "int: (no message)".
        const std::type_info* type = abi::__cxa_current_exception_type();
        return (type != nullptr ? Demangle(type->name()) : std::string("unknown")) +
               ": (no message)";
    }
}

void LogException(const std::exception_ptr& error, const Object* context) {
    Log::Error(DescribeException(error), context);
}

}  // namespace engine
