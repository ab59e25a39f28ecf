/*
 * Turns JSON nodes into game objects in two phases that share one LoadContext. Build creates an
 * object, sets its pose, records its id, fills its components and goes on to its children; a node
 * with a template is copied from a loaded tree and then adjusted instead. Finish must follow once
 * all objects exist, because it looks up the waiting references by id and then checks the
 * components. Each step reports its failure to the context and returns null or false, which ends
 * the whole build.
 */
#include "engine/scene/ObjectBuilder.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/ContentValues.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/PhysicsFile.h"
#include "engine/scene/TreeCopier.h"

namespace lf {

using nlohmann::json;

namespace {

// ApplyPose refuses keys outside the matching set, so a new key has to be added here as well as
// read.
const std::set<std::string> PLAIN_KEYS = {"id",       "name",     "layer",      "active",
                                          "position", "rotation", "scale",      "components",
                                          "children"};
// A placed template gets its components and children from the template, so it takes overrides in
// their stead.
const std::set<std::string> PLACED_KEYS = {"id",       "name",  "layer",    "active",   "position",
                                           "rotation", "scale", "template", "overrides"};

// Reads [x, y, z]; false (and the error) when the value is not one.
bool ReadVector(LoadContext& ctx, const std::string& object, const json& node, const char* key,
                Vector3& out) {
    auto it = node.find(key);
    // A missing key is no error and leaves out as the caller set it.
    if (it == node.end()) return true;
    std::string problem;
    const auto v = ContentValues::Vector(*it, problem);
    if (!v) {
        ctx.Fail({object, "", key}, problem);
        return false;
    }
    out = *v;
    return true;
}

// Levels of objects above a new child of `parent`.
int Depth(const Transform* parent) {
    // With no parent this is 0, and below a root object it is 1.
    int depth = 0;
    for (; parent; parent = parent->Parent()) ++depth;
    return depth;
}

// Levels of objects in the tree under and including `root`, walked without
// recursion.
int Height(const GameObject& root) {
    int height = 0;
    // Each entry carries its own level, the root's being 1, so the order in which they are taken
    // does not matter.
    std::vector<std::pair<const Transform*, int>> open{{&root.GetTransform(), 1}};
    while (!open.empty()) {
        const auto [t, level] = open.back();
        open.pop_back();
        height = std::max(height, level);
        for (const Transform* child : t->Children()) open.emplace_back(child, level + 1);
    }
    return height;
}

std::string TooDeep() {
    return "objects nested deeper than " + std::to_string(ObjectBuilder::MAX_OBJECT_DEPTH) +
           " levels";
}

}  // namespace

// The layers must be in the engine before the first Build, because ApplyPose looks names up in
// them.
ObjectBuilder::ObjectBuilder(LoadContext& ctx) : _ctx(ctx) { PhysicsFile::Provide(ctx.engine); }

// Picks the name from "name", else from a text "id" without its prefix, else "GameObject".
// BuildPlain calls back here for each child, so templates may be placed at any level of a file.
GameObject* ObjectBuilder::Build(Scene& scene, const json& node, Transform* parent,
                                 const std::string& idPrefix) {
    if (!node.is_object()) {
        _ctx.Fail({}, "expected an object, got " + ContentValues::Shown(node));
        return nullptr;
    }
    std::string name;
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) {
            _ctx.Fail({}, "object name: expected a text, got " + ContentValues::Shown(*it));
            return nullptr;
        }
        name = it->get<std::string>();
    } else if (auto id = node.find("id"); id != node.end() && id->is_string()) {
        name = id->get<std::string>();
    } else {
        name = "GameObject";
    }
    return node.contains("template") ? BuildFromTemplate(scene, node, parent, idPrefix, name)
                                     : BuildPlain(scene, node, parent, idPrefix, name);
}

