/*
 * Drives a component's life cycle from object activation and its enabled flag, keeping _live and
 * the scene's ticking in step. Awake runs once, at first activation, even when disabled; OnEnable
 * and OnDisable follow changes of _live.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lf {

void Behaviour::Activate() {
    if (!_awoken) {
        _awoken = true;
        GetScene().Register(*this);
        Awake();
        // Awake may have deactivated its own object, in which case enabling must not follow.
        if (!GetGameObject().ActiveInHierarchy()) return;
    }
    if (_enabled) Enable();
}

void Behaviour::SetLive(bool live) {
    _live = live;
    GetScene().RefreshTicking(*this);
}

void Behaviour::Enable() {
    if (_live) return;
    SetLive(true);
    OnEnable();
    // _live is tested again because OnEnable may have disabled this behaviour.
    if (!_started && _live) GetScene().QueueStart(*this);
}

void Behaviour::Deactivate() {
    if (_live) {
        SetLive(false);
        OnDisable();
    }
    // Outside the _live test because disabling alone leaves routines running.
    GetEngine().Routines().StopOwnedBy(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (enabled) {
        if (!_awoken)
            Activate();
        else
            Enable();
    } else if (_live) {
        SetLive(false);
        OnDisable();
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!GetGameObject().ActiveInHierarchy()) {
        GetEngine().GetLog().Write("routine not started: object \"" + GetGameObject().Path() +
                                   "\" is inactive");
        return 0;
    }
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { GetEngine().Routines().Stop(id); }
void Behaviour::StopAllRoutines() { GetEngine().Routines().StopOwnedBy(*this); }

}  // namespace lf
