#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Animator;
class BodyButton;
class ChooseLimbButton;
class Game;
class GameObject;
class Image;
class LegButton;
class LimbShop;
class RobotBuilder;

// Leads a new player through the first assembly: the leg shop and legs, the
// body shop and a body, then the battle button. It runs while the stored
// "Tutorial" holds 1; wearing a body marks it done for the next garage.
class MenuTutorial : public Behaviour {
public:
    static constexpr const char* TUTORIAL = "Tutorial";

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<MenuTutorial>& ops);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // For the hand animation's clip events, at moments it chooses.
    void BlockOtherButton();
    void UnlockOtherButton();
    void SaveTutorialValue(int value);

private:
    static constexpr int _tutorialValue = 1;
    static constexpr int _withoutTutorialValue = 0;

    void Show();
    void Hide();
    void OnShopOpened(LimbShop& shop, ChooseLimbButton& button);
    void OnLegSelected();
    void OnBodySelected();
    void OnLevelStarted();
    void SetTrigger(const char* name);
    // The other buttons, then the leg button, then the body button.
    void SetShopButtonsInteractable(bool interactable);

    Ref<Animator> _animator;
    Ref<Game> _game;
    Ref<GameObject> _menuTutorial;
    Ref<Image> _blackPanel;
    Ref<RobotBuilder> _robotBuilder;
    Ref<LegButton> _legButton;
    Ref<BodyButton> _bodyButton;
    std::vector<Ref<ChooseLimbButton>> _otherButtons;
};

}  // namespace lf