// Serves new objects and template copies alike: a key that is absent leaves the object's present
// value, which for a copy is the template's.
bool ObjectBuilder::ApplyPose(GameObject& object, const json& node) {
    const FieldPlace place{object.Path(), "", ""};
    // The keys are checked before anything is set, so a misspelt one fails the load rather than
    // being ignored.
    const std::set<std::string>& keys = node.contains("template") ? PLACED_KEYS : PLAIN_KEYS;
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!keys.count(it.key())) {
            _ctx.Fail(place, "unknown key " + ContentValues::Shown(it.key()));
            return false;
        }
    if (auto it = node.find("layer"); it != node.end()) {
        const FieldPlace layerPlace{object.Path(), "", "layer"};
        std::string problem;
        if (it->is_string()) {
            auto layer = _ctx.engine.Get<Layers>().NameToLayer(it->get<std::string>());
            if (!layer) {
                _ctx.Fail(layerPlace,
                          "layer " + ContentValues::Shown(*it) + " is not defined in physics.json");
                return false;
            }
            // A layer may be given by name or, in the branch below, as a whole number from 0 to
            // MAX_LAYERS - 1.
            object.SetLayer(*layer);
        } else if (auto layer = ContentValues::Whole(*it, 0, Layers::MAX_LAYERS - 1, problem)) {
            object.SetLayer(static_cast<int>(*layer));
        } else {
            // For a number the useful message is what Whole found wrong with it; other types are
            // told that a name is expected.
            _ctx.Fail(layerPlace, it->is_number()
                                      ? problem
                                      : "expected a layer name, got " + ContentValues::Shown(*it));
            return false;
        }
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) {
            _ctx.Fail(place, "active: expected a boolean, got " + ContentValues::Shown(*it));
            return false;
        }
        object.SetActive(it->get<bool>());
    }
    Transform& t = object.GetTransform();
    // The present values are the defaults for keys the node does not have.
    Vector3 position = t.LocalPosition();
    Vector3 euler = t.LocalRotation().EulerAngles();
    Vector3 scale = t.LocalScale();
    const bool hasRotation = node.contains("rotation");
    // All three are read before any is set, so a bad scale does not leave a new position behind.
    if (!ReadVector(_ctx, object.Path(), node, "position", position) ||
        !ReadVector(_ctx, object.Path(), node, "rotation", euler) ||
        !ReadVector(_ctx, object.Path(), node, "scale", scale))
        return false;
    t.SetLocalPosition(position);
    // Without the key the rotation is not touched, since a trip through Euler angles and back
    // could alter it slightly.
    if (hasRotation) t.SetLocalRotation(Quaternion::Euler(euler));
    t.SetLocalScale(scale);
    return true;
}

// The id is optional, but only a registered object can be found by ResolveReferences.
bool ObjectBuilder::Register(const json& node, GameObject& object, const std::string& idPrefix) {
    auto it = node.find("id");
    if (it == node.end()) return true;
    if (!it->is_string()) {
        _ctx.Fail({object.Path(), "", ""}, "id: expected a text, got " + ContentValues::Shown(*it));
        return false;
    }
    const std::string id = idPrefix + it->get<std::string>();
    // emplace keeps the entry that is already there, so the second user of an id is the one
    // reported.
    if (!_ctx.ids.emplace(id, &object).second) {
        _ctx.Fail({object.Path(), "", ""}, "id \"" + id + "\" is used twice");
        return false;
    }
    return true;
}

