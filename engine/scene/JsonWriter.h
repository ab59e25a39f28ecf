#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// Writes JSON text value by value, for the files and bodies we produce
// (layouts, dumps, upload batches), without handing a parser's types around.
// Commas and escaping are its business; the caller opens and closes.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // Inside an object: the key of the next value.
    JsonWriter& Key(std::string_view key);

    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(const std::string& text) { return Value(std::string_view(text)); }
    // Non-finite numbers have no JSON form and are written as null.
    JsonWriter& Value(double number);
    JsonWriter& Value(float number) { return Value(static_cast<double>(number)); }
    JsonWriter& Value(std::int64_t number);
    JsonWriter& Value(int number) { return Value(static_cast<std::int64_t>(number)); }
    JsonWriter& Value(bool flag);
    JsonWriter& Null();

    const std::string& Text() const { return _text; }
    // Starts a new text, keeping the memory: for writing many small ones in a row.
    void Clear();

private:
    void BeforeValue();
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);

    std::string _text;
    // One entry per open container: whether a value was written in it yet.
    std::vector<bool> _hasValue;
    bool _afterKey = false;
};

}  // namespace lf
