#pragma once
// Engine error types and the one place that turns a caught exception into a log line.

#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

// The project's base exception type: a failure with nothing more to say about its kind than its
// message (the weapon kit's configuration checks raise exactly this type, never a subclass).
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when a Ref (or other handle) that holds nothing, or whose target is gone, is used.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by engine calls made on an object that has been destroyed.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised for a bad argument the caller could have checked (out-of-range layer, bad size...).
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "TypeName: message" for the exception in flight (readable type name, demangled).
std::string DescribeException(const std::exception_ptr& error);

// Logs the exception in flight at error level with the context object; used wherever the engine
// calls game code (lifecycle, events, tasks, tweens) so that one failure ends only that callback.
void LogException(const std::exception_ptr& error, const Object* context = nullptr);

// Runs fn, logging (not propagating) anything it throws.
template <class Fn>
void InvokeGuarded(const Object* context, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        LogException(std::current_exception(), context);
    }
}

}  // namespace engine
