#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace lf {

// Two colliders (by slot, a < b) found touching in one step. A pair may be
// listed more than once (one entry per contact of a compound body); the
// backend uses `source` and the child indices to find the contact points.
struct TouchPair {
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return static_cast<std::uint64_t>(a) << 32 | b;
    }
    std::uint64_t key = 0;
    std::uint32_t a = 0, b = 0;
    const void* source = nullptr;
    // Which contacts of the source belong to this pair: -1 is all of them.
    int point = -1;
    // The source lists b first.
    bool flipped = false;
};

// A contact point of a touch, in the pair's order: the normal points from b
// towards a.
struct TouchContact {
    Vector3 pointOnA, pointOnB, normalOnB;
    float distance = 0;
};

// The pairs touching now, compared step by step with those of the step
// before: enter, stay and exit for triggers, enter for solid contacts.
class ContactTracker {
public:
    enum class Kind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        std::uint32_t a, b;
        // The touches of the pair in the list given to Update (enters only).
        std::uint32_t touchBegin = 0, touchEnd = 0;
    };

    // `touches` sorted by key; isTrigger(slot) tells the kind of a new pair.
    // Appends this step's events in key order.
    template <class IsTrigger>
    void Update(const std::vector<TouchPair>& touches, IsTrigger&& isTrigger,
                std::vector<Event>& out);
    // The enter of this pair has been sent; its end will send an exit.
    void MarkEntered(std::uint64_t key);
    // Forgets the pairs of a collider leaving the world; appends the trigger
    // pairs among them whose enter was sent, which are owed an exit.
    void Remove(std::uint32_t slot, std::vector<std::uint64_t>& owedExit);
    std::size_t PairCount() const { return _pairs.size(); }

private:
    struct Pair {
        std::uint64_t key;
        bool trigger;
        bool entered;
    };
    std::vector<Pair> _pairs;  // sorted by key
    std::vector<Pair> _next;
};

template <class IsTrigger>
void ContactTracker::Update(const std::vector<TouchPair>& touches, IsTrigger&& isTrigger,
                            std::vector<Event>& out) {
    _next.clear();
    std::size_t i = 0, j = 0;
    const std::uint64_t END = ~std::uint64_t{0};
    while (i < touches.size() || j < _pairs.size()) {
        const std::uint64_t now = i < touches.size() ? touches[i].key : END;
        const std::uint64_t was = j < _pairs.size() ? _pairs[j].key : END;
        if (was < now) {
            if (_pairs[j].trigger && _pairs[j].entered)
                out.push_back({Kind::TriggerExit, static_cast<std::uint32_t>(was >> 32),
                               static_cast<std::uint32_t>(was), 0, 0});
            ++j;
            continue;
        }
        const std::uint32_t begin = static_cast<std::uint32_t>(i);
        while (i < touches.size() && touches[i].key == now) ++i;
        const std::uint32_t end = static_cast<std::uint32_t>(i);
        const TouchPair& t = touches[begin];
        if (was == now) {
            const Pair p = _pairs[j++];
            _next.push_back(p);
            if (p.trigger) {
                if (!p.entered) out.push_back({Kind::TriggerEnter, t.a, t.b, begin, end});
                out.push_back({Kind::TriggerStay, t.a, t.b, begin, end});
            }
            continue;
        }
        const bool trigger = isTrigger(t.a) || isTrigger(t.b);
        _next.push_back({now, trigger, false});
        if (trigger) {
            out.push_back({Kind::TriggerEnter, t.a, t.b, begin, end});
            out.push_back({Kind::TriggerStay, t.a, t.b, begin, end});
        } else {
            out.push_back({Kind::CollisionEnter, t.a, t.b, begin, end});
        }
    }
    _pairs.swap(_next);
}

}  // namespace lf
