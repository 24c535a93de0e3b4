// A small JSON reader and writer for the command-line front and the tests:
// one value per text (JSON lines), UTF-8 strings, objects keep their key order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelmora::json {

class Value;
using Array = std::vector<Value>;
/// Keys in the order written; a repeated key keeps its first value on lookup.
using Object = std::vector<std::pair<std::string, Value>>;

class Value {
  public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<double>(i)) {}
    Value(std::int64_t i) : data_(static_cast<double>(i)) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(data_); }
    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isNumber() const { return std::holds_alternative<double>(data_); }
    bool isString() const { return std::holds_alternative<std::string>(data_); }
    bool isArray() const { return std::holds_alternative<Array>(data_); }
    bool isObject() const { return std::holds_alternative<Object>(data_); }

    /// Typed access; nullptr / nullopt when the value has another type.
    const bool* asBool() const { return std::get_if<bool>(&data_); }
    const double* asNumber() const { return std::get_if<double>(&data_); }
    const std::string* asString() const { return std::get_if<std::string>(&data_); }
    const Array* asArray() const { return std::get_if<Array>(&data_); }
    const Object* asObject() const { return std::get_if<Object>(&data_); }
    /// A number with an integral value within ±2^53.
    std::optional<std::int64_t> asInteger() const;

    /// Member of an object by key; nullptr when absent or not an object.
    const Value* find(std::string_view key) const;

  private:
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> data_;
};

/// Parses one complete JSON text (surrounding white space allowed). On
/// failure returns nullopt and, if `error` is given, says why and where.
/// Nesting deeper than 64 levels is refused.
std::optional<Value> parse(std::string_view text, std::string* error = nullptr);

/// Compact JSON text of a value, on one line; strings are written as UTF-8
/// with only the escapes JSON requires.
std::string write(const Value& value);

}  // namespace kelmora::json
