// Fuzz target: the property-list reader on arbitrary bytes, then every
// accessor on what it returns.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/plist.h"

namespace {

void walk(const wf::PlistValue& value, int depth) {
    if (depth > 64) return;
    (void)value.asString();
    (void)value.asDouble();
    (void)value.asInt();
    (void)value.asBool();
    (void)value.asData().size();
    for (const wf::PlistValue& item : value.asArray()) walk(item, depth + 1);
    for (const auto& [key, item] : value.asDict()) {
        (void)value[key];
        walk(item, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wf::setLogToStderr(false);
    walk(wf::Plist::parse(std::string(reinterpret_cast<const char*>(data), size)), 0);
    return 0;
}
