#pragma once

#include "engine/core/Coroutine.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Component;
struct RoutineRecord;

/// A resumable routine: a member function returning Routine, started with Component::StartCoroutine.
/// Its first step runs inside the start call; it then resumes after each wait. The owner holds the frame:
/// stopping the routine, or the owner's deactivation or destruction, frees it.
class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the frame over (to the scheduler).
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

    // `co_await Other()` runs the other routine as a child and resumes when it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

/// A started routine; empty when the start was refused. Reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> record) : _record(std::move(record)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineRecord> Lock() const { return _record.lock(); }

private:
    std::weak_ptr<RoutineRecord> _record;
};

/// Resumes in the first frame whose scaled time reaches now + seconds (never the frame it was issued in).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Like WaitForSeconds, in unscaled real time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes right after the next physics step's FixedUpdate pass.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// g++ 12 destroys a temporary closure in a co_await expression twice, so a capture with a destructor
// (a shared_ptr, a string) is freed early. Predicates may capture only trivially destructible values:
// `this`, pointers, references, numbers. Keep richer state in members or frame locals and capture a pointer.
#define BRANNOCH_CHECK_PREDICATE(F)                                                                        \
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,                                      \
                  "capture only this, pointers, references or numbers in a routine's wait predicate")

/// Checked once per frame from the next frame on; resumes when the predicate holds.
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {
        BRANNOCH_CHECK_PREDICATE(F);
    }
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Checked once per frame from the next frame on; resumes when the predicate stops holding.
struct WaitWhile {
    template <class F>
    explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {
        BRANNOCH_CHECK_PREDICATE(F);
    }
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
