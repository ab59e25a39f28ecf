#pragma once

#include <memory>

namespace lf {

struct FadeState;

// A running (or finished) fade. Copies refer to the same fade; a default
// handle refers to none.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<FadeState> state) : _state(std::move(state)) {}

    // Leaves the value where it is now.
    void Stop();
    bool IsPlaying() const;

private:
    std::shared_ptr<FadeState> _state;
};

}  // namespace lf
