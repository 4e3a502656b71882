#pragma once
// engine::Task<T>: an awaitable C++20 coroutine on the frame loop. Task<> yields nothing, Task<T>
// yields a T; either can be awaited from the other, and an exception escaping an awaited task is
// rethrown in the awaiter.
//
// Tasks start lazily: calling a coroutine that returns a Task runs nothing until the task is
// awaited or started. Awaiting runs the callee at once, inside the co_await, up to its first wait.
// StartTask(task, context) starts a task that nobody awaits (fire and forget): it runs at once, up
// to its first wait, and later resumes at the waits' wake points (see TaskScheduler). An exception
// escaping it is logged at error level with its type and message, and ends only that task.
//
//     Task<> Duck::FallAsync() {
//         co_await Delay(500);  // ms of scaled time
//         if (co_await Delay(1.0, cts.Token())) co_return;  // true: cancelled
//     }
//     void Duck::OnStart() { StartTask(FallAsync(), this); }
//
// A started task keeps its context object in memory until it ends, so a task that resumes after its
// object was destroyed reads its own fields safely and gets MissingReferenceError from engine
// calls. Coroutine parameters are copied into the frame, but a lambda's captures are not: a
// capturing lambda coroutine must outlive its task, so prefer plain functions or members with
// parameters.
//
// Index: detail (the shared promise, the frame owner, task access); Task<T>; StartTask.

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Errors.h"

namespace engine {

class Object;
template <class T = void>
class Task;

namespace detail {

struct Job;

// What every coroutine of the engine shares: the started task it runs in, its awaiter and its
// escaped exception.
struct PromiseBase {
    Job* job = nullptr;                    // set when awaited or started
    std::coroutine_handle<> continuation;  // the awaiting coroutine; none for a started task
    std::exception_ptr error;
    bool started = false;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            std::coroutine_handle<> next = self.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class P>
PromiseBase& PromiseOf(std::coroutine_handle<P> handle) {
    static_assert(std::is_base_of_v<PromiseBase, P>,
                  "engine tasks and waits can only be awaited inside an engine::Task");
    return handle.promise();
}

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() noexcept;
    template <class U = T>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T Take() {
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void Take() {
        if (error) {
            std::rethrow_exception(error);
        }
    }
};

// Sole owner of a started coroutine frame: destroys it exactly once.
class Frame {
public:
    Frame() = default;
    template <class T>
    explicit Frame(std::coroutine_handle<Promise<T>> handle)
        : handle_(handle), promise_(&handle.promise()) {}
    Frame(Frame&& other) noexcept
        : handle_(std::exchange(other.handle_, {})), promise_(std::exchange(other.promise_, {})) {}
    Frame& operator=(Frame&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
            promise_ = std::exchange(other.promise_, {});
        }
        return *this;
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() { Destroy(); }

    std::coroutine_handle<> Handle() const { return handle_; }
    PromiseBase* Promise() const { return promise_; }
    bool Done() const { return handle_ && handle_.done(); }
    void Destroy() {
        if (handle_) {
            std::coroutine_handle<> handle = std::exchange(handle_, {});
            promise_ = nullptr;
            handle.destroy();
        }
    }

private:
    std::coroutine_handle<> handle_;
    PromiseBase* promise_ = nullptr;
};

struct TaskAccess {
    // The frame of a task that has not run yet; ArgumentError for an empty or used task.
    template <class T>
    static Frame Take(Task<T>& task) {
        CheckUnused(task.handle_);
        task.handle_.promise().started = true;
        return Frame(std::exchange(task.handle_, {}));
    }
    template <class H>
    static void CheckUnused(const H& handle) {
        if (!handle) {
            throw ArgumentError("the task is empty (moved from or default made)");
        }
        if (handle.promise().started) {
            throw ArgumentError("a task can be awaited or started only once");
        }
    }
};

// Runs a task nobody awaits on the current runtime's scheduler (TaskScheduler.cpp).
void StartDetached(Frame frame, const Object* context);

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    // An empty task; awaiting or starting it raises ArgumentError.
    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // Destroys the coroutine (a task never run is simply dropped).
    ~Task() { Reset(); }

    // Holds a coroutine (false once moved from or started).
    bool IsValid() const { return static_cast<bool>(handle_); }
    // Awaited and ran to its end.
    bool IsDone() const { return handle_ && handle_.done(); }

    class Awaiter {
    public:
        explicit Awaiter(std::coroutine_handle<promise_type> child) : child_(child) {}
        bool await_ready() const {
            detail::TaskAccess::CheckUnused(child_);
            return false;
        }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            promise_type& promise = child_.promise();
            promise.started = true;
            promise.job = detail::PromiseOf(parent).job;
            promise.continuation = parent;
            return child_;  // runs the callee now, without growing the stack
        }
        T await_resume() { return child_.promise().Take(); }

    private:
        std::coroutine_handle<promise_type> child_;
    };
    Awaiter operator co_await() & noexcept { return Awaiter(handle_); }
    Awaiter operator co_await() && noexcept { return Awaiter(handle_); }

private:
    friend struct detail::Promise<T>;
    friend struct detail::TaskAccess;
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            std::exchange(handle_, {}).destroy();
        }
    }

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// Starts a task that nobody awaits: it runs now up to its first wait, then on the frame loop.
// `context` (optional) is kept in memory until the task ends and names the task in its error log.
// Its result, if any, is dropped. ArgumentError for an empty or already used task.
template <class T>
void StartTask(Task<T> task, const Object* context = nullptr) {
    detail::StartDetached(detail::TaskAccess::Take(task), context);
}

}  // namespace engine
