// A first-time player is led through the garages by the tutorials, with
// nothing but taps, over two launches of the game on one progress file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/garage/BattleButton.h"
#include "game/garage/BodyButton.h"
#include "game/garage/HeadButton.h"
#include "game/garage/LegButton.h"
#include "game/garage/Limb.h"
#include "game/garage/LimbShop.h"
#include "game/garage/LimbView.h"
#include "game/player/Player.h"
#include "game/ui/HeadBuyTutorial.h"
#include "game/ui/MenuTutorial.h"
#include "game/ui/TutorialHand.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

namespace lf {
namespace {

constexpr float FRAME = 1.0f / 60;

class GarageTutorialScenario : public ::testing::Test {
protected:
    // Starts the game the way the app does: the boot scene opens the saved level.
    void Launch() {
        engine.reset();
        engine = std::make_unique<Engine>(EngineOptions{"content", 7, false});
        engine->Provide(KeyValueStore::OpenFile(folder.File("progress.db"), engine->GetLog()));
        engine->Provide(AnalyticsClient::InMemory(engine->GetLog()));
        test::ProvideTestCalendar(*engine);
        auto boot = engine->Get<SceneManager>().LoadNow(0);
        ASSERT_TRUE(boot) << boot.Error();
        for (int i = 0; i < 3; ++i) engine->Tick(FRAME);
    }

    template <class T>
    T* Find() {
        return engine->ActiveScene()->FindObjectOfType<T>(true);
    }
    template <class Kind>
    LimbShop& ShopOf() {
        return *Find<Kind>()->LimbShop();
    }
    template <class Kind>
    const GameObject& ShopButton() {
        return Find<Kind>()->GetGameObject();
    }
    const GameObject& Battle() { return Find<BattleButton>()->GetGameObject(); }
    template <class Kind>
    const GameObject& Item(int i) {
        return ShopOf<Kind>()
            .LimbViews()
            .at(static_cast<std::size_t>(i))
            ->SellButton()
            ->GetGameObject();
    }

    void Tap(const GameObject& widget) {
        Input& input = engine->Get<Input>();
        input.SetPointerPosition(RectTransform::ScreenRectOf(widget).Center());
        input.PressPointer();
        engine->Tick(FRAME);
        input.ReleasePointer();
        engine->Tick(FRAME);
        // A state the hand's animation enters runs its first events a frame later.
        engine->Tick(FRAME);
    }

