/*
 * Moves child objects according to the clips of an animator's states. Bind resolves clip paths to
 * transforms, records each one's rest pose and lists per state which curves drive which pivot.
 * Apply then samples the current and, while blending, the previous state into the pivots and
 * writes the mixed result relative to rest. Release undoes the posing and has to come before the
 * bindings are dropped, since the rest poses are lost with them.
 */
#include "engine/animation/PivotPoser.h"

#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace lf {

namespace {

// "Leg_*" takes every name that begins "Leg_"; "*" takes every name.
bool Matches(std::string_view step, std::string_view name) {
    // For a lone "*" the prefix left is empty, which every name starts with.
    if (!step.empty() && step.back() == '*')
        return name.starts_with(step.substr(0, step.size() - 1));
    return step == name;
}

// Every object the path reaches below `at`.
void FindAll(const Transform& at, std::string_view path, std::vector<Transform*>& out) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Transform* child : at.Children()) {
        if (!Matches(step, child->GetGameObject().Name())) continue;
        if (rest.empty())
            out.push_back(child);
        else
            FindAll(*child, rest, out);
    }
}

}  // namespace

// Returns the existing entry if another clip or path already reached this transform, so each has
// one rest pose and one set of samples.
std::uint32_t PivotPoser::PivotOf(Transform& transform) {
    for (std::size_t i = 0; i < _pivots.size(); ++i)
        if (_pivots[i].transform.Get() == &transform) return static_cast<std::uint32_t>(i);
    Pivot p;
    p.transform = Ref<Transform>(&transform);
    p.restPosition = transform.LocalPosition();
    p.restRotation = transform.LocalRotation();
    _pivots.push_back(p);
    return static_cast<std::uint32_t>(_pivots.size() - 1);
}

void PivotPoser::Bind(const Transform& root, const AnimatorController& controller,
                      const MissingPivot& missing) {
    // Must run first: otherwise PivotOf would record a pose left by the previous binding as the
    // rest pose.
    Release();
    const auto& states = controller.States();
    _byState.assign(states.size(), {});
    std::vector<Transform*> found;
    for (std::size_t s = 0; s < states.size(); ++s) {
        const PoseClip* clip = states[s].clip.Get();
        if (!clip) continue;
        for (const PoseClip::Pivot& curves : clip->Pivots()) {
            found.clear();
            FindAll(root, curves.path, found);
            if (found.empty()) missing(*clip, curves.path);
            for (Transform* t : found) {
                const std::uint32_t i = PivotOf(*t);
                // Ownership adds up over all states, so a pivot that only one clip turns is also
                // returned to its rest rotation while other states play.
                _pivots[i].ownsPosition = _pivots[i].ownsPosition || curves.MovesOffset();
                _pivots[i].ownsRotation = _pivots[i].ownsRotation || curves.MovesRotation();
                // Stores an index because _pivots may reallocate as it grows. The curves pointer
                // leads into the clip's own list, which has to stay alive and unchanged while
                // bound.
                _byState[s].push_back({i, &curves});
            }
        }
    }
}

void PivotPoser::ToRest(Pivot& p) const {
    Transform* t = p.transform.Get();
    if (t && p.posed) {
        if (p.ownsPosition) t->SetLocalPosition(p.restPosition);
        if (p.ownsRotation) t->SetLocalRotation(p.restRotation);
    }
    p.posed = false;
}

void PivotPoser::Release() {
    for (Pivot& p : _pivots) ToRest(p);
    _pivots.clear();
    _byState.clear();
}

// Fills the B side for the current state and the A side for the previous one. If two entries of a
// clip reach the same pivot, the later one replaces both offset and rotation.
void PivotPoser::Sample(int state, float t, bool current) {
    if (state < 0 || static_cast<std::size_t>(state) >= _byState.size()) return;
    for (const Binding& b : _byState[static_cast<std::size_t>(state)]) {
        Pivot& p = _pivots[b.pivot];
        const Vector3 offset = b.curves->Offset(t);
        const Quaternion rotation = Quaternion::Euler(b.curves->Rotation(t));
        if (current) {
            p.offsetB = offset;
            p.rotationB = rotation;
            p.hasB = true;
        } else {
            p.offsetA = offset;
            p.rotationA = rotation;
            p.hasA = true;
        }
    }
}

void PivotPoser::Apply(int state, float t, int previous, float previousT, float weight) {
    const bool blending = previous >= 0;
    if (blending) Sample(previous, previousT, false);
    Sample(state, t, true);
    const float w = blending ? weight : 1.0f;
    for (Pivot& p : _pivots) {
        Transform* transform = p.transform.Get();
        if (!transform || !(p.hasA || p.hasB)) {
            // Left by every clip now playing: back to rest, once.
            ToRest(p);
            continue;
        }
        // A side without a sample counts as rest. Fading from an offset of 0.4 to a clip that
        // lacks this pivot gives 0.3 at weight 0.25.
        const Vector3 b = p.hasB ? p.offsetB : Vector3::Zero();
        const Quaternion rb = p.hasB ? p.rotationB : Quaternion::Identity();
        Vector3 offset = b;
        Quaternion rotation = rb;
        if (w < 1) {
            const Vector3 a = p.hasA ? p.offsetA : Vector3::Zero();
            const Quaternion ra = p.hasA ? p.rotationA : Quaternion::Identity();
            offset = Vector3::Lerp(a, b, w);
            rotation = Quaternion::Slerp(ra, rb, w);
        }
        if (p.ownsPosition) transform->SetLocalPosition(p.restPosition + offset);
        if (p.ownsRotation) transform->SetLocalRotation(p.restRotation * rotation);
        // Cleared after use so that the next frame counts only pivots sampled anew; posed stays
        // set until ToRest has put the pivot back.
        p.hasA = p.hasB = false;
        p.posed = true;
    }
}

}  // namespace lf
