#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/reflection/FieldVisitor.h"

namespace lf {

class AssetLibrary;
class Engine;
class GameObject;

// Where in a file a value sits, for the one-line error.
struct FieldPlace {
    std::string object;
    std::string component;
    std::string field;
};

// The state of loading one file: its object ids, references waiting for
// them, and the first error.
class LoadContext {
public:
    LoadContext(Engine& engine, std::string file) : engine(engine), file(std::move(file)) {}

    // `file: object "o": component "c": field "f": message`
    std::string Describe(const FieldPlace& place, const std::string& message) const;
    void Fail(const FieldPlace& place, const std::string& message);
    // The same for a place in another file read into this load (a base scene).
    void FailIn(const std::string& inFile, const FieldPlace& place, const std::string& message);
    bool Failed() const { return !error.empty(); }

    struct PendingRef {
        RefSlot slot;
        std::string object;
        std::string component;
        FieldPlace place;
        std::string file;  // where the reference was written
    };

    Engine& engine;
    std::string file;
    std::string error;
    std::map<std::string, GameObject*, std::less<>> ids;
    std::vector<PendingRef> refs;
    // Assets may not point at scene objects.
    bool allowObjectRefs = true;
    // Report components' unset references (MissingReference) in the log.
    // Off for templates: they leave outside references to their placements.
    bool reportMissing = true;
};

}  // namespace lf
