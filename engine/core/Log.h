#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace lf {

// The developer log: one line per message to standard error. The most recent
// lines are kept so tests can read what was said.
class Log {
public:
    void Write(std::string_view line);

    // Stops (or resumes) echoing to standard error; lines are kept either way.
    void SetEcho(bool echo) { _echo = echo; }

    const std::deque<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    static constexpr std::size_t KEPT_LINES = 1000;
    std::deque<std::string> _lines;
    bool _echo = true;
};

}  // namespace lf
