/*
 * Flattens a scene's object tree into the draw lists of a SceneFrame. Collect sets the camera
 * first, because transparent depths, particle quads and screen rectangles read it, then Visit
 * walks down from each root, multiplying local transforms into world matrices and passing
 * renderers on to AddRenderer and AddShape. Bounds travel back up the recursion and decide which
 * subtrees may get a shadow blob. Blobs are added after the whole walk, once every flat surface is
 * known. The walk keeps its working lists in members, so one collector can run one walk at a time.
 */
#include "app/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "app/SceneRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"

namespace lf {
namespace {

// Seen from behind and above, like the game's own cameras, when a scene has none.
constexpr Vector3 FALLBACK_EYE{0, 7, -11};
constexpr Vector3 FALLBACK_TARGET{0, 1, 2};

// The cast relies on both enums numbering the shapes alike; a shape inserted in just one of them
// would draw the wrong mesh.
PrimitiveShape ShapeOf(PrimitiveType t) { return static_cast<PrimitiveShape>(t); }

std::string_view ShapeName(PrimitiveType t) {
    return EnumNames<PrimitiveType>::names[static_cast<std::size_t>(t)];
}

void Put(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// For columns 0 to 2 this is where the matrix sends the unit x, y or z axis, scale included.
Vector3 Column(const Matrix4& m, int c) { return {m.At(0, c), m.At(1, c), m.At(2, c)}; }

}  // namespace

void SceneCollector::SetUpCamera(Engine& engine, int width, int height, SceneFrame& frame) {
    // A height of 0 counts as 1, so the division stays finite.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const Camera* camera = Camera::Main(engine);
    if (camera && camera->IsActiveAndEnabled()) {
        const Transform& t = camera->GetTransform();
        frame.cameraPosition = t.Position();
        frame.cameraRotation = t.Rotation();
        frame.background = camera->BackgroundColor();
        // Stored beside the projection because the renderer also limits the fog and the shadow
        // distance by it.
        frame.farPlane = camera->FarClipPlane();
        frame.projection =
            camera->Orthographic()
                ? Matrix4::Orthographic(camera->OrthographicSize(), aspect, camera->NearClipPlane(),
                                        camera->FarClipPlane())
                : Matrix4::Perspective(camera->FieldOfView(), aspect, camera->NearClipPlane(),
                                       camera->FarClipPlane());
        frame.hasCamera = true;
    } else {
        frame.cameraPosition = FALLBACK_EYE;
        frame.cameraRotation = Quaternion::LookRotation(FALLBACK_TARGET - FALLBACK_EYE);
        frame.background = Color{0.62f, 0.80f, 0.95f, 1};
        frame.farPlane = 500;
        frame.projection = Matrix4::Perspective(50, aspect, 0.3f, frame.farPlane);
        frame.hasCamera = false;
    }
    // Built last from the position and rotation chosen above, so both branches share it. The view
    // is the right-hand factor because it acts on a point first.
    frame.view = Matrix4::View(frame.cameraPosition, frame.cameraRotation);
    frame.viewProjection = frame.projection * frame.view;
}

void SceneCollector::Collect(Engine& engine, int width, int height, SceneFrame& frame,
                             std::vector<DrawnRenderer>* drawn) {
    // Empties the instance lists but leaves the camera and light fields as they were, so the
    // camera has to be set again before the walk reads it.
    frame.Clear();
    SetUpCamera(engine, width, height, frame);
    _time = engine.GetTime().TimeSinceStart();
    // Records are appended to the caller's list, which is not emptied here. Null turns the layout
    // records off.
    _drawn = drawn;
    _width = width;
    _height = height;
    _grounds.clear();
    _blobCandidates.clear();
    const Scene* scene = engine.ActiveScene();
    // Without a scene the frame still has a camera and a background, so it can be drawn as an
    // empty view.
    if (!scene) return;
    for (const GameObject* root : scene->Roots()) {
        const Bounds b = Visit(*root, Matrix4::Identity(), frame);
        // A compact root is queued whole. A wide one has already queued its compact parts inside
        // Visit, so no part is queued twice.
        if (IsCompact(b)) _blobCandidates.push_back(b);
    }
    // Done after all roots, so a floor visited later than the robot standing on it still catches
    // the blob.
    for (const Bounds& b : _blobCandidates) AddBlob(b, frame);
    SortTransparent(frame);
}

void SceneCollector::SortTransparent(SceneFrame& frame) {
    // Far to near, so each see-through thing blends over what lies behind it.
    std::sort(frame.transparent.begin(), frame.transparent.end(),
              [](const TransparentInstance& a, const TransparentInstance& b) {
                  return a.depth > b.depth;
              });
}

// Runs the same walk as Collect, but makes no blobs and no layout records. Scrolling patterns use
// the time of the last Collect, or 0 before the first.
bool SceneCollector::CollectTree(const GameObject& root, SceneFrame& frame, Vector3& min,
                                 Vector3& max) {
    frame.Clear();
    _drawn = nullptr;
    _grounds.clear();
    _blobCandidates.clear();
    Matrix4 parent = Matrix4::Identity();
    // Climbs from the nearest parent to the top, putting each ancestor on the left: for a hand
    // under an arm under a body, the product is first arm, then body * arm.
    for (const Transform* t = root.GetTransform().Parent(); t; t = t->Parent())
        parent = Matrix4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * parent;
    _treeRoot = &root;
    const Bounds b = Visit(root, parent, frame);
    // Reset so that a later Collect goes by this object's own active flag again.
    _treeRoot = nullptr;
    SortTransparent(frame);
    // If no shape was found these are the inverted starting values, 1e30 and -1e30, so callers
    // should check the result before using them.
    min = b.min;
    max = b.max;
    return b.Valid();
}

// Handles the object's own components first, then its children. An inactive object returns invalid
// bounds, which the callers skip. Particles do not widen the bounds.
SceneCollector::Bounds SceneCollector::Visit(const GameObject& object, const Matrix4& parent,
                                             SceneFrame& frame) {
    Bounds bounds;
    // Visits start at roots or a tree's root and go down only through active
    // objects, so the object's own flag is its flag in the hierarchy.
    if (!object.ActiveSelf() && &object != _treeRoot) return bounds;
    const Transform& t = object.GetTransform();
    const Matrix4 world =
        parent * Matrix4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    for (const auto& c : object.Components()) {
        // Both classes are final: one type check each, not a walk up every component's bases.
        // Activity is the walk's own concern, so a switched-off tree can be drawn too.
        const Component& component = *c;
        // On a reference, typeid gives the object's dynamic type, and the exact match is what
        // makes the static_casts below valid.
        const std::type_info& type = typeid(component);
        if (type == typeid(MeshRenderer)) {
            const auto& r = static_cast<const MeshRenderer&>(component);
            if (r.Enabled()) AddRenderer(r, world, frame, bounds);
        } else if (type == typeid(ParticleEffect)) {
            const auto* p = static_cast<const ParticleEffect*>(&component);
            if (!p->Enabled()) continue;
            // One scratch list serves all effects, emptied so the previous effect's particles are
            // not drawn again. Children are visited after this loop, so the recursion cannot
            // overwrite it while it is being read.
            _particles.clear();
            p->CollectParticles(_particles);
            // Quads face the camera: its right and up axes span them.
            const Vector3 right = frame.cameraRotation * Vector3::Right();
            const Vector3 up = frame.cameraRotation * Vector3::Up();
            const Vector3 forward = frame.cameraRotation * Vector3::Forward();
            for (const ParticleEffect::Particle& q : _particles) {
                if (q.size <= 0 || q.color.a <= 0) continue;
                // The extra values stay 0, which the sprite shader draws as a soft-edged square.
                MeshInstance m{};
                Matrix4 model;
                // The scaled camera axes become the columns and the particle's position the
                // translation. The object's world matrix is not applied, so the position counts as
                // a world position.
                for (int row = 0; row < 3; ++row) {
                    model.At(row, 0) = right[row] * q.size;
                    model.At(row, 1) = up[row] * q.size;
                    model.At(row, 2) = forward[row] * q.size;
                    model.At(row, 3) = q.position[row];
                }
                std::memcpy(m.model, model.m, sizeof m.model);
                Put(m.color, q.color);
                (p->Blend() == ParticleBlend::Lit ? frame.litParticles : frame.particles)
                    .push_back(m);
            }
        }
    }
    // A wide tree (a level, a street) gets no blob of its own, but its compact
    // parts (a robot, a soldier, a barrel) do.
    std::vector<Bounds> children;
    for (const Transform* child : t.Children()) {
        const Bounds cb = Visit(child->GetGameObject(), world, frame);
        if (cb.Valid()) children.push_back(cb);
    }
    for (const Bounds& cb : children) bounds.Add(cb);
    // In a 40 m street, a 1 m barrel is queued here. A 2 m robot is compact as a whole, so its
    // arms are not queued and its parent or Collect queues the robot.
    if (bounds.Valid() && !IsCompact(bounds)) {
        for (const Bounds& cb : children)
            if (IsCompact(cb)) _blobCandidates.push_back(cb);
    }
    return bounds;
}

void SceneCollector::AddRenderer(const MeshRenderer& renderer, const Matrix4& world,
                                 SceneFrame& frame, Bounds& bounds) {
    const Vector3 size = renderer.Size();
    // The size is multiplied in on the right, so it stretches the shape along its own axes before
    // the object's rotation, and children do not inherit it.
    const Matrix4 scaled = world * Matrix4::Scale(size);
    const Model* model = renderer.GetModel();
    if (!model) {
        AddShape(renderer.Mesh(), scaled, size, renderer.GetMaterial(), renderer, {}, frame, bounds);
        return;
    }
    for (const Model::Placed& placed : model->Parts()) {
        const ModelPart& part = *placed.part;
        // The part's own material wins over the renderer's. If both are missing, AddShape draws
        // plain white.
        const Material* material = part.material ? part.material.Get() : renderer.GetMaterial();
        AddShape(part.shape,
                 scaled * Matrix4::TRS(placed.position, placed.rotation, part.size),
                 Vector3::Scale(part.size, size), material, renderer, part.name, frame, bounds);
    }
}

void SceneCollector::AddShape(PrimitiveType type, const Matrix4& model, Vector3 size,
                              const Material* material, const MeshRenderer& renderer,
                              const std::string& part, SceneFrame& frame, Bounds& bounds) {
    // Zeroed, so without a material the shape is solid, lit and unscrolled.
    MeshInstance m{};
    std::memcpy(m.model, model.m, sizeof m.model);
    const Color color = material ? material->GetColor() : Color::White();
    Put(m.color, color);
    if (material) {
        Put(m.patternColor, material->PatternColor());
        const Vector2 offset = material->TextureOffset(_time);
        m.params[0] = offset.x;
        m.params[1] = offset.y;
        m.params[2] = material->PatternScale();
        m.extra[0] = static_cast<float>(material->Pattern());
        m.extra[1] = material->Unlit() ? 1.0f : 0.0f;
    }
    // Round capsule ends: squash each cap's height back to its radius.
    const float radius = std::min(size.x, size.z) * 0.5f;
    // A capsule of size 1 x 4 x 1 has radius 0.5 and gets 2 * 0.5 / 4 = 0.25, the factor by which
    // the vertex shader shortens each cap. A capsule wider than tall stops at 1, and zero height
    // avoids the division.
    m.params[3] = size.y > 0 ? std::min(1.0f, 2 * radius / size.y) : 1.0f;

    const PrimitiveShape shape = ShapeOf(type);
    if (color.a < 0.999f) {
        const Vector3 centre = model.MultiplyPoint3x4(Vector3::Zero());
        // Distance along the view direction, not straight-line distance to the camera.
        const float depth =
            Vector3::Dot(centre - frame.cameraPosition, frame.cameraRotation * Vector3::Forward());
        frame.transparent.push_back({shape, depth, m});
    } else {
        // Grouped by shape, so that the renderer can hand over all instances of one mesh together.
        frame.opaque[static_cast<std::size_t>(shape)].push_back(m);
    }

    // World bounds of the unit cube the shape fills.
    Bounds b;
    const Vector3 c = model.MultiplyPoint3x4(Vector3::Zero());
    Vector3 half;
    // Adding the absolute half axes gives the tightest upright box round the turned cube. A 2 x 1
    // x 1 box turned 45 degrees about y reaches 0.71 + 0.35 = 1.06 along x.
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 col = Column(model, axis) * 0.5f;
        half.x += std::fabs(col.x);
        half.y += std::fabs(col.y);
        half.z += std::fabs(col.z);
    }
    b.min = c - half;
    b.max = c + half;
    bounds.Add(b);
    // A plane counts as ground at any size, while other shapes must pass IsFlat.
    if (type == PrimitiveType::Plane || IsFlat(b)) _grounds.push_back(b);

