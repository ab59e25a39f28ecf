/*
 * Reads an object's world pose, using the local values directly when it has no parent.
 */
#include "engine/physics/Pose.h"

#include "engine/core/Transform.h"

namespace lf {

Pose Pose::Of(const Transform& t) {
    if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

}  // namespace lf
