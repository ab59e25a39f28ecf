#pragma once

namespace lf {

// A number on screen that runs to its new value over a short time instead of
// jumping, so the player sees it change. The shown value always lands on the
// true value exactly; a change in the middle of a count runs on from what is
// shown, up or down.
class CountUp {
public:
    static constexpr float DURATION = 0.45f;

    explicit CountUp(float duration = DURATION) : _duration(duration) {}

    // Shows the value at once and ends any count.
    void Snap(int value);
    // Counts from what is shown now to the value (at once with no duration).
    void SetTarget(int value);
    // Advances the count by dt seconds; true when the shown value changed.
    bool Step(float dt);

    int Shown() const { return _shown; }
    bool IsCounting() const { return _shown != _target; }

private:
    float _duration;
    float _elapsed = 0;
    int _from = 0;
    int _target = 0;
    int _shown = 0;
};

}  // namespace lf
