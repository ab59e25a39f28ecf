/*
 * Compares screenshot pixels with the colours a layout claims for its widgets and renderers. Each
 * check picks sample points from layout rects, tests their pixels against a colour model, and
 * returns an empty string on success or a message saying what was missing. Widgets are tested as a
 * colour blended over an unknown background, and meshes as a colour scaled by an unknown light.
 * Shadow and fog checks compare pixels of the same screenshot with each other. Since antialiasing,
 * text and overlaps spoil single pixels, the checks mostly ask for a share of fitting samples.
 */
#include "app/tests/check/PixelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lf::check {
namespace {

// On the 0 to 1 channel scale, so about 18 of 255 levels.
constexpr float TOLERANCE = 0.07f;

// The right and bottom edges are outside, so a point on the border of two touching rects belongs
// to just one.
bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// Sprites that paint their whole rect; others are shapes with background between.
bool FillsRect(const LayoutWidget& w) {
    if (w.kind == "Button") return true;
    // A partly filled image leaves some of its rect bare; 0.999 allows for rounding in a full 1.
    if (w.kind != "Image" || w.fill < 0.999f) return false;
    return w.sprite.empty() || w.sprite == "rounded" || w.sprite == "rect" || w.sprite == "panel";
}

// "A/B" is under "A", and so is "A" itself, but "AB" is not. Once the compare succeeds the path is
// at least as long as the prefix, so reading the character after it stays in bounds.
bool IsUnder(const std::string& path, const std::string& prefix) {
    return path.compare(0, prefix.size(), prefix) == 0 &&
           (path.size() == prefix.size() || path[prefix.size()] == '/');
}

// The weights add up to 1, so the result stays on the pixel's 0 to 255 scale.
float Luminance(PngImage::Pixel p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }

float Distance(PngImage::Pixel a, PngImage::Pixel b) {
    const float dr = static_cast<float>(a.r - b.r), dg = static_cast<float>(a.g - b.g),
                db = static_cast<float>(a.b - b.b);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

std::string Describe(PngImage::Pixel p) {
    char s[48];
    std::snprintf(s, sizeof s, "(%d, %d, %d)", p.r, p.g, p.b);
    return s;
}

}  // namespace

bool PixelCheck::BlendFits(PngImage::Pixel p, Color c, float alpha) {
    const float px[3] = {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f};
    const float cc[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        // Near full opacity 1 - alpha goes to zero and the division below would blow up, so the
        // colours are compared directly.
        if (alpha >= 0.98f) {
            if (std::fabs(px[i] - cc[i]) > TOLERANCE) return false;
            continue;
        }
        const float background = (px[i] - alpha * cc[i]) / (1 - alpha);
        // Dividing by 1 - alpha enlarges the pixel's error by the same factor, so the tolerance
        // has to grow with it.
        const float slack = TOLERANCE / (1 - alpha);
        if (background < -slack || background > 1 + slack) return false;
    }
    return true;
}

bool PixelCheck::LitFits(PngImage::Pixel p, Color c) {
    const float px[3] = {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f};
    const float cc[3] = {c.r, c.g, c.b};
    const float cc2 = cc[0] * cc[0] + cc[1] * cc[1] + cc[2] * cc[2];
    if (cc2 < 1e-4f) return px[0] + px[1] + px[2] < 0.45f;  // black stays dark
    // The least-squares light factor: the k that brings k * C closest to the pixel. For C = (0.8,
    // 0.4, 0.2) and a pixel of (0.4, 0.2, 0.1) it is 0.42 / 0.84 = 0.5. The near-black case has
    // returned by now, so the divisor is not tiny.
    const float k = (px[0] * cc[0] + px[1] * cc[1] + px[2] * cc[2]) / cc2;
    if (k < 0.3f || k > 1.4f) return false;
    // A k always exists, so the hue is checked here: each channel must be near its scaled value. A
    // channel lit past 1 is compared as 1, since the picture clips it there.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(px[i] - std::min(k * cc[i], 1.0f)) > 0.12f) return false;
    return true;
}

// Walks the widgets backwards, last drawn first, so the first solid hit is the one on top. Null
// has two meanings that callers tell apart by fair: true means no widget is there, false means the
// point cannot be judged.
const LayoutWidget* PixelCheck::SolidTopAt(Vector2 p, bool& fair) const {
    fair = true;
    for (auto it = _layout.widgets.rbegin(); it != _layout.widgets.rend(); ++it) {
        const LayoutWidget& w = *it;
        // Texts and nearly invisible widgets are looked through, so the point is judged by what
        // lies beneath them.
        if (!Inside(w.rect, p) || w.color.a <= 0.02f || w.kind == "Text") continue;
        if (!FillsRect(w)) {
            fair = false;
            return nullptr;
        }
        // Corners are rounded away; a button's top has its highlight and its foot its lip.
        const float r = std::clamp(std::min(w.rect.width, w.rect.height) * 0.22f, 0.0f, 28.0f) + 2;
        // A point is dropped as a corner only when it is near both a side and an end. For a 300 by
        // 100 widget r is 22 + 2 = 24, so the corner squares are 24 pixels wide.
        const bool nearX = p.x < w.rect.x + r || p.x > w.rect.x + w.rect.width - r;
        const bool nearY = p.y < w.rect.y + r || p.y > w.rect.y + w.rect.height - r;
        // Runs from 0 at the top to 1 at the foot, as image rows count downwards; the max avoids
        // dividing by a zero height.
        const float v = (p.y - w.rect.y) / std::max(w.rect.height, 1.0f);
        if ((nearX && nearY) || (w.kind == "Button" && (v < 0.42f || v > 0.86f)) ||
            p.x < w.rect.x + 2 || p.x > w.rect.x + w.rect.width - 3) {
            fair = false;
            return nullptr;
        }
        return &w;
    }
    return nullptr;  // only background here
}

// Tries 35 points and compares each fair one with the topmost solid widget there, which may be a
// cover and not the named widget. If all 35 are fair, 25 must fit, since 24 * 10 is less than 35 *
// 7.
std::string PixelCheck::Widget(const std::string& name) const {
    const LayoutWidget* w = _layout.Find(name);
    if (!w) return name + ": not drawn (no such widget in the layout)";
    if (w->rect.width < 4 || w->rect.height < 4) return name + ": drawn too small to check";
    int tried = 0, passed = 0;
    std::string firstMiss;
    const float xs[] = {0.1f, 0.17f, 0.3f, 0.5f, 0.7f, 0.83f, 0.9f};
    // These rows all lie between 0.42 and 0.86, the part of a button that SolidTopAt accepts.
    const float ys[] = {0.45f, 0.55f, 0.65f, 0.75f, 0.82f};
    for (const float fy : ys)
        for (const float fx : xs) {
            const Vector2 p{w->rect.x + w->rect.width * fx, w->rect.y + w->rect.height * fy};
            if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(_image.width) ||
                p.y >= static_cast<float>(_image.height))
                continue;
            bool fair = true;
            const LayoutWidget* top = SolidTopAt(p, fair);
            // Unfair points and bare background count neither for nor against the widget.
            if (!fair || !top) continue;
            ++tried;
            const PngImage::Pixel px = _image.At(static_cast<int>(p.x), static_cast<int>(p.y));
            if (BlendFits(px, top->color, top->color.a)) {
                ++passed;
            } else if (firstMiss.empty()) {
                firstMiss = " (at " + std::to_string(static_cast<int>(p.x)) + ", " +
                            std::to_string(static_cast<int>(p.y)) + " the pixel is " +
                            Describe(px) + " for " + top->path + ")";
            }
        }
    if (tried < 2) return name + ": nothing of it can be sampled";
    // Text over a widget covers a few samples; most must show the widget.
    if (passed * 10 < tried * 7)
        return name + ": only " + std::to_string(passed) + " of " + std::to_string(tried) +
               " samples show it" + firstMiss;
    return {};
}