GameObject* ObjectBuilder::BuildPlain(Scene& scene, const json& node, Transform* parent,
                                      const std::string& idPrefix, const std::string& name) {
    // Tested before the object is created: under a parent chain of 63 the new object is level 64
    // and allowed, under 64 it is refused.
    if (Depth(parent) >= MAX_OBJECT_DEPTH) {
        _ctx.Fail({name, "", ""}, TooDeep());
        return nullptr;
    }
    // The object has to exist before Register, which stores its address under the id.
    GameObject& object = scene.CreateConstructing(name, parent);
    if (!ApplyPose(object, node) || !Register(node, object, idPrefix)) return nullptr;
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            _ctx.Fail({object.Path(), "", ""}, "components: expected a list");
            return nullptr;
        }
        for (const json& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                _ctx.Fail({object.Path(), "", ""},
                          "expected a component {\"type\": \"Name\", ...}, got " +
                              ContentValues::Shown(c));
                return nullptr;
            }
            const std::string type = c["type"].get<std::string>();
            const ComponentType* info = TypeRegistry::Global().FindComponent(type);
            // A registered type without a create function cannot be made from a file and is
            // reported like an unknown one.
            if (!info || !info->create) {
                _ctx.Fail({object.Path(), type, ""}, "unknown component type");
                return nullptr;
            }
            Component& added = object.AddComponent(info->create());
            JsonFieldReader reader(_ctx, {object.Path(), type, ""});
            // "type" chose the component above and is passed along as a key that is not one of its
            // fields.
            reader.Read(c, added, {"type"});
            // The outcome of Read is taken from the context, so an error left there by an earlier
            // step would stop the build here too.
            if (_ctx.Failed()) return nullptr;
        }
    }
    // Children come after the components and are built under this object with the same prefix, so
    // ids of nested objects are not qualified by their parents.
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            _ctx.Fail({object.Path(), "", ""}, "children: expected a list");
            return nullptr;
        }
        for (const json& child : *it)
            if (!Build(scene, child, &object.GetTransform(), idPrefix)) return nullptr;
    }
    return &object;
}

GameObject* ObjectBuilder::BuildFromTemplate(Scene& scene, const json& node, Transform* parent,
                                             const std::string& idPrefix, const std::string& name) {
    const json& path = node["template"];
    if (!path.is_string()) {
        _ctx.Fail({name, "", ""}, "template: expected a path, got " + ContentValues::Shown(path));
        return nullptr;
    }
    auto t = _ctx.engine.Get<AssetLibrary>().LoadTemplate(path.get<std::string>());
    if (!t) {
        _ctx.Fail({name, "", ""}, t.Error());
        return nullptr;
    }
    // The whole copy is measured before it is made: a template 3 levels high fits under 61 levels,
    // as 64 is allowed, but not under 62.
    if (Depth(parent) + Height(*t.Value()->root) > MAX_OBJECT_DEPTH) {
        _ctx.Fail({name, "", ""}, TooDeep());
        return nullptr;
    }
    // Leads from each template object to its copy; the id loop below needs it because the
    // template's ids point at the originals.
    std::unordered_map<Object*, Object*> remap;
    GameObject& object = CopyTree(*t.Value()->root, scene, parent, remap);
    // Without a written name the copy keeps the template's own, not the fallback that Build chose
    // for error messages.
    if (node.contains("name")) object.SetName(name);
    // Runs after the copy so that the placement's values win over the template's. Register also
    // makes sure that an id is a text, which the loop below relies on: instance "door1" with inner
    // id "handle" gives "door1/handle".
    if (!ApplyPose(object, node) || !Register(node, object, idPrefix)) return nullptr;
    // Ids inside the copy are reachable as "instance/inner".
    if (auto id = node.find("id"); id != node.end())
        for (const auto& [inner, proto] : t.Value()->ids)
            _ctx.ids.emplace(idPrefix + id->get<std::string>() + "/" + inner,
                             static_cast<GameObject*>(remap[proto]));
    if (auto it = node.find("overrides"); it != node.end() && !ApplyOverrides(object, *it))
        return nullptr;
    return &object;
}

