#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class GameObject;
class RectTransform;

// The garage tutorials' pointing hand. Their animations say, through clip
// events, which widget the hand points at and whether the open shop is
// shaded off while the hand points at a button; the hand sits above its
// target and reads as a tap: lifted by the offset a pose clip gives the
// hand's own object (canvas units), or by a coded bob.
class TutorialHand : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<TutorialHand>& ops);

    void LateUpdate() override;

    // The index into the targets; one outside them hides the hand.
    void PointAt(int target);
    // The shade catches the taps meant for what lies under it.
    void Shade(bool shaded);

    const RectTransform* Target() const;

private:
    Ref<RectTransform> _hand;
    std::vector<Ref<RectTransform>> _targets;
    Ref<GameObject> _shade;
    float _bobHeight = 0;  // canvas units
    float _bobPeriod = 1;  // seconds

    int _target = -1;
};

}  // namespace lf
