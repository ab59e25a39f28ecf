#include "engine/ui/EventList.h"

namespace lf {

void EventList::Invoke() const {
    // A call may change the list's owner (even destroy it); run a snapshot.
    const std::vector<EventCall> calls = _calls;
    for (const EventCall& call : calls) call.Invoke();
}

std::string EventList::Check(std::string_view field) const {
    for (const EventCall& call : _calls)
        if (std::string why = call.Check(); !why.empty())
            return "field \"" + std::string(field) + "\": " + why;
    return {};
}

}  // namespace lf
