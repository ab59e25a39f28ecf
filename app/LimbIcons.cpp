#include "app/LimbIcons.h"

#include <algorithm>
#include <cmath>

#include "app/RenderTarget.h"
#include "app/SceneCollector.h"
#include "app/SceneRenderer.h"
#include "app/SunBearing.h"
#include "app/WidgetRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/garage/Limb.h"
#include "game/garage/PlayerLimb.h"

namespace lf {
namespace {

constexpr float FIELD_OF_VIEW = 26;
// From the front, a little right and above, as the garage camera sees the robot.
constexpr Vector3 VIEW_FROM{0.55f, 0.4f, 1.0f};
// The garage sky, for the ambient light; alpha 0 keeps the picture see-through.
constexpr Color BACKGROUND{0.62f, 0.80f, 0.95f, 0};

// A camera that fits the bounds' sphere into the square with a little margin.
void Frame(SceneFrame& frame, Vector3 min, Vector3 max) {
    const Vector3 centre = (min + max) * 0.5f;
    const float radius = std::max((max - min).Magnitude() * 0.5f, 0.05f);
    const float distance = radius * 1.08f / std::sin(FIELD_OF_VIEW * 0.5f * 3.14159265f / 180);
    const Vector3 from = VIEW_FROM.Normalized();
    frame.cameraPosition = centre + from * distance;
    frame.cameraRotation = Quaternion::LookRotation(-from);
    frame.farPlane = distance + radius * 4 + 10;
    frame.projection = Matrix4::Perspective(FIELD_OF_VIEW, 1,
                                            std::max(distance - radius * 2, 0.01f), frame.farPlane);
    frame.view = Matrix4::View(frame.cameraPosition, frame.cameraRotation);
    frame.viewProjection = frame.projection * frame.view;
    frame.background = BACKGROUND;
    frame.toSun = SunBearing().Follow(frame.cameraRotation, frame.light);
    frame.hasCamera = true;
}

}  // namespace

LimbIcons::LimbIcons() = default;
LimbIcons::~LimbIcons() = default;

void LimbIcons::Bake(const Scene& scene, SceneRenderer& renderer, WidgetRenderer& widgets) {
    for (const std::string& name : _names) widgets.SetIcon(name, 0);
    _names.clear();
    std::size_t used = 0;
    SceneCollector collector;
    SceneFrame frame;
    for (const PlayerLimb* limb : scene.FindObjectsOfType<PlayerLimb>(true)) {
        if (!limb->Limb() || limb->Limb()->Icon().empty()) continue;
        const std::string& name = limb->Limb()->Icon();
        if (std::find(_names.begin(), _names.end(), name) != _names.end()) continue;
        // The view's direction first: particles and see-through parts sort by it.
        frame.cameraRotation = Quaternion::LookRotation(-VIEW_FROM.Normalized());
        Vector3 min, max;
        if (!collector.CollectTree(limb->GetGameObject(), frame, min, max)) continue;
        Frame(frame, min, max);
        if (used == _targets.size()) _targets.push_back(std::make_unique<RenderTarget>());
        RenderTarget& target = *_targets[used];
        if (!target.Resize(SIZE, SIZE)) continue;
        target.Bind();
        renderer.Submit(frame, SIZE, SIZE);
        widgets.SetIcon(name, target.ColorTexture());
        _names.push_back(name);
        ++used;
    }
    _targets.resize(used);
    RenderTarget::BindDefault();
}

}  // namespace lf