    if (_drawn) {
        DrawnRenderer d;
        d.path = renderer.GetGameObject().Path();
        if (!part.empty()) d.path += "/" + part;
        d.shape = std::string(ShapeName(type));
        d.color = color;
        Bounds screen;
        bool behind = false;
        // Each bit of i picks the side on one axis: i = 5 is +x, -y, +z. One corner level with or
        // behind the camera marks the shape off screen, since projected points there mislead.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                 (i & 4) ? 0.5f : -0.5f};
            const Vector3 w = model.MultiplyPoint3x4(corner);
            if (frame.view.MultiplyPoint3x4(w).z <= 0) behind = true;
            screen.Add(frame.viewProjection.MultiplyPoint(w));
        }
        const Vector3 ndcCentre = frame.viewProjection.MultiplyPoint(c);
        const float w = static_cast<float>(_width), h = static_cast<float>(_height);
        auto toPixels = [&](float x, float y) {
            return Vector2{(x * 0.5f + 0.5f) * w, (y * 0.5f + 0.5f) * h};
        };
        const Vector2 lo = toPixels(std::max(screen.min.x, -1.0f), std::max(screen.min.y, -1.0f));
        const Vector2 hi = toPixels(std::min(screen.max.x, 1.0f), std::min(screen.max.y, 1.0f));
        // A shape wholly past the right edge has its left side beyond the clamped right one; the
        // max makes the width 0 instead of negative.
        d.screenRect = Rect::MinMaxRect(lo.x, lo.y, std::max(lo.x, hi.x), std::max(lo.y, hi.y));
        d.screenCenter = toPixels(ndcCentre.x, ndcCentre.y);
        // Tests the centre, not the rectangle: a wide floor can be partly visible and still report
        // false.
        d.onScreen = !behind && std::fabs(ndcCentre.x) < 1 && std::fabs(ndcCentre.y) < 1 &&
                     ndcCentre.z > -1 && ndcCentre.z < 1;
        _drawn->push_back(d);
    }
}

