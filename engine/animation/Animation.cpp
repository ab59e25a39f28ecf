/*
 * Advances a list of animators it does not own, all by the same delta. Animators add themselves in
 * Awake and leave in OnDestroy or their destructor. Since a clip event can cause that in the
 * middle of a pass, removal then only nulls the slot, and the outermost pass closes the gaps when
 * it ends.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

// Animators that outlive the service would otherwise call Remove on a destroyed object.
Animation::~Animation() {
    for (Animator* a : _animators)
        if (a) a->_service = nullptr;
}

void Animation::OnAnimate() { Advance(_engine.GetTime().DeltaTime()); }

void Animation::Advance(float dt) {
    ++_advancing;
    // Animators made by a clip event start next frame.
    const std::size_t n = _animators.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = _animators[i];
        if (a && a->IsActiveAndEnabled()) a->Advance(dt);
    }
    if (--_advancing == 0 && _hasGaps) {
        std::erase(_animators, nullptr);
        _hasGaps = false;
    }
}

std::size_t Animation::AnimatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

const Operation* Animation::FindOperation(const Component& component, std::string_view name) {
    auto& byName = _operations[&typeid(component)];
    if (auto it = byName.find(name); it != byName.end()) return it->second;
    const Operation* op = TypeRegistry::Global().FindOperation(component, name);
    // A null result is cached as well, so components without the operation are searched only once
    // per type.
    byName.emplace(std::string(name), op);
    return op;
}

bool Animation::FirstTime(const std::string& line) { return _reported.insert(line).second; }

void Animation::Add(Animator& animator) { _animators.push_back(&animator); }

void Animation::Remove(Animator& animator) {
    auto it = std::find(_animators.begin(), _animators.end(), &animator);
    if (it == _animators.end()) return;
    if (_advancing) {
        *it = nullptr;
        _hasGaps = true;
    } else {
        _animators.erase(it);
    }
}

}  // namespace lf
