// The list of spoken lines, one a line, fields split by "|":
//
//   file name | words | espeak-ng voice | speed | pitch | fit
//
// fit is the seconds the game gives the line as a timed sound, 0 when it plays to
// its end. Blank lines and lines starting with '#' are comments. The game reads only
// the name and the fit; the other fields are the voice build's.

#include "game/effects/voice_lines.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace {

constexpr const char* kListFile = "voices.txt";
constexpr size_t kFields = 6;
constexpr float kLongestFit = 60.0f; // more is a typing slip, not a voice

std::string trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// A fit as written: a plain decimal number of seconds ("2", "2.76"), 0 up to
// kLongestFit, or false. Checked by hand before strtod, which would also take
// signs, exponents, hex, "inf" and "nan" (and the page's C++ library has no
// from_chars for floats).
bool readFit(const std::string& text, float& fit) {
    size_t digits = 0, points = 0;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            ++digits;
        else if (c == '.' && points == 0)
            ++points;
        else
            return false;
    }
    if (digits == 0) return false;
    const double value = std::strtod(text.c_str(), nullptr);
    if (!(value >= 0.0 && value <= kLongestFit)) return false;
    fit = static_cast<float>(value);
    return true;
}

std::unique_ptr<VoiceLines>& shippedList() {
    static std::unique_ptr<VoiceLines> list;
    return list;
}

} // namespace

VoiceLines VoiceLines::fromText(const std::string& text, const std::string& source) {
    VoiceLines lines;
    lines.source_ = source;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string stripped = trimmed(line);
        if (stripped.empty() || stripped[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(stripped);
        for (std::string field; std::getline(split, field, '|');) fields.push_back(trimmed(field));
        float fit = 0;
        if (fields.size() != kFields || fields[0].empty() || !readFit(fields[kFields - 1], fit)) {
            wf::log("Voice lines: %s line %d is not \"file | words | voice | speed | pitch | fit\" with a fit of "
                    "0 to %g s: %s",
                    source.c_str(), number, kLongestFit, stripped.c_str());
            continue;
        }
        if (!lines.fits_.emplace(fields[0], fit).second)
            wf::log("Voice lines: %s line %d lists %s again; the first line stays", source.c_str(), number,
                    fields[0].c_str());
    }
    return lines;
}

VoiceLines VoiceLines::missing(const std::string& source) {
    wf::log("Voice lines: %s is missing; every timed voice is given %g s", source.c_str(), kUnknownFitSeconds);
    VoiceLines lines;
    lines.source_ = source;
    lines.missing_ = true;
    return lines;
}

float VoiceLines::fitOf(const std::string& file) {
    const auto found = fits_.find(file);
    if (found != fits_.end() && found->second > 0.0f) return found->second;
    if (!missing_ && reported_.insert(file).second)
        wf::log("Voice lines: %s has no fit in %s; it is given %g s", file.c_str(), source_.c_str(),
                kUnknownFitSeconds);
    return kUnknownFitSeconds;
}

int VoiceLines::fitCount() const {
    int count = 0;
    for (const auto& entry : fits_) count += entry.second > 0.0f ? 1 : 0;
    return count;
}

VoiceLines& VoiceLines::shipped() {
    auto& list = shippedList();
    if (!list) {
        const auto text = wf::Files::readText(kListFile);
        list = std::make_unique<VoiceLines>(text ? fromText(*text, kListFile) : missing(kListFile));
    }
    return *list;
}

void VoiceLines::forgetShipped() { shippedList().reset(); }
