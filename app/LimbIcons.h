#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lf {

class RenderTarget;
class Scene;
class SceneRenderer;
class WidgetRenderer;

// Shop pictures of the limbs themselves: each limb on the robot is drawn on its
// own, from its renderers (worn or not), into a texture once per scene, and the
// widget renderer shows that texture wherever an image names the limb's icon.
class LimbIcons {
public:
    static constexpr int SIZE = 192;  // pixels; items show them at about this size

    LimbIcons();
    ~LimbIcons();
    LimbIcons(const LimbIcons&) = delete;
    LimbIcons& operator=(const LimbIcons&) = delete;

    // Replaces the last scene's icons; leaves the default framebuffer bound.
    void Bake(const Scene& scene, SceneRenderer& renderer, WidgetRenderer& widgets);
    std::size_t Count() const { return _targets.size(); }

private:
    std::vector<std::unique_ptr<RenderTarget>> _targets;
    std::vector<std::string> _names;
};

}  // namespace lf
