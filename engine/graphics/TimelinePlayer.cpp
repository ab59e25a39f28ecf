/*
 * Plays key poses onto a target transform. Play resets the clock and poses the target at once;
 * Update then moves the clock on and applies what Sample reads from the keys, until the duration
 * is reached and Finished is raised. Sample relies on keys in time order, which Check demands of
 * authored data and SetKeys brings about by sorting.
 */
#include "engine/graphics/TimelinePlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

LF_REGISTER_COMPONENT(TimelinePlayer);

void TimelinePlayer::Fields(FieldVisitor& f) {
    f("target", _target);
    f("duration", _duration);
    f("keys", _keys);
    f("playOnAwake", _playOnAwake);
}

std::string TimelinePlayer::Check() const {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(_duration >= 0))
        return "field \"duration\": a timeline cannot last " + std::to_string(_duration) +
               " seconds; it must be 0 or more";
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        const std::string entry = "field \"keys[" + std::to_string(i) + "]\": ";
        if (!(_keys[i].time >= 0 && _keys[i].time <= _duration))
            return entry + "time " + std::to_string(_keys[i].time) + " is outside 0 to " +
                   std::to_string(_duration) + " seconds";
        // Equal times are allowed and make the pose jump.
        if (i > 0 && _keys[i].time < _keys[i - 1].time) return entry + "keys must be in time order";
    }
    return {};
}

void TimelinePlayer::Operations(OperationList<TimelinePlayer>& ops) {
    ops("Play", &TimelinePlayer::Play);
    ops("Stop", &TimelinePlayer::Stop);
}

void TimelinePlayer::Awake() {
    if (_playOnAwake) Play();
}

void TimelinePlayer::SetKeys(std::vector<Key> keys, float duration) {
    _keys = std::move(keys);
    // A stable sort keeps keys of equal time in the order given, which decides the pose before and
    // after a jump.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    _duration = duration > 0 ? duration : 0;
}

void TimelinePlayer::Play() {
    _time = 0;
    _playing = true;
    ApplyPose();
    // With no duration there is nothing for Update to do, so the play ends here and listeners are
    // called before Play returns.
    if (_duration <= 0) {
        _playing = false;
        Finished.Raise();
    }
}

void TimelinePlayer::Stop() { _playing = false; }

void TimelinePlayer::Update() {
    if (!_playing) return;
    // Capping the time makes the last pose the one at the duration exactly, however long the frame
    // was.
    _time = std::min(_time + GetEngine().GetTime().DeltaTime(), _duration);
    ApplyPose();
    if (_time >= _duration) {
        // Cleared before the event, so a listener can call Play and have the new run continue.
        _playing = false;
        Finished.Raise();
    }
}

// Leaves both outputs untouched when it returns false.
bool TimelinePlayer::Sample(float time, Vector3& position, Quaternion& rotation) const {
    if (_keys.empty()) return false;
    if (time <= _keys.front().time) {
        position = _keys.front().position;
        rotation = _keys.front().rotation;
        return true;
    }
    if (time >= _keys.back().time) {
        position = _keys.back().position;
        rotation = _keys.back().rotation;
        return true;
    }
    // The two checks above leave a time between the first and last key, so the first later key
    // exists and has one before it.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // Between keys at 1 and 3 seconds, time 1.5 gives 0.25.
    const float s = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
    position = Vector3::Lerp(a.position, b.position, s);
    rotation = Quaternion::Slerp(a.rotation, b.rotation, s);
    return true;
}

void TimelinePlayer::ApplyPose() {
    Transform* target = _target.Get();
    Vector3 position;
    Quaternion rotation;
    // Without a target or keys nothing is moved, but the clock still runs and Finished is still
    // raised.
    if (target && Sample(_time, position, rotation))
        target->SetPositionAndRotation(position, rotation);
}

}  // namespace lf
