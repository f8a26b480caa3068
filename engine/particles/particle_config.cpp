// Reading particle lists. Every number goes through one lenient accessor
// that turns missing, non-numeric and non-finite values into the default
// and clamps the rest, so a hand-edited list cannot freeze or crash a room.
#include "engine/particles/particle_config.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/embedded_data.h"
#include "engine/platform/plist.h"

namespace wf {

namespace {

// No list of ours needs more; index buffers are 16-bit (4 vertices a particle).
constexpr int kMaxParticles = 10000;
// Bounds each number so that the later conversions to int stay in range.
constexpr float kLimit = 1.0e6f;
constexpr size_t kMaxEmbeddedBytes = 16u << 20;

// A value of 1e9 comes back as 1e6, and an infinite one as the fallback.
float number(const PlistValue& dict, const char* key, float fallback = 0.0f) {
    if (!dict.has(key)) return fallback;
    double value = dict[key].asDouble(fallback);
    // Tested before the clamp, which would turn infinity into the limit and has no meaningful
    // answer for NaN.
    if (!std::isfinite(value)) return fallback;
    return float(std::clamp(value, double(-kLimit), double(kLimit)));
}

// Looks up four keys made from the prefix, such as "startColorRed". Channels are not limited to
// 0..1 here; that happens when a particle is born.
Color4F colour(const PlistValue& dict, const std::string& prefix) {
    return {number(dict, (prefix + "Red").c_str()), number(dict, (prefix + "Green").c_str()),
            number(dict, (prefix + "Blue").c_str()), number(dict, (prefix + "Alpha").c_str())};
}

} // namespace

// 100 particles with a life of 2 seconds give 50 per second. A rate of 0 makes the particle system
// emit nothing.
float ParticleConfig::emissionRate() const { return life > 0.0f ? float(maxParticles) / life : 0.0f; }

bool readParticleConfig(const PlistValue& root, ParticleConfig& out, std::string& error) {
    // Starts from the defaults, so nothing survives from an earlier read, even when this one is
    // refused.
    out = ParticleConfig();
    if (root.type() != PlistValue::Type::Dict) {
        error = "not a property-list dictionary";
        return false;
    }
    const PlistValue& d = root;
    // Clamped while still a float, then truncated: -5 gives 0 and 99.9 gives 99.
    out.maxParticles = int(std::clamp(number(d, "maxParticles"), 0.0f, float(kMaxParticles)));
    // The fallback of -1 is the marker for endless emission, so a missing key must not read as 0
    // here. The finish size below uses -1 in the same way, for "same as the start size".
    out.duration = number(d, "duration", -1.0f);
    out.life = std::max(0.0f, number(d, "particleLifespan"));
    out.lifeVariance = number(d, "particleLifespanVariance");
    out.angle = number(d, "angle");
    out.angleVariance = number(d, "angleVariance");
    out.positionVariance = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    out.startColor = colour(d, "startColor");
    out.startColorVariance = colour(d, "startColorVariance");
    out.finishColor = colour(d, "finishColor");
    out.finishColorVariance = colour(d, "finishColorVariance");
    out.startSize = number(d, "startParticleSize");
    out.startSizeVariance = number(d, "startParticleSizeVariance");
    out.finishSize = number(d, "finishParticleSize", -1.0f);
    out.finishSizeVariance = number(d, "finishParticleSizeVariance");
    out.startSpin = number(d, "rotationStart");
    out.startSpinVariance = number(d, "rotationStartVariance");
    out.endSpin = number(d, "rotationEnd");
    out.endSpinVariance = number(d, "rotationEndVariance");
    // The fallbacks 770 and 771 are GL's source alpha and one minus source alpha, the standard
    // blend.
    out.blend.src = BlendFunc::factorFromGL(int(number(d, "blendFuncSource", 770)));
    out.blend.dst = BlendFunc::factorFromGL(int(number(d, "blendFuncDestination", 771)));
    // Any value that does not truncate to 1 selects gravity mode.
    out.mode = int(number(d, "emitterType")) == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
    out.gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    out.speed = number(d, "speed");
    out.speedVariance = number(d, "speedVariance");
    out.radialAccel = number(d, "radialAcceleration");
    out.radialAccelVariance = number(d, "radialAccelVariance");
    out.tangentialAccel = number(d, "tangentialAcceleration");
    out.tangentialAccelVariance = number(d, "tangentialAccelVariance");
    // Accepts the flag written either as a boolean or as a non-zero number.
    out.rotationIsDir = d["rotationIsDir"].asBool(false) || number(d, "rotationIsDir") != 0.0f;
    out.maxRadius = number(d, "maxRadius");
    out.maxRadiusVariance = number(d, "maxRadiusVariance");
    out.minRadius = number(d, "minRadius");
    out.minRadiusVariance = number(d, "minRadiusVariance");
    out.rotatePerSecond = number(d, "rotatePerSecond");
    out.rotatePerSecondVariance = number(d, "rotatePerSecondVariance");
    out.textureFile = d["textureFileName"].asString();

    // An embedded picture that does not decode is dropped; the file name may still serve.
    std::string embedded = d["textureImageData"].asString();
    std::vector<uint8_t> packed, png;
    // Each step runs only if the one before it succeeded; otherwise embeddedTexture keeps its
    // empty default. Uncompressed data passes through the second step as it is.
    if (!embedded.empty() && decodeBase64(embedded, packed) && inflateIfCompressed(packed, png, kMaxEmbeddedBytes))
        out.embeddedTexture = Image::decode(png);
    return true;
}

// The parsed tree is a temporary that lives until the call returns, which is enough because the
// config keeps its own values and no reference into the tree.
bool parseParticleConfig(const std::string& xml, ParticleConfig& out, std::string& error) {
    return readParticleConfig(Plist::parse(xml), out, error);
}

} // namespace wf
