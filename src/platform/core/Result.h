#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why an operation that can fail did not succeed: one line a person can read.
struct Failure {
    std::string reason;
};

// Makes the failure a Result is built from: `return engine::fail("no such level");`.
inline Failure fail(std::string reason) {
    return Failure{std::move(reason)};
}

// The one way code that can fail reports it: a value, or the reason there is
// none. Nothing is thrown; the caller tests it before reading the value.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure.reason)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only on success.
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The reason; empty on success.
    std::string error() const { return ok() ? std::string() : std::get<1>(state_); }

private:
    std::variant<T, std::string> state_;
};

// An operation with nothing to hand back but success or its reason.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : error_(std::move(failure.reason)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // The reason; empty on success.
    std::string error() const { return error_.value_or(std::string()); }

private:
    std::optional<std::string> error_;
};

} // namespace engine
