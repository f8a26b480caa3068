// XML property lists: the dict/array/string/integer/real/true/false/data
// subset that particle files and the string table use. Anything malformed
// becomes a null value with a log line; nesting is bounded so that a hostile
// file cannot exhaust the stack.
#include "engine/platform/plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace wf {

namespace {

// The top value is at depth 0, so a value at depth 256 still parses and one at depth 257 fails the
// whole list.
constexpr int kMaxDepth = 256;

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Whitespace (plists wrap data lines) is skipped; decoding stops at '='.
std::vector<uint8_t> decodeBase64(const char* text) {
    // Each digit adds six bits at the low end, and a byte leaves as soon as eight are waiting. For
    // "TQ==", T is 19 and Q is 16, so bits is 19 * 64 + 16 = 1232 with count 12; 1232 >> 4 gives
    // 77, the letter M, and the four bits left over are dropped. Old bits run off the top of the
    // unsigned word harmlessly.
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (const char* p = text; *p && *p != '='; ++p) {
        int digit = base64Digit(*p);
        if (digit < 0) continue;
        bits = (bits << 6) | uint32_t(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(uint8_t((bits >> count) & 0xFF));
        }
    }
    return out;
}

// The whole text must be one decimal number, with whitespace allowed around it: " 12 " gives 12,
// while "12.5" and "" fail. On failure `out` keeps its old value.
bool parseInteger(const char* text, int64_t& out) {
    // strtoll sets errno on overflow but never clears it, so a stale ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r') ++end;
    if (*end) return false;
    out = v;
    return true;
}

// Overflow is not an error here: "1e999" gives infinity, and strtod also takes "inf" and "nan".
// Callers that turn the result into an integer must therefore test it with isfinite first.
bool parseReal(const char* text, double& out) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text) return false;
    while (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r') ++end;
    if (*end) return false;
    out = v;
    return true;
}

// `ok` is shared by the whole recursion and only ever goes from true to false. Once it is false
// every level returns at once, and Plist::parse throws away the partial tree.
PlistValue parseNode(const pugi::xml_node& node, int depth, bool& ok) {
    if (depth > kMaxDepth) {
        ok = false;
        return {};
    }
    std::string name = node.name();
    // An element without text gives "", so an empty string element is valid while an empty integer
    // or real fails to parse.
    const char* text = node.child_value();
    if (name == "string" || name == "date") return PlistValue::string(text);
    if (name == "true") return PlistValue::boolean(true);
    if (name == "false") return PlistValue::boolean(false);
    if (name == "integer") {
        int64_t v = 0;
        if (parseInteger(text, v)) return PlistValue::integer(v);
        double d = 0;
        // Accepts integers written as reals, cutting off the fraction: "1e3" gives 1000 and "2.7"
        // gives 2. The limit stays below 2^63, about 9.22e18, because casting a double outside the
        // int64_t range is undefined.
        if (parseReal(text, d) && std::isfinite(d) && std::fabs(d) <= 9.0e18) return PlistValue::integer(int64_t(d));
        ok = false;
        return {};
    }
    if (name == "real") {
        double v = 0;
        if (parseReal(text, v)) return PlistValue::real(v);
        ok = false;
        return {};
    }
    if (name == "data") return PlistValue::data(decodeBase64(text));
    if (name == "array") {
        PlistValue::Array items;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            items.push_back(parseNode(child, depth + 1, ok));
            if (!ok) return {};
        }
        return PlistValue::array(std::move(items));
    }
    if (name == "dict") {
        PlistValue::Dict entries;
        std::string key;
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") == 0) {
                key = child.child_value();
                haveKey = true;
                continue;
            }
            // Each value uses up its key, so a second value in a row has none and fails the list.
            if (!haveKey) {
                ok = false;
                return {};
            }
            // A repeated key keeps its last value.
            entries[key] = parseNode(child, depth + 1, ok);
            if (!ok) return {};
            haveKey = false;
        }
        return PlistValue::dict(std::move(entries));
    }
    ok = false;
    return {};
}

// One lasting null, so that operator[] can return a reference for a missing key and lookups can be
// chained: v["a"]["b"] is simply null when "a" is absent.
const PlistValue& nullValue() {
    static const PlistValue value;
    return value;
}

} // namespace

PlistValue PlistValue::string(std::string s) {
    PlistValue v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}
PlistValue PlistValue::integer(int64_t i) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = i;
    return v;
}
PlistValue PlistValue::real(double d) {
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = d;
    return v;
}
PlistValue PlistValue::boolean(bool b) {
    PlistValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}
