/*
 * Hides nlohmann's types behind a shared document and an untyped pointer to one node of its tree.
 * Parse makes the root value, and operator[] makes element values from it. Each holds the
 * document, so an element may outlive the value it came from.
 */
#include "engine/scene/JsonValue.h"

#include <nlohmann/json.hpp>

namespace lf {

namespace {

using Json = nlohmann::json;

const Json& Node(const void* node) { return *static_cast<const Json*>(node); }

}  // namespace

struct JsonValue::Document {
    Json root;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
    auto document = std::make_shared<Document>();
    document->root = Json::parse(text, nullptr, false);
    if (document->root.is_discarded()) return std::nullopt;
    // Taken before the call, since document may already be moved from when the second argument is
    // evaluated.
    const void* root = &document->root;
    return JsonValue(std::move(document), root);
}

bool JsonValue::IsArray() const { return Node(_node).is_array(); }

// nlohmann's own size() is 1 for a number and the member count for an object, hence the array
// test.
std::size_t JsonValue::Size() const { return IsArray() ? Node(_node).size() : 0; }

JsonValue JsonValue::operator[](std::size_t i) const {
    return JsonValue(_document, &Node(_node)[i]);
}

std::optional<std::int64_t> JsonValue::Integer() const {
    const Json& node = Node(_node);
    // 3.0 is stored as floating point, so it gives nullopt.
    if (!node.is_number_integer()) return std::nullopt;
    // Unsigned values beyond the signed range are not ours.
    if (node.is_number_unsigned() &&
        node.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return std::nullopt;
    }
    return node.get<std::int64_t>();
}

std::optional<std::string> JsonValue::Text() const {
    const Json& node = Node(_node);
    if (!node.is_string()) return std::nullopt;
    return node.get<std::string>();
}

}  // namespace lf
