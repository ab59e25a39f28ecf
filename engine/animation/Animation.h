#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineService.h"

namespace lf {

class Animator;
class Component;
class Engine;
struct Operation;

// Advances every animator of the engine once per frame, after Update and
// the routines, in creation order, by the frame's scaled delta time.
class Animation final : public EngineService {
public:
    static constexpr ServiceStage STAGE = ServiceStage::Animators;
    explicit Animation(Engine& engine) : _engine(engine) {}
    ~Animation() override;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    void OnAnimate() override;
    // Advances every live animator by dt seconds of game time.
    void Advance(float dt);

    std::size_t AnimatorCount() const;

    // The operation `name` of the component's type, or null; clip events
    // look this up often, the registry's search for inherited ones is slow.
    const Operation* FindOperation(const Component& component, std::string_view name);
    // True the first time a line is offered: a template copied twenty times
    // reports a missing pivot once.
    bool FirstTime(const std::string& line);

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    Engine& _engine;
    std::vector<Animator*> _animators;
    bool _hasGaps = false;
    int _advancing = 0;
    std::unordered_map<const std::type_info*, std::map<std::string, const Operation*, std::less<>>>
        _operations;
    std::unordered_set<std::string> _reported;
};

}  // namespace lf
