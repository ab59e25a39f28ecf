/*
 * Turns a list of touching pairs into trigger and collision callbacks for both sides. Update has
 * the tracker work out the events, records them all with their contacts, and only then calls
 * handlers. Handlers may remove colliders or deactivate objects, so a pair is looked up again by
 * slot and generation before each side is told. End is the other way in: it sends the trigger
 * exits still owed when a collider leaves.
 */
#include "engine/physics/ContactEvents.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletBackend.h"

namespace lf {

namespace {
bool Active(const Collider& c) { return c.GetGameObject().ActiveInHierarchy(); }
}  // namespace

void ContactEvents::Update(const std::vector<TouchPair>& touches, const BulletBackend& backend,
                           float reach) {
    _events.clear();
    _tracker.Update(
        touches, [&](std::uint32_t slot) { return _colliders[slot].trigger; }, _events);
    _pending.clear();
    _contacts.clear();
    for (const ContactTracker::Event& e : _events) {
        // The generations are taken before any handler runs, so a slot freed or reused during the
        // calls can be recognised.
        Pending p{e, _colliders[e.a].generation, _colliders[e.b].generation, 0, 0};
        if (e.kind == ContactTracker::Kind::CollisionEnter) {
            // Each event owns the range from contactBegin to contactEnd in the shared _contacts
            // list. Indices stay valid when the list grows, where pointers would not.
            p.contactBegin = static_cast<std::uint32_t>(_contacts.size());
            for (std::uint32_t t = e.touchBegin; t < e.touchEnd; ++t)
                backend.ExtractContacts(touches[t], reach, _contacts);
            p.contactEnd = static_cast<std::uint32_t>(_contacts.size());
            // Deepest first, then by place: the same contact stays first.
            std::sort(_contacts.begin() + p.contactBegin, _contacts.end(),
                      [](const TouchContact& x, const TouchContact& y) {
                          // The smallest distance is the deepest: -0.02 sorts before -0.01.
                          if (x.distance != y.distance) return x.distance < y.distance;
                          if (x.pointOnB.x != y.pointOnB.x) return x.pointOnB.x < y.pointOnB.x;
                          if (x.pointOnB.y != y.pointOnB.y) return x.pointOnB.y < y.pointOnB.y;
                          return x.pointOnB.z < y.pointOnB.z;
                      });
        }
        _pending.push_back(p);
    }
    _dispatching = true;
    for (const Pending& p : _pending) {
        // An earlier handler in this loop may have removed either collider; its remaining events
        // are then dropped.
        if (!Live(p.event.a, p.generationA) || !Live(p.event.b, p.generationB)) continue;
        switch (p.event.kind) {
            case ContactTracker::Kind::TriggerEnter:
                // Marked before the calls, so a handler that ends the overlap still owes an exit.
                _tracker.MarkEntered(TouchPair::Key(p.event.a, p.event.b));
                SendTrigger(&Behaviour::OnTriggerEnter, p);
                break;
            case ContactTracker::Kind::TriggerStay:
                SendTrigger(&Behaviour::OnTriggerStay, p);
                break;
            case ContactTracker::Kind::TriggerExit:
                SendTrigger(&Behaviour::OnTriggerExit, p);
                break;
            case ContactTracker::Kind::CollisionEnter:
                SendCollision(p);
                break;
        }
    }
    _dispatching = false;
}

void ContactEvents::End(std::uint32_t slot, Collider& c, bool tell) {
    // A local list: the exits may end more overlaps, which come back here.
    std::vector<std::uint64_t> owed;
    // Done even when tell is false, so the tracker forgets the slot either way.
    _tracker.Remove(slot, owed);
    if (!tell) return;
    for (std::uint64_t key : owed) {
        // The key holds one slot in its high 32 bits and the other in its low 32:
        // 0x0000000300000007 gives a = 3 and b = 7.
        const auto a = static_cast<std::uint32_t>(key >> 32), b = static_cast<std::uint32_t>(key);
        const std::uint32_t otherSlot = a == slot ? b : a;
        Collider* other = _colliders[otherSlot].collider;
        if (!other) continue;
        // Read before the first Send, whose handlers may remove the other collider; the check
        // after it then skips the second call.
        const std::uint32_t otherGeneration = _colliders[otherSlot].generation;
        if (Active(c)) Send(slot, c, [&](Behaviour& s) { s.OnTriggerExit(*other); });
        if (Live(otherSlot, otherGeneration) && Active(*other))
            Send(otherSlot, *other, [&](Behaviour& s) { s.OnTriggerExit(c); });
    }
}

Collider* ContactEvents::Live(std::uint32_t slot, std::uint32_t generation) const {
    const ColliderRecord& r = _colliders[slot];
    // An event recorded at generation 4 gets null once the slot has moved on to 5, even if a new
    // collider sits there.
    return r.generation == generation ? r.collider : nullptr;
}

template <class Call>
void ContactEvents::Send(std::uint32_t slot, const Collider& c, Call&& call) {
    GameObject& object = c.GetGameObject();
    // A body's object hears about its colliders on child objects as well.
    GameObject* bodyObject = nullptr;
    const ColliderRecord& r = _colliders[slot];
    // The slot may no longer hold c, and then its body says nothing about c. A body on the same
    // object is left out too, or its behaviours would be called twice.
    if (r.collider == &c && r.body >= 0)
        if (Rigidbody* rb = _bodies[static_cast<std::size_t>(r.body)].rigidbody)
            if (&rb->GetGameObject() != &object) bodyObject = &rb->GetGameObject();
    for (GameObject* target : {&object, bodyObject}) {
        if (!target) continue;
        // Index loop: a handler may add components.
        for (std::size_t i = 0; i < target->Components().size(); ++i) {
            // Checked before each component, since a handler may deactivate the object. This ends
            // the whole send, so the body's object is not told either.
            if (!target->ActiveInHierarchy()) return;
            if (Behaviour* b = target->Components()[i]->AsBehaviour()) call(*b);
        }
    }
}

// The member pointer picks the callback, so enter, stay and exit share this path.
void ContactEvents::SendTrigger(void (Behaviour::*moment)(Collider&), const Pending& p) {
    Collider* a = Live(p.event.a, p.generationA);
    Collider* b = Live(p.event.b, p.generationB);
    if (!a || !b || !Active(*a) || !Active(*b)) return;
    Send(p.event.a, *a, [&](Behaviour& s) { (s.*moment)(*b); });
    // The handlers just called may have removed either collider, so both pointers are fetched
    // again before b's side is told.
    a = Live(p.event.a, p.generationA);
    b = Live(p.event.b, p.generationB);
    if (!a || !b || !Active(*a) || !Active(*b)) return;
    Send(p.event.b, *b, [&](Behaviour& s) { (s.*moment)(*a); });
}

void ContactEvents::SendCollision(const Pending& p) {
    // Side 0 tells a about b, side 1 tells b about a. Both are looked up anew each time, because
    // side 0's handlers may remove one.
    for (int side = 0; side < 2; ++side) {
        Collider* a = Live(p.event.a, p.generationA);
        Collider* b = Live(p.event.b, p.generationB);
        if (!a || !b || !Active(*a) || !Active(*b)) return;
        const std::uint32_t selfSlot = side == 0 ? p.event.a : p.event.b;
        const std::uint32_t otherSlot = side == 0 ? p.event.b : p.event.a;
        Collider& self = side == 0 ? *a : *b;
        Collider& other = side == 0 ? *b : *a;
        const ColliderRecord& otherRecord = _colliders[otherSlot];
        _collision.collider = &other;
        _collision.gameObject = &other.GetGameObject();
        _collision.rigidbody = otherRecord.body >= 0
                                   ? _bodies[static_cast<std::size_t>(otherRecord.body)].rigidbody
                                   : nullptr;
        // _collision is reused for each side and event, so a handler must copy the contacts it
        // wants to keep.
        _collision.contacts.clear();
        for (std::uint32_t i = p.contactBegin; i < p.contactEnd; ++i) {
            // The distance is the same from both sides; only the point and the normal's direction
            // change.
            const TouchContact& c = _contacts[i];
            // Seen from a, the contact lies on b and its normal points at a.
            if (side == 0)
                _collision.contacts.push_back({c.pointOnB, c.normalOnB, c.distance});
            else
                _collision.contacts.push_back({c.pointOnA, -c.normalOnB, c.distance});
        }
        Send(selfSlot, self, [&](Behaviour& s) { s.OnCollisionEnter(_collision); });
    }
}

}  // namespace lf
