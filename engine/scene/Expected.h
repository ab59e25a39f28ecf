/*
 * Holds either a result or an error text in one variant, where index 0 means success. Test it
 * before use: taking the value of a failure, or the error of a success, throws
 * std::bad_variant_access.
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
    static Expected Failure(std::string message) { return Expected(Error{std::move(message)}); }

    bool Ok() const { return _v.index() == 0; }
    explicit operator bool() const { return Ok(); }
    T& Value() { return std::get<0>(_v); }
    const T& Value() const { return std::get<0>(_v); }
    T& operator*() { return Value(); }
    T* operator->() { return &Value(); }
    const std::string& Error() const { return std::get<1>(_v).message; }

private:
    // A type of its own, so that even an Expected of std::string can tell a value from a message.
    struct Error {
        std::string message;
    };
    explicit Expected(struct Error e) : _v(std::move(e)) {}
    std::variant<T, struct Error> _v;
};

}  // namespace lf
