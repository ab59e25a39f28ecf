/*
 * Describes a clip's pivots to the field visitor and checks them before use. Check walks the
 * pivots in order and reports the first fault, naming the entry and the field.
 */
#include "engine/animation/PoseClip.h"

#include "engine/core/Quoted.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_ASSET(PoseClip);

void PoseClip::Pivot::Fields(FieldVisitor& f) {
    f("path", path);
    f("offsetX", offsetX);
    f("offsetY", offsetY);
    f("offsetZ", offsetZ);
    f("rotationX", rotationX);
    f("rotationY", rotationY);
    f("rotationZ", rotationZ);
}

void PoseClip::Fields(FieldVisitor& f) {
    f("loop", _loop);
    f("pivots", _pivots);
}

std::string PoseClip::Check() const {
    for (std::size_t i = 0; i < _pivots.size(); ++i) {
        const Pivot& p = _pivots[i];
        const std::string entry = "pivot " + std::to_string(i) + " (" + Quoted(p.path) + "): ";
        if (p.path.empty()) return entry + "field \"path\": a pivot needs a path";
        // Pairs each curve with its field name, so one loop can check all six and the message
        // names the channel at fault. The names must match those in Pivot::Fields.
        const std::pair<const char*, const AnimationCurve*> channels[] = {
            {"offsetX", &p.offsetX},     {"offsetY", &p.offsetY},     {"offsetZ", &p.offsetZ},
            {"rotationX", &p.rotationX}, {"rotationY", &p.rotationY}, {"rotationZ", &p.rotationZ}};
        for (const auto& [name, curve] : channels) {
            // A channel left out has no keys and stays at rest.
            if (curve->Length() == 0) continue;
            // The curve's own message is appended to the pivot and channel, which keeps the result
            // on a single path from entry to cause.
            if (const std::string why = curve->Check(); !why.empty())
                return entry + "field " + Quoted(name) + ": " + why;
        }
    }
    return {};
}

}  // namespace lf