PlistValue PlistValue::data(std::vector<uint8_t> bytes) {
    PlistValue v;
    v.type_ = Type::Data;
    // Data, arrays and dicts sit behind shared pointers, so copying a PlistValue copies a pointer
    // and not the tree. Sharing is unobservable because no method changes the contents afterwards.
    v.data_ = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return v;
}
PlistValue PlistValue::array(Array items) {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::make_shared<Array>(std::move(items));
    return v;
}
PlistValue PlistValue::dict(Dict entries) {
    PlistValue v;
    v.type_ = Type::Dict;
    v.dict_ = std::make_shared<Dict>(std::move(entries));
    return v;
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type_) {
    case Type::String: return string_;
    case Type::Integer: return std::to_string(integer_);
    case Type::Real: {
        char text[64];
        // Seventeen significant digits bring any double back exactly when read again, at the price
        // of text such as 0.10000000000000001 for 0.1.
        std::snprintf(text, sizeof text, "%.17g", real_);
        return text;
    }
    case Type::Bool: return bool_ ? "true" : "false";
    default: return fallback;
    }
}

double PlistValue::asDouble(double fallback) const {
    switch (type_) {
    case Type::Real: return real_;
    case Type::Integer: return double(integer_);
    case Type::Bool: return bool_ ? 1.0 : 0.0;
    case Type::String: {
        double v = 0;
        return parseReal(string_.c_str(), v) ? v : fallback;
    }
    default: return fallback;
    }
}

int64_t PlistValue::asInt(int64_t fallback) const {
    switch (type_) {
    case Type::Integer: return integer_;
    case Type::Real:
        // NaN, infinity and values too large for the cast give the fallback; others lose their
        // fraction towards zero, so -2.7 gives -2.
        if (!std::isfinite(real_) || std::fabs(real_) > 9.0e18) return fallback;
        return int64_t(real_);
    case Type::Bool: return bool_ ? 1 : 0;
    case Type::String: {
        int64_t v = 0;
        // Tried before the real form to keep every digit: 9007199254740993 is exact as an integer
        // but would become 9007199254740992 through a double.
        if (parseInteger(string_.c_str(), v)) return v;
        double d = 0;
        if (parseReal(string_.c_str(), d) && std::isfinite(d) && std::fabs(d) <= 9.0e18) return int64_t(d);
        return fallback;
    }
    default: return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
    case Type::Bool: return bool_;
    case Type::Integer: return integer_ != 0;
    case Type::Real: return real_ != 0.0;
    case Type::String:
        // Only these exact spellings count; "yes" or "True" gives the fallback.
        if (string_ == "true" || string_ == "YES" || string_ == "1") return true;
        if (string_ == "false" || string_ == "NO" || string_ == "0") return false;
        return fallback;
    default: return fallback;
    }
}

// The reference stays valid only while this value, or a copy sharing its bytes, still holds them,
// so do not keep one taken from a temporary. The same goes for asArray and asDict.
const std::vector<uint8_t>& PlistValue::asData() const {
    static const std::vector<uint8_t> empty;
    return (type_ == Type::Data && data_) ? *data_ : empty;
}

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return (type_ == Type::Array && array_) ? *array_ : empty;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return (type_ == Type::Dict && dict_) ? *dict_ : empty;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (type_ != Type::Dict || !dict_) return nullValue();
    auto it = dict_->find(key);
    return it == dict_->end() ? nullValue() : it->second;
}

// Tells a stored null from an absent key, which operator[] cannot.
bool PlistValue::has(const std::string& key) const { return type_ == Type::Dict && dict_ && dict_->count(key) > 0; }

PlistValue Plist::parse(const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        log("Plist: malformed XML at offset %lld: %s", (long long)result.offset, result.description());
        return {};
    }
    pugi::xml_node root = doc.document_element();
    pugi::xml_node valueNode = root;
    // A root other than plist is taken as the value itself, so a bare dict also parses. Inside
    // plist, elements after the first are ignored.
    if (std::strcmp(root.name(), "plist") == 0) {
        valueNode = pugi::xml_node();
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                valueNode = child;
                break;
            }
        }
    }
    if (!valueNode) {
        log("Plist: no value in the property list");
        return {};
    }
    bool ok = true;
    PlistValue value = parseNode(valueNode, 0, ok);
    if (!ok) {
        log("Plist: malformed property list (unknown element, bad number, key without value or nesting too deep)");
        return {};
    }
    return value;
}

PlistValue Plist::readFile(const std::string& name) {
    auto text = Files::readText(name);
    if (!text) {
        log("Plist: cannot read %s", name.c_str());
        return {};
    }
    PlistValue value = parse(*text);
    // A successful parse never yields null, so null here means failure. parse has logged the
    // reason without knowing the file, and this line adds the name.
    if (value.isNull()) log("Plist: %s gave no value", name.c_str());
    return value;
}

} // namespace wf
