#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace lf {

// Sets (or unsets) one environment variable for a test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : _name(std::move(name)) {
        if (const char* old = std::getenv(_name.c_str())) _old = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }

    std::string _name;
    std::optional<std::string> _old;
};

}  // namespace lf
