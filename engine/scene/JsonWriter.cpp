/*
 * Builds JSON by appending to one string, with a stack of flags that tells whether the innermost
 * open container needs a comma. Each value, key and opening bracket passes through BeforeValue,
 * which writes that comma. Key sets _afterKey so that the value after it gets none. Nesting is not
 * checked: the caller must pair the brackets and put a key before each value in an object.
 */
#include "engine/scene/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace lf {

namespace {

constexpr const char* REPLACEMENT_CHARACTER = "\xef\xbf\xbd";

// Bytes in the well-formed UTF-8 sequence at the start of text (0 when it is not one):
// no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // text must hold at least one byte; Value calls this only with i inside its text.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // The second byte's range narrows for four leads: e0 80 80 would be an overlong form, and
        // ed a0 80 would be the surrogate U+D800.
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed too, and this test keeps the reads
    // below in range.
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

}  // namespace

void JsonWriter::BeforeValue() {
    if (_afterKey) {
        // The comma, if one was due, went in front of the key.
        _afterKey = false;
        return;
    }
    // A value outside all containers has no flag to keep and gets no comma.
    if (_hasValue.empty()) return;
    if (_hasValue.back()) _text += ',';
    // In [1,2] the 1 finds false and sets it to true, so the 2 gets a comma.
    _hasValue.back() = true;
}

JsonWriter& JsonWriter::Open(char bracket) {
    BeforeValue();
    _text += bracket;
    // Pushed after BeforeValue, so that the comma and the flag for this container itself go to its
    // parent.
    _hasValue.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    _text += bracket;
    if (!_hasValue.empty()) _hasValue.pop_back();
    return *this;
}

void JsonWriter::Clear() {
    _text.clear();
    _hasValue.clear();
    _afterKey = false;
}

JsonWriter& JsonWriter::BeginObject() { return Open('{'); }
JsonWriter& JsonWriter::EndObject() { return Close('}'); }
JsonWriter& JsonWriter::BeginArray() { return Open('['); }
JsonWriter& JsonWriter::EndArray() { return Close(']'); }

JsonWriter& JsonWriter::Key(std::string_view key) {
    // A key is written as a string value, which brings its escaping and the comma before it.
    Value(key);
    _text += ':';
    _afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    BeforeValue();
    _text += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = Utf8Length(text.substr(i));
            if (length == 0) {
                // Text from the game is not checked for UTF-8; a reader rejects bad bytes.
                _text += REPLACEMENT_CHARACTER;
                // Only one byte is skipped, so e2 82 followed by A becomes two replacement
                // characters and then A.
                ++i;
            } else {
                _text.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        ++i;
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
    // Null calls BeforeValue itself, so this test has to come first or a second comma could be
    // written.
    if (!std::isfinite(number)) return Null();
    BeforeValue();
    // The shortest form that reads back as the same double takes at most 24 characters.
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