// Both horizontal sides must exceed 2 m: a 3 x 0.2 x 3 slab is flat, a 10 x 0.2 x 1 plank is not.
bool SceneCollector::IsFlat(const Bounds& b) {
    const Vector3 e = b.max - b.min;
    const float wide = std::min(e.x, e.z);
    return wide > 2.0f && e.y < 0.35f;
}

bool SceneCollector::IsCompact(const Bounds& b) {
    if (!b.Valid()) return false;
    const Vector3 e = b.max - b.min;
    return std::max(e.x, e.z) <= BLOB_MAX_WIDTH && !IsFlat(b) && e.y > 0.05f;
}

void SceneCollector::AddBlob(const Bounds& b, SceneFrame& frame) const {
    const Vector3 centre = (b.min + b.max) * 0.5f;
    // The highest flat top under the object's middle that is not above its feet.
    float ground = -1e30f;
    for (const Bounds& g : _grounds) {
        if (centre.x < g.min.x || centre.x > g.max.x || centre.z < g.min.z || centre.z > g.max.z)
            continue;
        // The 0.1 slack accepts feet sunk slightly into the floor: feet at 0.95 still rest on a
        // top at 1.0.
        if (g.max.y <= b.min.y + 0.1f) ground = std::max(ground, g.max.y);
    }
    if (ground < -1e29f) return;  // nothing underneath: over a pit or in the air
    const float height = b.min.y - ground;
    // Fades evenly over 3 m of height: 0.38 when standing, 0.19 at 1.5 m, and dropped just short
    // of 3 m.
    const float alpha = 0.38f * (1.0f - std::clamp(height / 3.0f, 0.0f, 1.0f));
    if (alpha <= 0.01f) return;
    const Vector3 e = b.max - b.min;
    const float rx = std::max(e.x * 0.62f, 0.25f), rz = std::max(e.z * 0.62f, 0.25f);
    MeshInstance m{};
    const Matrix4 model = Matrix4::TRS({centre.x, ground + 0.015f, centre.z},
                                       Quaternion::Identity(), {rx * 2, 1, rz * 2});
    std::memcpy(m.model, model.m, sizeof m.model);
    Put(m.color, Color{0.08f, 0.1f, 0.18f, alpha});
    m.extra[0] = 1;  // a soft round disc, not a square
    frame.blobs.push_back(m);
}

}  // namespace lf
