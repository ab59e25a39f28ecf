#pragma once

#include <string>
#include <vector>

#include "app/Matrix4.h"
#include "app/SceneFrame.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/PrimitiveType.h"

namespace lf {

class Engine;
class GameObject;
class Material;
class MeshRenderer;
struct DrawnRenderer;

// Walks the active scene once a frame and turns it into draw data: an instance per
// active mesh renderer (its world matrix times its size, its material's colour,
// pattern and scroll) or per part of the model it names, a shadow blob under each compact object that stands on
// something flat, and a quad per live particle facing the camera.
class SceneCollector {
public:
    // Shadow blobs go under object trees no wider than this (robots, soldiers, props).
    static constexpr float BLOB_MAX_WIDTH = 4.5f;

    void Collect(Engine& engine, int width, int height, SceneFrame& frame,
                 std::vector<DrawnRenderer>* drawn = nullptr);

    // One object tree on its own, drawn whatever its own active flag (a limb the
    // robot does not wear), into a frame whose camera the caller sets afterwards.
    // False when nothing in it draws; else its world bounds.
    bool CollectTree(const GameObject& root, SceneFrame& frame, Vector3& min, Vector3& max);

    // The camera's matrices: the main camera (which the brain drives), or a
    // fallback view of the origin when the scene has none.
    static void SetUpCamera(Engine& engine, int width, int height, SceneFrame& frame);

private:
    struct Bounds {
        Vector3 min{1e30f, 1e30f, 1e30f};
        Vector3 max{-1e30f, -1e30f, -1e30f};
        bool Valid() const { return min.x <= max.x; }
        void Add(const Bounds& b) {
            if (!b.Valid()) return;
            min = Vector3::Min(min, b.min);
            max = Vector3::Max(max, b.max);
        }
        void Add(Vector3 p) {
            min = Vector3::Min(min, p);
            max = Vector3::Max(max, p);
        }
    };

    // The subtree's world bounds; blobs for compact children of wide trees.
    Bounds Visit(const GameObject& object, const Matrix4& parent, SceneFrame& frame);
    void AddRenderer(const MeshRenderer& renderer, const Matrix4& world, SceneFrame& frame,
                     Bounds& bounds);
    // One primitive; `part` names a model's part in the layout ("" for the renderer's own).
    void AddShape(PrimitiveType type, const Matrix4& model, Vector3 size, const Material* material,
                  const MeshRenderer& renderer, const std::string& part, SceneFrame& frame,
                  Bounds& bounds);
    static void SortTransparent(SceneFrame& frame);
    static bool IsCompact(const Bounds& b);
    static bool IsFlat(const Bounds& b);
    void AddBlob(const Bounds& b, SceneFrame& frame) const;

    const GameObject* _treeRoot = nullptr;  // drawn even when switched off
    float _time = 0;
    std::vector<DrawnRenderer>* _drawn = nullptr;
    int _width = 0, _height = 0;
    std::vector<Bounds> _grounds;  // tops of flat renderers, for blobs to rest on
    std::vector<Bounds> _blobCandidates;
    std::vector<ParticleEffect::Particle> _particles;
};

}  // namespace lf
