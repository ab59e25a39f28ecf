/*
 * Builds the whole JSON text in memory, one entry per active object in the scene's own order;
 * Write saves exactly what Text returns.
 */
#include "app/SceneDump.h"

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/JsonWriter.h"

namespace lf {
namespace {

// Adds one array value, so a key must have been written just before the call.
void Vector(JsonWriter& json, Vector3 v) {
    json.BeginArray().Value(v.x).Value(v.y).Value(v.z).EndArray();
}

}  // namespace

std::string SceneDump::Text(const Scene& scene) {
    JsonWriter json;
    json.BeginObject().Key("scene").Value(scene.Name()).Key("objects").BeginArray();
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
        const Transform& t = object->GetTransform();
        json.BeginObject().Key("path").Value(object->Path());
        json.Key("position");
        Vector(json, t.Position());
        json.Key("rotation");
        Vector(json, t.EulerAngles());
        json.Key("components").BeginArray();
        // The transform is the pose above; every object has one.
        for (const auto& c : object->Components())
            if (c.get() != &t) json.Value(c->TypeName());
        json.EndArray().EndObject();
    }
    json.EndArray().EndObject();
    return json.Text() + "\n";
}

bool SceneDump::Write(const Scene& scene, const std::string& path) {
    std::ofstream file(path);
    file << Text(scene);
    // Closed before the check because closing flushes the buffer, and a failed write may show up
    // only then. A file that could not be opened also returns false.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace lf
