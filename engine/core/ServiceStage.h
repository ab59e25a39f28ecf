#pragma once

namespace lf {

// Where an engine service's frame hooks run among the other services': the
// one place that order is written. It follows the frame. At its start the
// scene load asked for last frame is applied, then pointers are routed (so a
// click goes to the scene that is now there); the physics steps; after Update
// and the routines, animators advance and fire their clip events, then fades
// move; at its end input forgets this frame's presses, the store retries the
// progress writes a locked file refused, then analytics commits the frame's
// records. Services of one stage run in the order they were provided.
enum class ServiceStage {
    SceneLoad,
    PointerRouting,
    Physics,
    Animators,
    Fades,
    InputReset,
    ProgressRetry,
    AnalyticsCommit,
};

}  // namespace lf
