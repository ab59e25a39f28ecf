/*
 * Holds either a T or an error message in one variant, where index 0 means success. Asking for the
 * side it doesn't hold throws std::bad_variant_access, so test Ok() before Value() or Error().
 */
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace lf {

// A value, or the one-line reason there is none.
template <class T>
class Expected {
public:
    Expected(T value) : _v(std::move(value)) {}
    static Expected Failure(std::string message) { return Expected(Problem{std::move(message)}); }

    bool Ok() const { return _v.index() == 0; }
    explicit operator bool() const { return Ok(); }
    T& Value() { return std::get<0>(_v); }
    const T& Value() const { return std::get<0>(_v); }
    T& operator*() { return Value(); }
    T* operator->() { return &Value(); }
    const std::string& Error() const { return std::get<1>(_v).message; }

private:
    // A type of its own, so that with T = std::string a value and an error still differ.
    struct Problem {
        std::string message;
    };
    explicit Expected(Problem p) : _v(std::move(p)) {}
    std::variant<T, Problem> _v;
};

}  // namespace lf
