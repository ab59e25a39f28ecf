#include "engine/scene/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace lf {

void JsonWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_hasValue.empty()) return;
    if (_hasValue.back()) _text += ',';
    _hasValue.back() = true;
}

JsonWriter& JsonWriter::Open(char bracket) {
    BeforeValue();
    _text += bracket;
    _hasValue.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    _text += bracket;
    if (!_hasValue.empty()) _hasValue.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginObject() { return Open('{'); }
JsonWriter& JsonWriter::EndObject() { return Close('}'); }
JsonWriter& JsonWriter::BeginArray() { return Open('['); }
JsonWriter& JsonWriter::EndArray() { return Close(']'); }

JsonWriter& JsonWriter::Key(std::string_view key) {
    Value(key);
    _text += ':';
    _afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    BeforeValue();
    _text += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                _text += "\\\"";
                break;
            case '\\':
                _text += "\\\\";
                break;
            case '\n':
                _text += "\\n";
                break;
            case '\r':
                _text += "\\r";
                break;
            case '\t':
                _text += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    _text += escaped;
                } else {
                    _text += c;
                }
        }
    }
    _text += '"';
    return *this;
}

JsonWriter& JsonWriter::Value(double number) {
    if (!std::isfinite(number)) return Null();
    BeforeValue();
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    _text.append(digits, end);
    return *this;
}

JsonWriter& JsonWriter::Value(std::int64_t number) {
    BeforeValue();
    _text += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::Value(bool flag) {
    BeforeValue();
    _text += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    _text += "null";
    return *this;
}

}  // namespace lf
