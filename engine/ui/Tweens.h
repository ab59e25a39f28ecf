#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineService.h"

namespace lf {

class Engine;
class CanvasGroup;
struct FadeState;

// Runs the engine's fades on scaled frame time, after Update and the
// routines. A fade whose canvas group is destroyed ends quietly.
class Tweens final : public EngineService {
public:
    static constexpr ServiceStage STAGE = ServiceStage::Fades;
    explicit Tweens(Engine& engine) : _engine(engine) {}

    std::shared_ptr<FadeState> StartFade(CanvasGroup& group, float to, float duration);
    std::size_t PlayingCount() const { return _fades.size(); }

    void OnAnimate() override;

private:
    Engine& _engine;
    std::vector<std::shared_ptr<FadeState>> _fades;
};

}  // namespace lf
