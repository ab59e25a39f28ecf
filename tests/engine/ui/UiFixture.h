#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lf::test {

// A scene with one pixel-for-unit canvas, and helpers to place widgets by
// their pixel rect and to press and release the pointer over frames.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1 / 60.f;

    Engine engine{EngineOptions{"content", 1, false}};
    Scene& scene = engine.CreateScene("ui");
    Input& input = engine.Get<Input>();
    GameObject& canvasObject = MakeCanvas();

    GameObject& MakeCanvas() {
        GameObject& o = scene.CreateObject("Canvas");
        auto& canvas = o.AddComponent<Canvas>();
        canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        return o;
    }

    // An object laid out at (x, y, w, h) pixels from its parent's corner.
    GameObject& Place(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, &(parent ? *parent : canvasObject).GetTransform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        rt.SetSizeDelta({r.width, r.height});
        return o;
    }

    Button& AddButton(const std::string& name, Rect r, GameObject* parent = nullptr) {
        return Place(name, r, parent).AddComponent<Button>();
    }

    void PressAt(Vector2 p) {
        input.SetPointerPosition(p);
        input.PressPointer(0);
        engine.Tick(DT);
    }
    void ReleaseAt(Vector2 p) {
        input.SetPointerPosition(p);
        input.ReleasePointer(0);
        engine.Tick(DT);
    }
    void ClickAt(Vector2 p) {
        PressAt(p);
        ReleaseAt(p);
    }

    EventSystem& Events() { return engine.Get<EventSystem>(); }
};

// Counts a button's clicks from code.
struct ClickCounter {
    int clicks = 0;
    void OnClick() { ++clicks; }
    void Watch(Button& b) { b.OnClick().Subscribe(this, &ClickCounter::OnClick); }
};

}  // namespace lf::test