bool ObjectBuilder::ApplyOverrides(GameObject& object, const json& overrides) {
    if (!overrides.is_object()) {
        _ctx.Fail({object.Path(), "", ""}, "overrides: expected {\"[Child/Path/]Type\": {fields}}");
        return false;
    }
    for (auto o = overrides.begin(); o != overrides.end(); ++o) {
        const std::string& key = o.key();
        // Split at the last slash: "Arm/Hand/Light" means component Light on the child Arm/Hand,
        // while plain "Light" means one on the object itself.
        const auto slash = key.rfind('/');
        const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
        GameObject* target = &object;
        if (slash != std::string::npos) {
            Transform* found = object.GetTransform().Find(key.substr(0, slash));
            target = found ? &found->GetGameObject() : nullptr;
        }
        // Stays null both when the path finds no child and when the child has no such component.
        // If several have the type, the last one is taken.
        Component* component = nullptr;
        if (target)
            for (const auto& c : target->Components())
                if (c->TypeName() == type) component = c.get();
        if (!component) {
            _ctx.Fail({object.Path(), key, ""}, "override names no component of the object");
            return false;
        }
        // Errors in the fields name the child that was reached, not the root of the placement.
        JsonFieldReader reader(_ctx, {target->Path(), type, ""});
        reader.Read(*o, *component);
        if (_ctx.Failed()) return false;
    }
    return true;
}

// Runs over every waiting reference of the load, so an object may refer to one that stands later
// in the file.
bool ObjectBuilder::ResolveReferences() {
    for (auto& r : _ctx.refs) {
        auto it = _ctx.ids.find(r.object);
        if (it == _ctx.ids.end()) {
            // Reported under the file the reference was written in, which can differ from the one
            // being loaded.
            _ctx.FailIn(r.file, r.place, "reference to \"" + r.object + "\" resolves to nothing");
            return false;
        }
        GameObject& target = *it->second;
        bool done = false;
        // A named component is binding: the first one of that type must fit, and no other is tried
        // in its place.
        if (!r.component.empty()) {
            for (const auto& c : target.Components())
                if (c->TypeName() == r.component) {
                    done = r.slot.set(r.slot.ref, c.get());
                    if (!done) {
                        _ctx.FailIn(r.file, r.place, "\"" + r.object + "\" component \"" + r.component +
                                               "\" does not fit this field");
                        return false;
                    }
                    break;
                }
            if (!done) {
                _ctx.FailIn(r.file, r.place, "\"" + r.object + "\" has no component \"" + r.component + "\"");
                return false;
            }
            continue;
        }
        // A slot that wants an object is offered the object and then its transform; set returns
        // false for a target that does not fit, which lets the next be tried.
        if (r.slot.wantsObject)
            done = r.slot.set(r.slot.ref, &target) || r.slot.set(r.slot.ref, &target.GetTransform());
        // Otherwise the first component that the slot accepts is used, so the order of components
        // decides between several that fit.
        for (std::size_t i = 0; !done && i < target.Components().size(); ++i)
            done = r.slot.set(r.slot.ref, target.Components()[i].get());
        if (!done) {
            _ctx.FailIn(r.file, r.place, "\"" + r.object + "\" has no component that fits this field");
            return false;
        }
    }
    // Emptied so that a second Finish on the same context does not set these again.
    _ctx.refs.clear();
    return true;
}

// Goes parent first, then down through the children. A Check message ends the load, while a
// missing reference is only logged.
bool ObjectBuilder::CheckTree(GameObject& object) {
    for (const auto& c : object.Components()) {
        const std::string why = c->Check();
        if (!why.empty()) {
            _ctx.Fail({object.Path(), std::string(c->TypeName()), ""}, why);
            return false;
        }
        // With reportMissing off, the component is not even asked.
        if (const std::string missing = _ctx.reportMissing ? c->MissingReference() : "";
            !missing.empty())
            _ctx.engine.GetLog().Write(
                _ctx.Describe({object.Path(), std::string(c->TypeName()), ""}, missing));
    }
    for (Transform* child : object.GetTransform().Children())
        if (!CheckTree(child->GetGameObject())) return false;
    return true;
}

bool ObjectBuilder::Finish(const std::vector<GameObject*>& roots) {
    // Must come before the checks, or references still waiting would look unset to them. It covers
    // the whole context, while roots only limits what is checked.
    if (!ResolveReferences()) return false;
    for (GameObject* root : roots)
        if (!CheckTree(*root)) return false;
    return true;
}

}  // namespace lf
