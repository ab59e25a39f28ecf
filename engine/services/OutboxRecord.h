#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lf {

using PropertyValue = std::variant<int, std::string>;
// Properties keep the order they were given in.
using PropertyMap = std::vector<std::pair<std::string, PropertyValue>>;

enum class OutboxKind { Event = 0, UserProperty = 1, SetOnceUserProperty = 2 };

// One thing reported to analytics, waiting in the outbox to be sent.
struct OutboxRecord {
    // Grows by one per record over the life of the outbox; gives the order.
    std::int64_t sequence = 0;
    OutboxKind kind = OutboxKind::Event;
    std::string name;
    // An event's properties; empty for user properties.
    PropertyMap properties;
    // A user property's value; unused for events.
    PropertyValue value;

    bool operator==(const OutboxRecord&) const = default;
};

}  // namespace lf
