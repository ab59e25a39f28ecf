#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace lf {

class Collider;
struct Collision;

// A component with an enabled flag and the engine's life-cycle moments.
// A class that overrides a moment replaces its base's handler for it.
class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return _live; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    Behaviour* AsBehaviour() final { return this; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

private:
    friend class GameObject;
    friend class Scene;

    // The object became active in the hierarchy.
    void Activate();
    // The object stopped being active: OnDisable and its routines end.
    void Deactivate();
    void Enable();
    // Every change of _live goes through here so the scene's update list follows.
    void SetLive(bool live);

    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;
    bool _startQueued = false;
    // Slot in the scene's behaviour list, valid while registered.
    std::size_t _sceneIndex = 0;
};

}  // namespace lf
