#pragma once

#include <string>

#include "app/PngFile.h"
#include "app/tests/check/LayoutFile.h"

namespace lf::check {

// Checks a screenshot against the layout the game says it drew: no golden image,
// just "the pixels at this widget's or renderer's place show it".
class PixelCheck {
public:
    PixelCheck(const PngImage& image, const LayoutFile& layout) : _image(image), _layout(layout) {}

    // Empty when the widget is drawn where its rect is: at sample points across the
    // rect, the pixel shows whichever solid widget is topmost there (the widget itself
    // or, say, the lock panel over it), blended over anything at its alpha.
    std::string Widget(const std::string& name) const;
    // Empty when the text's glyphs show: nothing drawn after it covers where they
    // landed, and there its own colour shows (a lock beside a caption, not over it).
    std::string Caption(const std::string& name) const;
    // Empty when every image of that name shows a rendered picture over its plate.
    std::string Icons(const std::string& name) const;
    // Empty when the renderer's colour, lit, shows near its projected centre.
    std::string Renderer(const LayoutRenderer& renderer) const;
    // Empty when some renderer under the object path shows (a worn limb and its parts).
    // Sets `none` when the layout has no renderer there at all.
    std::string RenderersUnder(const std::string& pathPrefix, bool& none) const;

    // Empty when, on the floor round the foot of everything under `caster`, enough pixels
    // of the floor's colour are clearly darker than the same floor further from it:
    // a shadow under it.
    std::string ShadowUnder(const std::string& caster, const std::string& floor) const;
    // Empty when the far renderer's pixel is clearly nearer the sky just above it (the
    // horizon's colour) than the near one's is: two things of one colour, fogged.
    std::string FogBetween(const std::string& nearPath, const std::string& farPath) const;

    // P = a * C + (1 - a) * B for some background B: what a widget of colour C drawn
    // at alpha a over anything can give.
    static bool BlendFits(PngImage::Pixel p, Color c, float alpha);
    // P = k * C for one lighting factor k in a plausible range.
    static bool LitFits(PngImage::Pixel p, Color c);

private:
    // The topmost widget at a point that paints its whole rect there, or null when
    // the point is not a fair sample (a shape sprite, a rounded corner, a bevel).
    const LayoutWidget* SolidTopAt(Vector2 p, bool& fair) const;
    const LayoutRenderer* FindRenderer(const std::string& path) const;
    bool UnderWidget(Vector2 p) const;

    const PngImage& _image;
    const LayoutFile& _layout;
};

}  // namespace lf::check
