#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/EventCall.h"

namespace lf {

// A designer-bound list of calls, authored in a scene and run in order:
//   "onClick": {"calls": [{"object": {"object": "panel"}, "setActive": true},
//                         {"target": {"object": "game", "component": "Game"},
//                          "operation": "StartLevel"}]}
class EventList {
public:
    void Invoke() const;

    void Add(EventCall call) { _calls.push_back(std::move(call)); }
    const std::vector<EventCall>& Calls() const { return _calls; }
    std::size_t Count() const { return _calls.size(); }
    bool Empty() const { return _calls.empty(); }
    void Clear() { _calls.clear(); }

    // For the owner's Check(): `field "onClick": operation "Go" is not
    // registered by "Game"`, or "" when every call can run.
    std::string Check(std::string_view field) const;

    void Fields(FieldVisitor& f) { f("calls", _calls); }

private:
    std::vector<EventCall> _calls;
};

}  // namespace lf
