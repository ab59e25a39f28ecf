#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lf {

// A parsed piece of JSON text, read through our own types so the parser stays in
// this folder. Copies share the parsed document.
class JsonValue {
public:
    // nullopt when the text is not JSON.
    static std::optional<JsonValue> Parse(std::string_view text);

    bool IsArray() const;
    // Elements of an array (0 for anything else).
    std::size_t Size() const;
    // Element i of an array; i must be below Size().
    JsonValue operator[](std::size_t i) const;
    // The value when it is a whole number or a text, else nullopt.
    std::optional<std::int64_t> Integer() const;
    std::optional<std::string> Text() const;

private:
    struct Document;
    JsonValue(std::shared_ptr<const Document> document, const void* node)
        : _document(std::move(document)), _node(node) {}

    std::shared_ptr<const Document> _document;
    // A node inside _document's tree.
    const void* _node;
};

}  // namespace lf
