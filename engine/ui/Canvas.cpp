/*
 * Converts the screen size into canvas units and walks the object tree to list the graphics to
 * draw. The scale is computed from the current Screen on each call, so a resize shows up in the
 * next query. Enabling a canvas signs it in with the EventSystem, which then uses IsRoot and
 * CollectGraphics to build its draw list; disabling signs it out.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace lf {

LF_REGISTER_COMPONENT(Canvas);

namespace {
// Keeps the computed scale above zero, because UnitRect divides by it.
constexpr float MIN_SCALE = 1e-3f;

// An inactive object cuts off its whole subtree, while a disabled graphic is left out alone and
// its children are still visited.
void Collect(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components())
        if (auto* g = CachedCast<Graphic>(c.get()); g && g->IsActiveAndEnabled())
            out.push_back(g);
    for (const Transform* child : object.GetTransform().Children())
        Collect(child->GetGameObject(), out);
}
}  // namespace

float Canvas::ScaleFactor() const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _scaleFactor;
    const Screen& screen = GetEngine().Get<Screen>();
    const float w =
        std::log2(static_cast<float>(screen.Width()) / Mathf::Max(_referenceResolution.x, 1.0f));
    const float h =
        std::log2(static_cast<float>(screen.Height()) / Mathf::Max(_referenceResolution.y, 1.0f));
    // Blending logarithms makes opposite ratios cancel out: a screen twice the reference width and
    // half its height gives w = 1 and h = -1, so a match of 0.5 yields 2^0 = 1, where a plain
    // average of 2 and 0.5 would give 1.25.
    return Mathf::Max(std::exp2(Mathf::Lerp(w, h, _matchWidthOrHeight)), MIN_SCALE);
}

void Canvas::SetScaleFactor(float scale) { _scaleFactor = Mathf::Max(scale, MIN_SCALE); }

void Canvas::SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = Mathf::Clamp01(match); }

Rect Canvas::UnitRect() const {
    const Rect screen = GetEngine().Get<Screen>().PixelRect();
    const float s = ScaleFactor();
    return {0, 0, screen.width / s, screen.height / s};
}

bool Canvas::IsRoot() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled())
            return false;
    return true;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    // The walk doesn't stop at the first match: each enabled canvas further up replaces the one
    // found below it.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(GetGameObject(), out); }

void Canvas::Fields(FieldVisitor& f) {
    f("scaleMode", _scaleMode);
    f("scaleFactor", _scaleFactor, Min(MIN_SCALE));
    f("referenceResolution", _referenceResolution);
    f("matchWidthOrHeight", _matchWidthOrHeight, Range{0, 1});
    f("sortingOrder", _sortingOrder);
}

std::string Canvas::Check() const {
    if (_referenceResolution.x < 1 || _referenceResolution.y < 1)
        return "field \"referenceResolution\": both sides must be at least 1";
    return {};
}

void Canvas::OnEnable() { GetEngine().Get<EventSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    // Uses Find where OnEnable uses Get, so the case of no EventSystem is accepted and there is
    // then nothing to sign out of.
    if (EventSystem* events = GetEngine().Find<EventSystem>()) events->RemoveCanvas(*this);
}

}  // namespace lf
