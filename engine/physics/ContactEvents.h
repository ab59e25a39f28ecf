#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"

namespace lf {

class Behaviour;
class BulletBackend;
class Collider;

// Turns the touches of each step into the callbacks: OnTriggerEnter, Stay
// and Exit and OnCollisionEnter, to every behaviour of both objects (and of
// a body's object for colliders on its children) while both are active.
// A handler may enable, disable or destroy anything: each call first checks
// that both colliders are still the ones the touch was found for.
class ContactEvents {
public:
    using Records = std::vector<ColliderRecord>;
    using Bodies = std::vector<BodyRecord>;

    ContactEvents(const Records& colliders, const Bodies& bodies)
        : _colliders(colliders), _bodies(bodies) {}

    // This step's touches, sorted by key, against the last step's; contact
    // points within `reach` come from the backend.
    void Update(const std::vector<TouchPair>& touches, const BulletBackend& backend, float reach);
    // The collider in `slot` left the world (or changed kind): its overlaps
    // end now, and with `tell` the exits they are owed go out at once.
    void End(std::uint32_t slot, Collider& collider, bool tell);
    bool Dispatching() const { return _dispatching; }

private:
    struct Pending {
        ContactTracker::Event event;
        std::uint32_t generationA, generationB;
        std::uint32_t contactBegin, contactEnd;
    };

    Collider* Live(std::uint32_t slot, std::uint32_t generation) const;
    template <class Call>
    void Send(std::uint32_t slot, const Collider& collider, Call&& call);
    void SendTrigger(void (Behaviour::*moment)(Collider&), const Pending& p);
    void SendCollision(const Pending& p);

    const Records& _colliders;
    const Bodies& _bodies;
    ContactTracker _tracker;
    // Kept between steps so a step allocates nothing.
    std::vector<ContactTracker::Event> _events;
    std::vector<Pending> _pending;
    std::vector<TouchContact> _contacts;
    Collision _collision;
    bool _dispatching = false;
};

}  // namespace lf
