#pragma once

#include "engine/core/Behaviour.h"

namespace lf {

class FieldVisitor;
class GameObject;

template <class C>
class OperationList;

// What the canvas groups above a widget allow, all of them combined.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Fades and switches a whole widget subtree: its alpha multiplies into every
// widget below it, and a group that is not interactable or lets rays pass
// makes the same true of everything below it. Nested groups combine (alpha
// multiplies, the flags AND) unless a group ignores its parents.
class CanvasGroup final : public Behaviour {
public:
    float Alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The combined state of the enabled groups on the object and its
    // ancestors. A disabled group counts as absent.
    static GroupState Combined(const GameObject& object);

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<CanvasGroup>& ops);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace lf
