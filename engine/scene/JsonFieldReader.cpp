/*
 * Fills C++ fields from a JSON object as Fields() visits them. Each visitor method looks up its
 * member with Enter, checks the JSON shape, writes the value or reports a failure to the load
 * context, and calls Leave. Two stacks follow the walk: `_frames` holds the JSON values being
 * read, `_path` the names that error messages show. Templates and assets are loaded on the spot,
 * while references to scene objects are queued in the context. A frame must be on the stack before
 * any field is visited; Read pushes the first.
 */
#include "engine/scene/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/ContentValues.h"
#include "engine/scene/RefSlotCollector.h"

namespace lf {

using nlohmann::json;

// Pushes exactly one path segment whether or not the member exists, so every call needs its Leave,
// also when the result is null. The pointer leads into the JSON value being read, not into the
// frame, and so survives later pushes to `_frames`.
const json* JsonFieldReader::Enter(std::string_view name) {
    if (name.empty()) {
        // An unnamed field, such as a plain list element, is the current value itself. The empty
        // segment keeps Leave's pop balanced and is skipped in messages.
        _path.emplace_back();
        return _frames.back().node;
    }
    _path.emplace_back(name);
    Frame& f = _frames.back();
    // Marked before the lookup, as CheckUnknown accepts exactly the names that were asked for.
    f.visited.emplace(name);
    auto it = f.node->find(name);
    return it == f.node->end() ? nullptr : &*it;
}

void JsonFieldReader::Leave(std::string_view) { _path.pop_back(); }

// Joins the segments with dots, but puts none before an index: "parts", "[0 wheel]", "" and
// "offset" after an empty start give "parts[0 wheel].offset".
FieldPlace JsonFieldReader::Here() const {
    FieldPlace place = _place;
    for (const auto& seg : _path) {
        if (seg.empty()) continue;
        if (seg.front() != '[' && !place.field.empty()) place.field += '.';
        place.field += seg;
    }
    return place;
}

void JsonFieldReader::Fail(const std::string& message) { _ctx.Fail(Here(), message); }

// Must run after the object's fields have been visited and before its frame is popped, since the
// visited names live in the frame. Only the first unknown member is reported.
void JsonFieldReader::CheckUnknown() {
    const Frame& f = _frames.back();
    for (auto it = f.node->begin(); it != f.node->end(); ++it)
        if (!f.visited.count(it.key())) {
            // Pushed for a moment so that the message names the unknown member and not the object
            // around it.
            _path.push_back(it.key());
            Fail("unknown field");
            _path.pop_back();
            return;
        }
}

namespace {
// Numbers outside a field's rule are pulled to the nearest bound, not refused. With a minimum of
// 0, -3 is read as 0. Either bound may be missing.
double ClampTo(double v, const NumberRule& rule) {
    if (rule.min && v < *rule.min) v = *rule.min;
    if (rule.max && v > *rule.max) v = *rule.max;
    return v;
}
}  // namespace

// The pattern for the methods below: an absent member or a wrong value leaves the field as it was,
// and only the wrong value is a failure.
void JsonFieldReader::Bool(std::string_view name, bool& value) {
    if (const json* j = Enter(name)) {
        if (j->is_boolean())
            value = j->get<bool>();
        else
            Fail("expected a boolean, got " + ContentValues::Shown(*j));
    }
    Leave(name);
}

void JsonFieldReader::Int(std::string_view name, int& value, const NumberRule& rule) {
    if (const json* j = Enter(name)) {
        std::string problem;
        // The int range is checked before the rule is applied. With a rule maximum of 100, 250
        // becomes 100, but 5000000000 fails. A double holds every 32-bit int exactly, so clamping
        // in double loses nothing.
        if (auto v = ContentValues::Whole(*j, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max(), problem))
            value = static_cast<int>(ClampTo(static_cast<double>(*v), rule));
        else
            Fail(problem);
    }
    Leave(name);
}

void JsonFieldReader::Float(std::string_view name, float& value, const NumberRule& rule) {
    if (const json* j = Enter(name)) {
        std::string problem;
        if (auto v = ContentValues::Float(*j, problem))
            value = static_cast<float>(ClampTo(*v, rule));
        else
            Fail(problem);
    }
    Leave(name);
}

void JsonFieldReader::String(std::string_view name, std::string& value) {
    if (const json* j = Enter(name)) {
        if (j->is_string())
            value = j->get<std::string>();
        else
            Fail("expected a text, got " + ContentValues::Shown(*j));
    }
    Leave(name);
}

// Checks the whole shape first, so a wrong count or type quotes the full value, while a number too
// large for a float is quoted alone. `out` may be partly written on failure; callers pass a local
// array and use it only when this returns true.
bool JsonFieldReader::ReadFloats(const json& j, float* out, std::size_t n, const char* what) {
    bool ok = j.is_array() && j.size() == n;
    for (std::size_t i = 0; ok && i < n; ++i) ok = j[i].is_number();
    if (!ok) {
        Fail(std::string("expected ") + what + ", got " + ContentValues::Shown(j));
        return false;
    }
    std::string problem;
    for (std::size_t i = 0; i < n; ++i) {
        const auto f = ContentValues::Float(j[i], problem);
        if (!f) {
            Fail(problem);
            return false;
        }
        out[i] = *f;
    }
    return true;
}

void JsonFieldReader::Vec2(std::string_view name, Vector2& value) {
    if (const json* j = Enter(name)) {
        float v[2];
        if (ReadFloats(*j, v, 2, "[x, y]")) value = Vector2{v[0], v[1]};
    }
    Leave(name);
}

void JsonFieldReader::Vec3(std::string_view name, Vector3& value, const NumberRule& rule) {
    if (const json* j = Enter(name)) {
        float v[3];
        if (ReadFloats(*j, v, 3, "[x, y, z]"))
            value = Vector3{static_cast<float>(ClampTo(v[0], rule)),
                            static_cast<float>(ClampTo(v[1], rule)),
                            static_cast<float>(ClampTo(v[2], rule))};
    }
    Leave(name);
}

void JsonFieldReader::Rotation(std::string_view name, Quaternion& value) {
    if (const json* j = Enter(name)) {
        float v[3];
        if (ReadFloats(*j, v, 3, "Euler angles [x, y, z]")) value = Quaternion::Euler(v[0], v[1], v[2]);
    }
    Leave(name);
}

void JsonFieldReader::ColorValue(std::string_view name, Color& value) {
    if (const json* j = Enter(name)) {
        if (j->is_string()) {
            if (auto c = Color::FromHex(j->get<std::string>()))
                value = *c;
            else
                Fail("expected a colour \"#RRGGBB\", got " + ContentValues::Shown(*j));
        } else if (j->is_array() && j->size() == 4) {
            float v[4];
            if (ReadFloats(*j, v, 4, "[r, g, b, a]")) value = Color{v[0], v[1], v[2], v[3]};
        } else {
            // Everything that is neither a string nor four elements long comes here, so a wrong
            // type is reported as a missing "[r, g, b]". Three numbers give an alpha of 1.
            float v[3];
            if (ReadFloats(*j, v, 3, "[r, g, b]")) value = Color{v[0], v[1], v[2], 1};
        }
    }
    Leave(name);
}

void JsonFieldReader::Template(std::string_view name, TemplateRef& value) {
    if (const json* j = Enter(name)) {
        if (j->is_null()) {
            // Null clears the field, whereas leaving the member out keeps its old value.
            value = TemplateRef();
        } else if (j->is_object() && j->size() == 1 && j->contains("template") &&
                   (*j)["template"].is_string()) {
            auto t = _ctx.engine.Get<AssetLibrary>().LoadTemplate((*j)["template"].get<std::string>());
            if (t)
                value = TemplateRef(t.Value());
            else
                Fail(t.Error());
        } else {
            Fail("expected {\"template\": \"templates/....json\"}, got " +
                 ContentValues::Shown(*j));
        }
    }
    Leave(name);
}

void JsonFieldReader::Argument(std::string_view name, OperationArg& value) {
    if (const json* j = Enter(name)) {
        std::string problem;
        if (j->is_null()) {
            value = std::monostate{};
        } else if (j->is_boolean()) {
            value = j->get<bool>();
        } else if (j->is_number()) {
            // A number is held as a float even when written whole: 3 becomes 3.0f.
            if (auto f = ContentValues::Float(*j, problem))
                value = *f;
            else
                Fail(problem);
        } else if (j->is_string()) {
            value = j->get<std::string>();
        } else {
            Fail("expected a boolean, a number or a text, got " + ContentValues::Shown(*j));
        }
    }
    Leave(name);
}

void JsonFieldReader::EnumField(std::string_view name, const EnumSlot& slot) {
    if (const json* j = Enter(name)) {
        const int count = static_cast<int>(slot.nameCount);
        // A name is turned into its index in `names`, and that index is what gets stored. If a
        // name were listed twice, the later index would win. Text for an enum without names falls
        // through to the last branch.
        if (j->is_string() && slot.names) {
            const std::string s = j->get<std::string>();
            int found = -1;
            for (int i = 0; i < count; ++i)
                if (slot.names[i] == s) found = i;
            if (found < 0)
                Fail("unknown value " + ContentValues::Shown(*j));
            else
                slot.set(slot.value, found);
        } else if (j->is_number_integer()) {
            std::string problem;
            // With three names, 0 to 2 are accepted; without names, any int is. Unlike Int, a
            // number written as 2.0 or 1e0 never gets here, because it is parsed as a float.
            const std::int64_t max = slot.names ? count - 1 : std::numeric_limits<int>::max();
            if (auto v = ContentValues::Whole(*j, slot.names ? 0 : std::numeric_limits<int>::min(),
                                              max, problem))
                slot.set(slot.value, static_cast<int>(*v));
            else
                Fail(problem);
        } else {
            Fail(std::string("expected ") +
                 (slot.names ? "a name or a whole number" : "a whole number") + ", got " +
                 ContentValues::Shown(*j));
        }
    }
    Leave(name);
}

void JsonFieldReader::Reference(std::string_view name, const RefSlot& slot) {
    if (const json* j = Enter(name)) {
        // The tests run left to right: operator[] on a const object needs the key to exist, so
        // contains() has to come before it. The size checks refuse extra members.
        const bool shaped = j->is_object() && j->contains("object") && (*j)["object"].is_string() &&
                            (j->size() == 1 || (j->size() == 2 && j->contains("component") &&
                                                (*j)["component"].is_string()));
        if (j->is_null()) {
            // Cleared by an override: what the base had it wait for is off.
            std::erase_if(_ctx.refs,
                          [&](const LoadContext::PendingRef& r) { return r.slot.ref == slot.ref; });
            slot.set(slot.ref, nullptr);
        } else if (!shaped) {
            Fail(
                "expected a reference {\"object\": \"id\"} or {\"object\": \"id\", \"component\": "
                "\"Type\"}, got " +
                ContentValues::Shown(*j));
        } else if (!_ctx.allowObjectRefs) {
            Fail("a data asset cannot refer to scene objects");
        } else {
            // Only queued: the field keeps its present value for now. The entry carries the place
            // and file along, as this reader's path will have moved on by the time the reference
            // is resolved. An empty component name means that none was given.
            _ctx.refs.push_back({slot, (*j)["object"].get<std::string>(),
                                 j->contains("component") ? (*j)["component"].get<std::string>() : "",
                                 Here(), _ctx.file});
        }
    }
    Leave(name);
}

void JsonFieldReader::Asset(std::string_view name, const AssetSlot& slot) {
    if (const json* j = Enter(name)) {
        if (j->is_null()) {
            slot.set(slot.ref, nullptr);
        } else if (j->is_object() && j->size() == 1 && j->contains("asset") &&
                   (*j)["asset"].is_string()) {
            const std::string assetName = (*j)["asset"].get<std::string>();
            auto a = _ctx.engine.Get<AssetLibrary>().LoadAsset(assetName);
            // A field marked skipBroken turns a failed load into a log line and a null, and
            // reading goes on. An asset that loads but has the wrong type still fails, even for
            // such a field.
            if (!a && slot.skipBroken) {
                _ctx.engine.GetLog().Write(_ctx.Describe(Here(), a.Error() + "; left unset"));
                slot.set(slot.ref, nullptr);
            } else if (!a)
                Fail(a.Error());
            else if (!slot.set(slot.ref, a.Value()))
                Fail("asset \"" + assetName + "\" is not of the type this field takes");
        } else {
            Fail("expected {\"asset\": \"folder/name\"}, got " + ContentValues::Shown(*j));
        }
    }
    Leave(name);
}

// A list read again (a level overriding its base scene) may move or drop
// elements whose references still wait for their objects: those follow
// their element to its new storage, or go with it.
void JsonFieldReader::ResizeKeepingPendingRefs(const ListSlot& slot, std::size_t n) {
    const std::size_t oldSize = slot.size(slot.list);
    // Lists the reference slots of element i in visiting order. That order is what identifies a
    // slot across the resize, since its address may change.
    auto slotsOf = [&](std::size_t i) {
        RefSlotCollector collector;
        slot.visit(slot.list, i, collector);
        return std::move(collector.slots);
    };
    // `pending` is an index into the context's queue, `element` the list index, and `slot` the
    // position among that element's reference slots.
    struct Moved {
        std::size_t pending, element, slot;
    };
    std::vector<Moved> moved;
    std::vector<std::size_t> dropped;
    if (!_ctx.refs.empty()) {
        // Matching is by address, so it has to happen before the resize. If three elements shrink
        // to two, entries of elements 0 and 1 are noted for moving and those of element 2 for
        // dropping.
        for (std::size_t i = 0; i < oldSize; ++i) {
            const std::vector<RefSlot> slots = slotsOf(i);
            for (std::size_t k = 0; k < slots.size(); ++k)
                for (std::size_t p = 0; p < _ctx.refs.size(); ++p)
                    if (_ctx.refs[p].slot.ref == slots[k].ref) {
                        if (i < n) moved.push_back({p, i, k});
                        else dropped.push_back(p);
                    }
        }
    }
    slot.resize(slot.list, n);
    // Done before anything is erased, while the noted queue indexes still hold.
    for (const Moved& m : moved) _ctx.refs[m.pending].slot = slotsOf(m.element).at(m.slot);
    // Sorted from high to low, so that an erase never shifts an index still to come: for 1 and 4,
    // entry 4 goes first.
    std::sort(dropped.rbegin(), dropped.rend());
    for (std::size_t p : dropped)
        _ctx.refs.erase(_ctx.refs.begin() + static_cast<std::ptrdiff_t>(p));
}

void JsonFieldReader::List(std::string_view name, const ListSlot& slot) {
    if (const json* j = Enter(name)) {
        if (!j->is_array()) {
            Fail("expected a list, got " + ContentValues::Shown(*j));
        } else {
            ResizeKeepingPendingRefs(slot, j->size());
            // Stops at the first element after a failure in the context, so one bad entry does not
            // bring a message for each one behind it.
            for (std::size_t i = 0; i < j->size() && !_ctx.Failed(); ++i) {
                // A named entry (a model's part, say) is easier found by its name.
                std::string index = std::to_string(i);
                // The leading bracket is what Here() looks for to leave out the dot. Element 2
                // named wheel becomes "[2 wheel]".
                index.insert(index.begin(), '[');
                const json& element = (*j)[i];
                if (element.is_object() && element.contains("name") && element["name"].is_string()) {
                    index.push_back(' ');
                    index.append(element["name"].get_ref<const std::string&>());
                }
                index.push_back(']');
                _path.push_back(std::move(index));
                // Makes the element the current value, which an unnamed field then gets from
                // Enter. No unknown check is made on this frame; an element that is a struct
                // pushes its own frame in Struct and is checked there.
                _frames.push_back(Frame{&(*j)[i], {}});
                slot.visit(slot.list, i, *this);
                _frames.pop_back();
                _path.pop_back();
            }
        }
    }
    Leave(name);
}

void JsonFieldReader::Struct(std::string_view name, const StructSlot& slot) {
    if (const json* j = Enter(name)) {
        if (!j->is_object()) {
            Fail("expected an object, got " + ContentValues::Shown(*j));
        } else {
            // A fresh frame gives the nested object its own set of visited names, so equal names
            // inside and outside do not hide each other's unknown members.
            _frames.push_back(Frame{j, {}});
            slot.visit(slot.value, *this);
            CheckUnknown();
            _frames.pop_back();
        }
    }
    Leave(name);
}

}  // namespace lf