std::string PixelCheck::Caption(const std::string& name) const {
    const LayoutWidget* w = _layout.Find(name);
    if (!w || w->kind != "Text") return name + ": no such text in the layout";
    const Rect& ink = w->ink;
    if (ink.width < 2 || ink.height < 2) return name + ": drew no glyphs";
    // Only widgets after this one in the vector were drawn over it, so the scan starts at the next
    // element. Other texts are not taken as covers.
    for (const LayoutWidget* later = w + 1;
         later != _layout.widgets.data() + _layout.widgets.size(); ++later) {
        if (later->color.a <= 0.05f || later->kind == "Text") continue;
        // Boxes that merely share an edge count as apart.
        const bool apart =
            later->rect.x >= ink.x + ink.width || ink.x >= later->rect.x + later->rect.width ||
            later->rect.y >= ink.y + ink.height || ink.y >= later->rect.y + later->rect.height;
        if (!apart) return name + ": covered by " + later->path;
    }
    // One pixel in 25 must show the text colour, so an ink box of 1000 pixels needs 40. Alpha 1
    // makes BlendFits compare directly, so blended glyph edges that stray from the colour do not
    // count.
    int inside = 0, showing = 0;
    for (int y = static_cast<int>(ink.y); y < static_cast<int>(ink.y + ink.height); ++y)
        for (int x = static_cast<int>(ink.x); x < static_cast<int>(ink.x + ink.width); ++x) {
            if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) continue;
            ++inside;
            if (BlendFits(_image.At(x, y), w->color, 1)) ++showing;
        }
    // Glyph strokes fill a small part of their box; a lock over them leaves none.
    if (inside == 0 || showing * 25 < inside)
        return name + ": its colour shows at only " + std::to_string(showing) + " of " +
               std::to_string(inside) + " pixels where its glyphs are";
    return {};
}

