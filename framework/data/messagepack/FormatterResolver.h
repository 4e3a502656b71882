#pragma once
// A type lookup: answers the formatter for a type, or nothing so that the next lookup in a chain
// is asked.

#include <typeindex>
#include <typeinfo>

#include "framework/data/messagepack/Formatter.h"

namespace messagepack {

class FormatterResolver {
public:
    virtual ~FormatterResolver() = default;

    // A Formatter<T> for exactly the type T of `type`, living as long as this lookup; null when
    // this lookup does not know the type.
    virtual const void* FindFormatter(std::type_index type) const = 0;

    template <class T>
    const Formatter<T>* GetFormatter() const {
        return static_cast<const Formatter<T>*>(FindFormatter(typeid(T)));
    }
    // Raises std::logic_error naming the type when no formatter is registered for it: a set-up
    // fault, not a fault of the bytes.
    template <class T>
    const Formatter<T>& GetFormatterWithVerify() const {
        const Formatter<T>* formatter = GetFormatter<T>();
        if (formatter == nullptr) {
            ThrowNotRegistered(typeid(T));
        }
        return *formatter;
    }

private:
    [[noreturn]] static void ThrowNotRegistered(std::type_index type);
};

}  // namespace messagepack
