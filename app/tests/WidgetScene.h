#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lf::test {

// A 540 x 960 screen with one pixel-per-unit canvas and widgets placed by pixel rect.
class WidgetScene : public ::testing::Test {
protected:
    WidgetScene() { engine.Get<Screen>().SetSize(540, 960); }

    Engine engine{EngineOptions{"content", 1, false}};
    Scene& scene = engine.CreateScene("widgets");
    Input& input = engine.Get<Input>();
    GameObject& canvasObject = MakeCanvas("Canvas");

    GameObject& MakeCanvas(const std::string& name) {
        GameObject& o = scene.CreateObject(name);
        o.AddComponent<Canvas>().SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        return o;
    }

    // (x, y, w, h) in pixels from the parent's bottom-left corner.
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
};

}  // namespace lf::test