// Checks every image that answers to the name and stops at the first bad one, so a list of equally
// named icons passes only as a whole.
std::string PixelCheck::Icons(const std::string& name) const {
    int found = 0;
    for (const LayoutWidget& w : _layout.widgets) {
        if (!w.Named(name) || w.kind != "Image") continue;
        ++found;
        if (!w.icon) return w.path + ": shows no picture";
        int tried = 0, differs = 0;
        // Steps 1 to 11 of 12 stay off the rect's edges and give 121 samples. One in eight must
        // differ from the plate, so 16 are needed when all are in the picture.
        for (int i = 1; i < 12; ++i)
            for (int j = 1; j < 12; ++j) {
                const int x =
                    static_cast<int>(w.rect.x + w.rect.width * static_cast<float>(i) / 12);
                const int y =
                    static_cast<int>(w.rect.y + w.rect.height * static_cast<float>(j) / 12);
                if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) continue;
                ++tried;
                if (!BlendFits(_image.At(x, y), w.color, 1)) ++differs;
            }
        // The plate alone would match everywhere; a drawn limb covers a good part of it.
        if (tried == 0 || differs * 8 < tried)
            return w.path + ": only " + std::to_string(differs) + " of " + std::to_string(tried) +
                   " samples differ from its plate";
    }
    return found ? std::string() : name + ": no such image in the layout";
}

std::string PixelCheck::Renderer(const LayoutRenderer& r) const {
    if (!r.onScreen) return r.path + ": not on screen";
    const int cx = static_cast<int>(r.center.x), cy = static_cast<int>(r.center.y);
    // Searches a quarter of the smaller side around the centre, between 1 and 6 pixels: a 20 by 40
    // rect gives 5, an 11 by 11 window. One fitting pixel is enough.
    const int reach = std::clamp(static_cast<int>(std::min(r.rect.width, r.rect.height) / 4), 1, 6);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (LitFits(_image.At(cx + dx, cy + dy), r.color)) return {};
    return r.path + ": its colour does not show at " + std::to_string(cx) + ", " +
           std::to_string(cy) + " (the pixel is " + Describe(_image.At(cx, cy)) + ")";
}

// One visible part is enough for success. None stays true only when no renderer path matched,
// which keeps a missing object apart from one that is there but does not show.
std::string PixelCheck::RenderersUnder(const std::string& prefix, bool& none) const {
    none = true;
    std::string first;
    for (const LayoutRenderer& r : _layout.renderers) {
        if (!IsUnder(r.path, prefix)) continue;
        none = false;
        // A part hidden under a widget proves nothing either way.
        bool covered = false;
        for (const LayoutWidget& w : _layout.widgets)
            if (w.color.a > 0.05f && w.kind != "Text" && Inside(w.rect, r.center)) covered = true;
        if (covered) continue;
        const std::string why = Renderer(r);
        if (why.empty()) return {};
        // Keeps the first failure for the message while later parts still get their chance.
        if (first.empty()) first = why;
    }
    if (none) return prefix + ": no mesh renderer drawn under it";
    return prefix + ": none of its parts shows" +
           (first.empty() ? " (all under widgets)" : ": " + first);
}

const LayoutRenderer* PixelCheck::FindRenderer(const std::string& path) const {
    for (const LayoutRenderer& r : _layout.renderers)
        if (r.path == path) return &r;
    return nullptr;
}

