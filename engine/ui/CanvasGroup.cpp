/*
 * Combines the canvas groups that apply to a widget by walking from its object up through its
 * ancestors. Nothing is cached, so a changed group takes effect at the next query, and each query
 * costs a walk over the components on that path.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }

GroupState CanvasGroup::Combined(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (const auto& c : t->GetGameObject().Components()) {
            const auto* group = CachedCast<CanvasGroup>(c.get());
            if (!group || !group->Enabled()) continue;
            state.alpha *= group->_alpha;
            state.interactable = state.interactable && group->_interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->_blocksRaycasts;
            stop = stop || group->_ignoreParentGroups;
        }
        // Tested only after all components of the object, so groups side by side still combine
        // whatever their order. With alpha 0.5 here and 0.4 on the parent the result is 0.2, or
        // 0.5 if this group ignores its parents.
        if (stop) break;
    }
    return state;
}

void CanvasGroup::Fields(FieldVisitor& f) {
    f("alpha", _alpha, Range{0, 1});
    f("interactable", _interactable);
    f("blocksRaycasts", _blocksRaycasts);
    f("ignoreParentGroups", _ignoreParentGroups);
}

void CanvasGroup::Operations(OperationList<CanvasGroup>& ops) {
    ops("SetAlpha", &CanvasGroup::SetAlpha);
    ops("SetInteractable", &CanvasGroup::SetInteractable);
    ops("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace lf
