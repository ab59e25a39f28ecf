#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/ui/TutorialHand.h"

namespace lf::test {

// The real level garages, with a look at a tutorial's overlay, hand and
// animation. `root` is the path of the object that holds the tutorial.
class TutorialSceneFixture : public GarageSceneFixture {
protected:
    bool Shows(const std::string& root) { return Object(root + "/Overlay").ActiveInHierarchy(); }
    std::string State(const std::string& root) {
        return std::string(Object(root).GetComponent<Animator>()->CurrentStateName());
    }
    const GameObject* Pointed(const std::string& root) {
        const RectTransform* target = Object(root).GetComponent<TutorialHand>()->Target();
        return target ? &target->GetGameObject() : nullptr;
    }
    bool Shaded(const std::string& root) {
        return Object(root + "/Overlay/ShopShade").ActiveSelf();
    }
    Image& Panel() { return *Object("GarageCanvas/TutorialPanel").GetComponent<Image>(); }
    template <class Kind>
    bool Interactable() {
        return ShopButton<Kind>().GetGameObject().template GetComponent<Button>()->Interactable();
    }
    // A frame for the hand's animation to run the events of the state it entered.
    void Settle() { engine.Tick(FRAME); }
};

}  // namespace lf::test