    // Every button a tap on its centre would click, by object path, sorted:
    // what the player can use on screen right now.
    std::vector<std::string> Clickable() {
        const EventSystem& events = engine->Get<EventSystem>();
        std::vector<std::string> out;
        for (Button* b : engine->ActiveScene()->FindObjectsOfType<Button>())
            if (events.ButtonAt(RectTransform::ScreenRectOf(b->GetGameObject()).Center()) == b &&
                b->IsClickable())
                out.push_back(b->GetGameObject().Path());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> Paths(std::vector<const GameObject*> objects) {
        std::vector<std::string> out;
        for (const GameObject* o : objects) out.push_back(o->Path());
        std::sort(out.begin(), out.end());
        return out;
    }
    template <class Kind>
    std::vector<const GameObject*> Items() {
        std::vector<const GameObject*> out;
        for (const auto& view : ShopOf<Kind>().LimbViews())
            out.push_back(&view->SellButton()->GetGameObject());
        return out;
    }

    // The widget the hand of the tutorial on `T`'s object points at, or null.
    template <class T>
    const GameObject* Pointed() {
        const TutorialHand* hand = Find<T>()->GetGameObject().template GetComponent<TutorialHand>();
        const RectTransform* target = hand ? hand->Target() : nullptr;
        return target ? &target->GetGameObject() : nullptr;
    }
    // The hand stands on the top edge of the widget.
    template <class T>
    void ExpectHandOver(const GameObject& widget) {
        const Rect aimed = RectTransform::ScreenRectOf(widget);
        const GameObject* pointed = Pointed<T>();
        ASSERT_NE(pointed, nullptr);
        const Rect target = RectTransform::ScreenRectOf(*pointed);
        EXPECT_NEAR(target.Center().x, aimed.Center().x, 1) << widget.Path();
        EXPECT_NEAR(target.YMax(), aimed.YMax(), 1) << widget.Path();
    }
    template <class T>
    bool Shows() {
        const Transform* overlay = Find<T>()->GetGameObject().GetTransform().Find("Overlay");
        return overlay && overlay->GetGameObject().ActiveInHierarchy();
    }
    const Image& Panel() {
        return *engine->ActiveScene()->Find("GarageCanvas/TutorialPanel")->GetComponent<Image>();
    }
    KeyValueStore& Store() { return engine->Get<KeyValueStore>(); }

    TempFolder folder;
    std::unique_ptr<Engine> engine;
};

TEST_F(GarageTutorialScenario, AFirstLaunchIsLedToLegsABodyAndLaterAHeadAndTheTutorialStaysDone) {
    Launch();
    ASSERT_EQ(engine->Get<SceneManager>().ActiveSceneBuildIndex(), 1);
    ASSERT_TRUE(Shows<MenuTutorial>());
    EXPECT_TRUE(Panel().GetGameObject().ActiveInHierarchy());

    int started = 0;
    Find<Game>()->LevelStarted.Subscribe([&] { ++started; });

    // Step by step, the hand shows the one thing that can be used.
    EXPECT_EQ(Clickable(), Paths({&ShopButton<LegButton>()}));
    ExpectHandOver<MenuTutorial>(ShopButton<LegButton>());
    Tap(Battle());
    EXPECT_EQ(started, 0);
    Tap(ShopButton<LegButton>());

    ASSERT_EQ(ShopOf<LegButton>().LimbViews().size(), 5u);
    EXPECT_EQ(Clickable(), Paths(Items<LegButton>()));
    EXPECT_TRUE(Panel().CatchesRays());
    ExpectHandOver<MenuTutorial>(Item<LegButton>(0));
    Tap(Item<LegButton>(0));

    EXPECT_EQ(Clickable(), Paths({&ShopButton<BodyButton>()}));
    ExpectHandOver<MenuTutorial>(ShopButton<BodyButton>());
    Tap(ShopButton<BodyButton>());

    EXPECT_EQ(Clickable(), Paths(Items<BodyButton>()));
    ExpectHandOver<MenuTutorial>(Item<BodyButton>(0));
    Tap(Item<BodyButton>(0));

    EXPECT_EQ(Clickable(), Paths({&Battle()}));
    ExpectHandOver<MenuTutorial>(Battle());
    EXPECT_EQ(Store().GetInt("Tutorial", -1), 0);
    Tap(Battle());
    ASSERT_EQ(started, 1);
    EXPECT_FALSE(Shows<MenuTutorial>());
    EXPECT_FALSE(Panel().GetGameObject().ActiveSelf());

    // The level pays exactly for the first head and is won (the track has
    // nothing in it yet).
    const Limb* head = engine->Get<AssetLibrary>().Load<Limb>("limbs/Head_1");
    ASSERT_NE(head, nullptr);
    Find<Player>()->AddMoney(head->Price());
    Find<Game>()->WinGame();

    // The next launch opens level 2: the garage tutorial stays done, and the
    // head tutorial points into the head shop that opened by itself.
    Launch();
    ASSERT_EQ(engine->Get<SceneManager>().ActiveSceneBuildIndex(), 2);
    EXPECT_FALSE(Shows<MenuTutorial>());
    EXPECT_FALSE(Find<MenuTutorial>()->Enabled());
    ASSERT_TRUE(Shows<HeadBuyTutorial>());
    ASSERT_TRUE(ShopOf<HeadButton>().GetGameObject().ActiveInHierarchy());
    ExpectHandOver<HeadBuyTutorial>(Item<HeadButton>(0));
    // The battle stays open, so a player who cannot pay for a head goes on.
    std::vector<const GameObject*> step = Items<HeadButton>();
    step.push_back(&Battle());
    EXPECT_EQ(Clickable(), Paths(step));
    Tap(Item<HeadButton>(0));

    EXPECT_EQ(Store().GetInt("HeadID", -1), 0);
    EXPECT_EQ(Store().GetInt("Balance", -1), 0);
    EXPECT_EQ(Clickable(), Paths({&Battle()}));
    ExpectHandOver<HeadBuyTutorial>(Battle());
    started = 0;
    Find<Game>()->LevelStarted.Subscribe([&] { ++started; });
    Tap(Battle());
    EXPECT_EQ(started, 1);
    // The hand goes with the garage; it does not follow the run.
    EXPECT_FALSE(Shows<HeadBuyTutorial>());
}

}  // namespace
}  // namespace lf
