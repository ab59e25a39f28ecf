/*
 * Copies a component's fields in two passes over its Fields() method. The first pass walks the
 * source and lists where each value lives; the second walks the destination and takes the list's
 * entries one by one. Entries are matched by position alone, so both components must visit the
 * same fields in the same order. The source must stay alive and unchanged until the second pass
 * ends, because most entries point into it.
 */
#include "engine/scene/FieldCopier.h"

#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

namespace {

// Walks the source and records every value's address in visiting order.
class Collector final : public FieldVisitor {
public:
    // One visited value. Nothing marks which member is in use: the visitor method that reads the
    // entry must be the counterpart of the one that wrote it.
    struct Entry {
        void* ptr = nullptr;
        RefSlot ref{};
        AssetSlot asset{};
        EnumSlot enumSlot{};
        std::size_t listSize = 0;
        bool boolValue = false;  // by value: vector<bool> elements have no address
    };
    std::vector<Entry> entries;

protected:
    void Bool(std::string_view, bool& v) override {
        entries.push_back(Entry{});
        entries.back().boolValue = v;
    }
    void Int(std::string_view, int& v, const NumberRule&) override { Add(&v); }
    void Float(std::string_view, float& v, const NumberRule&) override { Add(&v); }
    void String(std::string_view, std::string& v) override { Add(&v); }
    void Vec2(std::string_view, Vector2& v) override { Add(&v); }
    void Vec3(std::string_view, Vector3& v, const NumberRule&) override { Add(&v); }
    void Rotation(std::string_view, Quaternion& v) override { Add(&v); }
    void ColorValue(std::string_view, Color& v) override { Add(&v); }
    void Template(std::string_view, TemplateRef& v) override { Add(&v); }
    void Argument(std::string_view, OperationArg& v) override { Add(&v); }
    void EnumField(std::string_view, const EnumSlot& s) override {
        entries.push_back(Entry{});
        entries.back().enumSlot = s;
    }
    void Reference(std::string_view, const RefSlot& s) override {
        entries.push_back(Entry{});
        entries.back().ref = s;
    }
    void Asset(std::string_view, const AssetSlot& s) override {
        entries.push_back(Entry{});
        entries.back().asset = s;
    }
    // The size goes in ahead of the elements, so the second pass can resize before it reaches
    // them. A list of two ints gives three entries: the size 2, then two addresses.
    void List(std::string_view, const ListSlot& s) override {
        const std::size_t n = s.size(s.list);
        entries.push_back(Entry{});
        entries.back().listSize = n;
        for (std::size_t i = 0; i < n; ++i) s.visit(s.list, i, *this);
    }
    // A struct adds no entry of its own, only those of its fields; the second pass must likewise
    // take none for it.
    void Struct(std::string_view, const StructSlot& s) override { s.visit(s.value, *this); }

private:
    void Add(void* p) {
        entries.push_back(Entry{});
        entries.back().ptr = p;
    }
};

// Walks the destination in the same order, taking each source value.
class Applier final : public FieldVisitor {
public:
    Applier(const std::vector<Collector::Entry>& from, const std::unordered_map<Object*, Object*>& remap)
        : _from(from), _remap(remap) {}

protected:
    void Bool(std::string_view, bool& v) override { v = _from[_next++].boolValue; }
    void Int(std::string_view, int& v, const NumberRule&) override { Take(v); }
    void Float(std::string_view, float& v, const NumberRule&) override { Take(v); }
    void String(std::string_view, std::string& v) override { Take(v); }
    void Vec2(std::string_view, Vector2& v) override { Take(v); }
    void Vec3(std::string_view, Vector3& v, const NumberRule&) override { Take(v); }
    void Rotation(std::string_view, Quaternion& v) override { Take(v); }
    void ColorValue(std::string_view, Color& v) override { Take(v); }
    void Template(std::string_view, TemplateRef& v) override { Take(v); }
    void Argument(std::string_view, OperationArg& v) override { Take(v); }
    void EnumField(std::string_view, const EnumSlot& s) override {
        const auto& e = _from[_next++];
        // Read from the source now, through its own slot, and written through the destination's
        // slot.
        s.set(s.value, e.enumSlot.get(e.enumSlot.value));
    }
    void Reference(std::string_view, const RefSlot& s) override {
        const auto& e = _from[_next++];
        Object* target = e.ref.get(e.ref.ref);
        // A target outside the copied tree is not in the map and stays as it is. The map must
        // therefore already hold every copied object when this runs, or a reference inside the
        // tree would keep pointing at the original.
        if (auto it = _remap.find(target); it != _remap.end()) target = it->second;
        s.set(s.ref, target);
    }
    void Asset(std::string_view, const AssetSlot& s) override {
        const auto& e = _from[_next++];
        s.set(s.ref, e.asset.get(e.asset.ref));
    }
    void List(std::string_view, const ListSlot& s) override {
        const std::size_t n = _from[_next++].listSize;
        // Elements must exist before they are visited. This also shrinks: five elements in the
        // destination become two if the source has two.
        s.resize(s.list, n);
        for (std::size_t i = 0; i < n; ++i) s.visit(s.list, i, *this);
    }
    void Struct(std::string_view, const StructSlot& s) override { s.visit(s.value, *this); }

private:
    template <class T>
    void Take(T& v) {
        // The cast checks nothing. If the two walks ever got out of step, this would read one
        // type's memory as another, so a Fields() method must not choose what it visits by values
        // that differ between the two components.
        v = *static_cast<const T*>(_from[_next++].ptr);
    }

    const std::vector<Collector::Entry>& _from;
    const std::unordered_map<Object*, Object*>& _remap;
    std::size_t _next = 0;
};

}  // namespace

// The collector is declared first because the applier keeps a reference to its entries. Collecting
// finishes before the first write to the destination.
void CopyFields(Component& from, Component& to, const std::unordered_map<Object*, Object*>& remap) {
    Collector collector;
    from.Fields(collector);
    Applier applier(collector.entries, remap);
    to.Fields(applier);
}

}  // namespace lf
