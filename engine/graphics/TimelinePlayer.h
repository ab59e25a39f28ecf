#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

// An authored camera move: key poses over a duration, played on a target
// transform (a virtual camera's object, usually). Between keys the position
// moves in a straight line and the rotation turns the short way; before the
// first key and after the last the pose holds. Advances in Update by scaled
// frame time; when the duration is over it holds the final pose and stops.
//
// Authored fields: "target", "duration" (seconds, not negative), "keys"
// [{time, position, rotation}], "playOnAwake".
class TimelinePlayer final : public Behaviour {
public:
    struct Key {
        float time = 0;
        Vector3 position;
        Quaternion rotation;

        void Fields(FieldVisitor& f) {
            f("time", time);
            f("position", position);
            f("rotation", rotation);
        }
    };

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    static void Operations(OperationList<TimelinePlayer>& ops);
    void Awake() override;
    void Update() override;

    // From the start; a timeline already playing starts over.
    void Play();
    // Stops where it is; the target keeps its pose.
    void Stop();
    bool IsPlaying() const { return _playing; }
    float Duration() const { return _duration; }
    // Seconds since Play, up to the duration.
    float CurrentTime() const { return _time; }

    Transform* Target() const { return _target.Get(); }
    void SetTarget(Transform* target) { _target = target; }
    const std::vector<Key>& Keys() const { return _keys; }
    // Keys are kept in time order; a negative duration counts as 0.
    void SetKeys(std::vector<Key> keys, float duration);

    // The pose the keys give at `time`; false without keys.
    bool Sample(float time, Vector3& position, Quaternion& rotation) const;

    // Raised once when a play reaches its end (not on Stop).
    Event<> Finished;

private:
    void ApplyPose();

    Ref<Transform> _target;
    float _duration = 1;
    std::vector<Key> _keys;
    bool _playOnAwake = false;

    bool _playing = false;
    float _time = 0;
};

}  // namespace lf
