#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CountUp.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/ArmButton.h"
#include "game/garage/BattleButton.h"
#include "game/garage/BodyButton.h"
#include "game/garage/HeadButton.h"
#include "game/garage/LegButton.h"
#include "game/garage/Limb.h"
#include "game/garage/LimbShop.h"
#include "game/garage/LimbShopsHolder.h"
#include "game/garage/LimbView.h"
#include "game/garage/PlayerLimb.h"
#include "game/garage/RobotBuilder.h"
#include "game/garage/Wallet.h"
#include "game/player/Player.h"
#include "game/weapons/GrenadeBullet.h"
#include "support/TestServices.h"

namespace lf::test {

// The real level scenes with the test services, played headless.
class GarageSceneFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;

    // The garage as it is once the tutorial is done; the tutorial has tests
    // of its own.
    GarageSceneFixture() {
        ProvideTestServices(engine);
        Store().SetInt("Tutorial", 0);
    }

    KeyValueStore& Store() { return engine.Get<KeyValueStore>(); }
    // Wears a limb in the store as the shops leave it: index and selected flag.
    void Wear(const char* indexKey, int index, const std::string& label) {
        Store().SetInt(indexKey, index);
        Store().SetInt(label + "Select", 1);
    }
    // A failed load or a missing object ends the test with its message
    // instead of dereferencing null.
    Scene& ActiveScene() {
        Scene* scene = engine.ActiveScene();
        if (scene == nullptr) throw std::runtime_error("no active scene: the level did not load");
        return *scene;
    }

    // Loads a level scene and runs its first frame, so the robot is dressed.
    void Load(int buildIndex = 1) {
        auto scene = engine.Get<SceneManager>().LoadNow(buildIndex);
        ASSERT_TRUE(scene) << scene.Error();
        engine.Tick(FRAME);
    }

    // Runs frames until the read-outs have counted to their values.
    void Settle() {
        for (float t = 0; t <= CountUp::DURATION; t += FRAME) engine.Tick(FRAME);
    }

    template <class T>
    T& Get() {
        T* t = ActiveScene().FindObjectOfType<T>(true);
        if (t == nullptr) throw std::runtime_error("the scene has no such component");
        return *t;
    }
    GameObject& Object(const std::string& path) {
        GameObject* o = ActiveScene().Find(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }

    Player& Robot() { return Get<Player>(); }
    Wallet& TheWallet() { return Get<Wallet>(); }
    RobotBuilder& Builder() { return Get<RobotBuilder>(); }
    LimbShopsHolder& Holder() { return Get<LimbShopsHolder>(); }
    Button& BattleWidget() { return *Get<BattleButton>().GetComponent<Button>(); }

    template <class Kind>
    Kind& ShopButton() {
        return Get<Kind>();
    }
    template <class Kind>
    LimbShop& ShopOf() {
        return *ShopButton<Kind>().LimbShop();
    }
    // The item of a shop at position i; the shop must have been opened once.
    template <class Kind>
    LimbView& Item(int i) {
        return *ShopOf<Kind>().LimbViews().at(static_cast<std::size_t>(i)).Get();
    }
    template <class Kind>
    std::vector<bool> Flickers() {
        std::vector<bool> out;
        for (const auto& view : ShopOf<Kind>().LimbViews()) out.push_back(view->IsFlickering());
        return out;
    }

    // A finger press and release on the widget's centre, over two frames,
    // routed by the event system like a player's tap.
    void Tap(const GameObject& widget) {
        Input& input = engine.Get<Input>();
        input.SetPointerPosition(RectTransform::ScreenRectOf(widget).Center());
        input.PressPointer();
        engine.Tick(FRAME);
        input.ReleasePointer();
        engine.Tick(FRAME);
    }
    void Tap(const Component& widget) { Tap(widget.GetGameObject()); }
    template <class Kind>
    void TapShopButton() {
        Tap(*ShopButton<Kind>().GetButton());
    }
    template <class Kind>
    void TapItem(int i) {
        Tap(*Item<Kind>(i).SellButton());
    }

    // The detonation button of a grenade on its way to the robot, once it
    // shows, or null.
    GameObject* ShownGrenadeButton() {
        for (GrenadeBullet* grenade : ActiveScene().FindObjectsOfType<GrenadeBullet>())
            if (Transform* button = grenade->GetTransform().Find("ButtonCanvas/DetonateButton");
                button && button->GetGameObject().ActiveInHierarchy())
                return &button->GetGameObject();
        return nullptr;
    }

    bool IsWorn(const std::string& limbName) { return Object("Robot/Model/" + limbName).ActiveSelf(); }

    Engine engine{EngineOptions{"content", 7, false}};
};

}  // namespace lf::test
