/*
 * Compares a snapshot found after a run with the states the steps are known to produce. The
 * constructor collects the keys that differ between neighbouring states and trims the states to
 * them. Place and Difference then look at those keys alone, going through State so that step 0
 * means the run's own start. A key missing from a snapshot takes part in each comparison as a
 * value of its own.
 */
#include "app/tests/durability/ProgressChain.h"

namespace lf::durability {

namespace {

// ValueOf returns a reference to this, so it has to outlive the call. Real values begin with their
// kind, as in "int 5", and so differ from it.
const std::string ABSENT = "(absent)";

const std::string& ValueOf(const Snapshot& snapshot, const std::string& key) {
    const auto found = snapshot.find(key);
    return found != snapshot.end() ? found->second : ABSENT;
}

}  // namespace

ProgressChain::ProgressChain(std::vector<Snapshot> states) : _states(std::move(states)) {
    for (std::size_t s = 1; s < _states.size(); ++s) {
        for (const auto& [key, value] : _states[s])
            if (ValueOf(_states[s - 1], key) != value) _keys.insert(key);
        // The second pass catches keys that a step removes, which the first cannot meet.
        for (const auto& [key, value] : _states[s - 1])
            if (ValueOf(_states[s], key) != value) _keys.insert(key);
    }
    // Judged filters by _keys, so the trimming has to wait until the set is complete.
    for (Snapshot& state : _states) state = Judged(state);
}

Snapshot ProgressChain::Judged(const Snapshot& all) const {
    Snapshot judged;
    for (const std::string& key : _keys)
        if (const auto found = all.find(key); found != all.end()) judged.insert(*found);
    return judged;
}

// A run starts on whatever the last one left; its first step sets every judged key.
const Snapshot& ProgressChain::State(const Snapshot& start, int s) const {
    return s == 0 ? start : _states[static_cast<std::size_t>(s)];
}

int ProgressChain::ChangesUpTo(int s) const {
    int changes = 0;
    for (int step = 1; step <= s && step <= StepCount(); ++step)
        for (const std::string& key : _keys)
            changes += ValueOf(_states[static_cast<std::size_t>(step - 1)], key) !=
                       ValueOf(_states[static_cast<std::size_t>(step)], key);
    return changes;
}

std::optional<int> ProgressChain::Place(const Snapshot& before, const Snapshot& found,
                                        int confirmed) const {
    const Snapshot start = Judged(before);
    const Snapshot file = Judged(found);
    // The smallest fitting step wins. Say 2 steps are confirmed and step 3 turns a from 1 to 2 and
    // b from 5 to 6: a=2 with b=5 gives 2, and so does a=2 with b=6, since new values are allowed
    // there too. After the last step there is no next state, and each key must match exactly.
    for (int s = confirmed; s <= StepCount(); ++s) {
        const Snapshot& done = State(start, s);
        const Snapshot* next = s < StepCount() ? &State(start, s + 1) : nullptr;
        bool fits = true;
        for (const std::string& key : _keys) {
            const std::string& value = ValueOf(file, key);
            if (value != ValueOf(done, key) && (!next || value != ValueOf(*next, key))) {
                fits = false;
                break;
            }
        }
        if (fits) return s;
    }
    return std::nullopt;
}

std::string ProgressChain::Difference(const Snapshot& before, const Snapshot& found,
                                      int confirmed) const {
    // State may hand back its start: keep that alive past this line.
    const Snapshot judged = Judged(before);
    const Snapshot& expected = State(judged, confirmed);
    constexpr int SHOWN = 6;
    std::string text;
    int differing = 0;
    for (const std::string& key : _keys) {
        const std::string& value = ValueOf(found, key);
        // The count rises only for keys that differ and goes on past the limit: with 8 of them, 6
        // are spelled out and "and 2 more keys" follows.
        if (value == ValueOf(expected, key) || ++differing > SHOWN) continue;
        text += " " + key + " is " + value + " (after step " + std::to_string(confirmed) + ": " +
                ValueOf(expected, key) + ")";
    }
    if (differing > SHOWN) text += " and " + std::to_string(differing - SHOWN) + " more keys";
    return text.empty() ? " no key differs from the confirmed state" : text;
}

}  // namespace lf::durability
