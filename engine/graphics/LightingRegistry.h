#pragma once

#include <vector>

namespace lf {

class Lighting;

// The enabled Lighting components of one engine, in the order they were enabled.
class LightingRegistry {
public:
    void Add(Lighting& lighting);
    void Remove(Lighting& lighting);
    // The first enabled one, or null.
    const Lighting* Active() const { return _enabled.empty() ? nullptr : _enabled.front(); }

private:
    std::vector<Lighting*> _enabled;
};

}  // namespace lf
