#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/reflection/FieldVisitor.h"
#include "engine/scene/ContentValues.h"
#include "engine/scene/LoadContext.h"

namespace lf {

// Reads authored fields from a JSON object. Absent fields keep their value;
// unknown members, wrong types and bad references fail the load.
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(LoadContext& ctx, FieldPlace place) : _ctx(ctx), _place(std::move(place)) {}

    // Reads `fields` (an object) into whatever Fields() visits; `ignored`
    // members (such as "type") are not reported as unknown.
    template <class T>
    void Read(const nlohmann::json& fields, T& target, std::set<std::string> ignored = {}) {
        if (!fields.is_object()) {
            Fail("expected an object of fields, got " + ContentValues::Shown(fields));
            return;
        }
        Frame frame{&fields, {}};
        frame.visited = std::move(ignored);
        _frames.push_back(std::move(frame));
        target.Fields(*this);
        CheckUnknown();
        _frames.pop_back();
    }

protected:
    void Bool(std::string_view name, bool& value) override;
    void Int(std::string_view name, int& value, const NumberRule& rule) override;
    void Float(std::string_view name, float& value, const NumberRule& rule) override;
    void String(std::string_view name, std::string& value) override;
    void Vec2(std::string_view name, Vector2& value) override;
    void Vec3(std::string_view name, Vector3& value, const NumberRule& rule) override;
    void Rotation(std::string_view name, Quaternion& value) override;
    void ColorValue(std::string_view name, Color& value) override;
    void Template(std::string_view name, TemplateRef& value) override;
    void Argument(std::string_view name, OperationArg& value) override;
    void EnumField(std::string_view name, const EnumSlot& slot) override;
    void Reference(std::string_view name, const RefSlot& slot) override;
    void Asset(std::string_view name, const AssetSlot& slot) override;
    void List(std::string_view name, const ListSlot& slot) override;
    void Struct(std::string_view name, const StructSlot& slot) override;

private:
    struct Frame {
        const nlohmann::json* node;
        std::set<std::string> visited;
    };

    // The member `name` of the current object (or the current value for an
    // unnamed field); null when absent. Pushes the field's name for messages.
    const nlohmann::json* Enter(std::string_view name);
    void Leave(std::string_view name);
    FieldPlace Here() const;
    void Fail(const std::string& message);
    void CheckUnknown();
    bool ReadFloats(const nlohmann::json& j, float* out, std::size_t n, const char* what);
    void ResizeKeepingPendingRefs(const ListSlot& slot, std::size_t n);

    LoadContext& _ctx;
    FieldPlace _place;
    std::vector<Frame> _frames;
    std::vector<std::string> _path;
};

}  // namespace lf
