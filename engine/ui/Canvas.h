#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

class Graphic;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::array<std::string_view, 2> names{"ConstantPixelSize",
                                                           "ScaleWithScreenSize"};
};

// The root of a screen-space widget tree. It covers the whole screen; its
// scale factor turns canvas units into pixels, either fixed or worked out
// from a reference resolution so the layout keeps its proportions on any
// screen. A canvas below another canvas is only part of that one's tree.
class Canvas final : public Behaviour {
public:
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;

    // Pixels per canvas unit.
    float ScaleFactor() const;
    // Used in ConstantPixelSize mode.
    void SetScaleFactor(float scale);
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    // 0 follows the width, 1 the height, in between blends (in log space).
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // Root canvases draw in ascending order; ties keep creation order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // (0, 0, screen size / scale factor).
    Rect UnitRect() const;
    // No enabled canvas above it.
    bool IsRoot() const;
    // The topmost enabled canvas on the object or above it, or null.
    static Canvas* RootOf(const GameObject& object);

    // The active, enabled graphics of this canvas's tree in drawing order:
    // depth first, parents before children, later siblings on top.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float _scaleFactor = 1;
    Vector2 _referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    float _matchWidthOrHeight = 0;
    int _sortingOrder = 0;
};

}  // namespace lf