// Texts count here, unlike in RenderersUnder, because their glyphs would disturb the floor's
// brightness values.
bool PixelCheck::UnderWidget(Vector2 p) const {
    for (const LayoutWidget& w : _layout.widgets)
        if (w.color.a > 0.05f && Inside(w.rect, p)) return true;
    return false;
}

std::string PixelCheck::ShadowUnder(const std::string& caster, const std::string& floor) const {
    const LayoutRenderer* ground = FindRenderer(floor);
    if (!ground) return floor + ": no such renderer drawn";
    // The bounds start inside out, so x0 stays above x1 if no visible part of the caster widens
    // them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const LayoutRenderer& r : _layout.renderers) {
        if (!r.onScreen || !IsUnder(r.path, caster)) continue;
        x0 = std::min(x0, r.rect.x);
        y0 = std::min(y0, r.rect.y);
        x1 = std::max(x1, r.rect.x + r.rect.width);
        y1 = std::max(y1, r.rect.y + r.rect.height);
    }
    if (x0 > x1) return caster + ": nothing of it on screen";
    // Round the foot: from its middle to a third of its height below it, and half its
    // width to either side. The floor away from it is the rest of the rows from its
    // height above its top down to there.
    const float w = x1 - x0, h = y1 - y0;
    // For a caster box from (100, 300) to (200, 500) this spans x 50 to 250 and y 400 to 570, and
    // the rows scanned below run from 100 to 570.
    const Rect nearFoot =
        Rect::MinMaxRect(x0 - w * 0.5f, y0 + h * 0.5f, x1 + w * 0.5f, y1 + h * 0.35f);
    const int rowFrom = std::max(0, static_cast<int>(y0 - h));
    const int rowTo = std::min(_image.height, static_cast<int>(nearFoot.y + nearFoot.height));
    std::vector<float> near, away;
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = 0; x < _image.width; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const PngImage::Pixel px = _image.At(x, y);
            // Only pixels that look like the floor under some light are kept, which leaves out the
            // caster and other objects of a different hue.
            if (UnderWidget(p) || !LitFits(px, ground->color)) continue;
            (Inside(nearFoot, p) ? near : away).push_back(Luminance(px));
        }
    if (away.size() < 50) return floor + ": too little of it beside " + caster + " to compare";
    // Takes the median without a full sort. A few odd pixels hardly move it, and the size check
    // above guarantees there is an element to pick.
    std::nth_element(away.begin(), away.begin() + static_cast<long>(away.size() / 2), away.end());
    const float usual = away[away.size() / 2];
    const auto dark =
        std::count_if(near.begin(), near.end(), [&](float l) { return l < usual * 0.8f; });
    // A shadow of a few pixels' width is noise, not a robot's.
    const long needed = std::max(40L, static_cast<long>(w * h * 0.02f));
    if (dark < needed)
        return caster + ": no shadow under it on " + floor + " (" + std::to_string(dark) +
               " floor pixels darker than the floor beside it, " + std::to_string(needed) +
               " wanted)";
    return {};
}

std::string PixelCheck::FogBetween(const std::string& nearPath, const std::string& farPath) const {
    const LayoutRenderer* nearR = FindRenderer(nearPath);
    const LayoutRenderer* farR = FindRenderer(farPath);
    if (!nearR || !nearR->onScreen) return nearPath + ": not on screen";
    if (!farR || !farR->onScreen) return farPath + ": not on screen";
    // Rows count downwards, so this is four pixels above the far object's top edge, clear of its
    // antialiased rim.
    const int skyY = static_cast<int>(farR->rect.y) - 4;
    if (skyY < 0) return farPath + ": no sky above it to compare with";
    const PngImage::Pixel sky = _image.At(static_cast<int>(farR->center.x), skyY);
    const PngImage::Pixel nearPx =
        _image.At(static_cast<int>(nearR->center.x), static_cast<int>(nearR->center.y));
    const PngImage::Pixel farPx =
        _image.At(static_cast<int>(farR->center.x), static_cast<int>(farR->center.y));
    const float dNear = Distance(nearPx, sky), dFar = Distance(farPx, sky);
    // Fog pulls colours towards the horizon's. If the near pixel is 100 away from the sky, the far
    // one must be less than 60 away.
    if (dFar < dNear * 0.6f) return {};
    return farPath + " " + Describe(farPx) + " is no nearer the horizon " + Describe(sky) +
           " than " + nearPath + " " + Describe(nearPx) + " is";
}

}  // namespace lf::check
