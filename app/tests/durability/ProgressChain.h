#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lf::durability {

// Every key of a progress file with its value, kind included ("int 5", "text 01/02/24").
using Snapshot = std::map<std::string, std::string>;

// What the progress file may hold after a run was killed. The run's steps were first
// played through without interruption, one more step each time: states[s] is the file
// after the first s steps. A killed run must show the file after every step it had
// confirmed and maybe more, the step it was killed in halfway at most: each key that
// step changes holds its old or its new value, nothing else.
class ProgressChain {
public:
    // Only keys some step changes are judged; the others (bookkeeping of each start)
    // are not the steps' doing.
    explicit ProgressChain(std::vector<Snapshot> states);

    const std::set<std::string>& Keys() const { return _keys; }
    int StepCount() const { return static_cast<int>(_states.size()) - 1; }
    // Keys changed by steps 1 to s.
    int ChangesUpTo(int s) const;

    // The step after which `found` lies (halfway into the next one at most), for a run
    // that started on `before` and confirmed its first `confirmed` steps.
    std::optional<int> Place(const Snapshot& before, const Snapshot& found, int confirmed) const;
    // Where `found` differs from the state after the confirmed steps, for the message.
    std::string Difference(const Snapshot& before, const Snapshot& found, int confirmed) const;

private:
    Snapshot Judged(const Snapshot& all) const;
    const Snapshot& State(const Snapshot& start, int s) const;

    std::vector<Snapshot> _states;
    std::set<std::string> _keys;
};

}  // namespace lf::durability
