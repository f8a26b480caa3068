// XML property lists (dict, array, string, integer, real, true, false, data,
// date read as string) through pugixml. Malformed input gives a null value and
// a log line, never an exception.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wf {

class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Bool, Data, Array, Dict };
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue string(std::string s);
    static PlistValue integer(int64_t v);
    static PlistValue real(double v);
    static PlistValue boolean(bool v);
    static PlistValue data(std::vector<uint8_t> bytes);
    static PlistValue array(Array items);
    static PlistValue dict(Dict entries);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Lenient accessors: numbers convert between each other and from numeric
    // strings; anything else gives the fallback.
    std::string asString(const std::string& fallback = "") const;
    double asDouble(double fallback = 0.0) const;
    int64_t asInt(int64_t fallback = 0) const;
    bool asBool(bool fallback = false) const;
    const std::vector<uint8_t>& asData() const;
    const Array& asArray() const; // empty unless an array
    const Dict& asDict() const;   // empty unless a dict

    // Dict lookup: a null value when absent or not a dict.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

private:
    Type type_ = Type::Null;
    std::string string_;
    double real_ = 0.0;
    int64_t integer_ = 0;
    bool bool_ = false;
    std::shared_ptr<std::vector<uint8_t>> data_;
    std::shared_ptr<Array> array_;
    std::shared_ptr<Dict> dict_;
};

class Plist {
public:
    // Parses property-list XML text. The root element's first child is the value.
    static PlistValue parse(const std::string& xml);
    // Reads a resource file by name (Files::readText) and parses it.
    static PlistValue readFile(const std::string& name);
};

} // namespace wf
