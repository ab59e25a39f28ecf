/*
 * Edits the stored pairs between updates: the binary search relies on their key order, which
 * erasing keeps.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace lf {

void ContactTracker::MarkEntered(std::uint64_t key) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    if (it != _pairs.end() && it->key == key) it->entered = true;
}

void ContactTracker::Remove(std::uint32_t slot, std::vector<std::uint64_t>& owedExit) {
    std::erase_if(_pairs, [&](const Pair& p) {
        // A key holds a in its upper half and b in its lower, and the slot may be either.
        const bool involved = static_cast<std::uint32_t>(p.key >> 32) == slot ||
                              static_cast<std::uint32_t>(p.key) == slot;
        if (involved && p.trigger && p.entered) owedExit.push_back(p.key);
        return involved;
    });
}

}  // namespace lf
