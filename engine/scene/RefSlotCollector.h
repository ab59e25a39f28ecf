#pragma once

#include <vector>

#include "engine/reflection/FieldVisitor.h"

namespace lf {

// Every reference slot a value holds, nested lists and records included,
// in visiting order; the same value visited twice yields its slots in the
// same order, so a slot can be found again after its storage moved.
class RefSlotCollector final : public FieldVisitor {
public:
    std::vector<RefSlot> slots;

protected:
    void Bool(std::string_view, bool&) override {}
    void Int(std::string_view, int&, const NumberRule&) override {}
    void Float(std::string_view, float&, const NumberRule&) override {}
    void String(std::string_view, std::string&) override {}
    void Vec2(std::string_view, Vector2&) override {}
    void Vec3(std::string_view, Vector3&, const NumberRule&) override {}
    void Rotation(std::string_view, Quaternion&) override {}
    void ColorValue(std::string_view, Color&) override {}
    void Template(std::string_view, TemplateRef&) override {}
    void Argument(std::string_view, OperationArg&) override {}
    void EnumField(std::string_view, const EnumSlot&) override {}
    void Reference(std::string_view, const RefSlot& slot) override { slots.push_back(slot); }
    void Asset(std::string_view, const AssetSlot&) override {}
    void List(std::string_view, const ListSlot& slot) override {
        const std::size_t n = slot.size(slot.list);
        for (std::size_t i = 0; i < n; ++i) slot.visit(slot.list, i, *this);
    }
    void Struct(std::string_view, const StructSlot& slot) override {
        slot.visit(slot.value, *this);
    }
};

}  // namespace lf
