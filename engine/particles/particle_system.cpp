// Particle systems: emission and motion as the particle-designer format
// describes them, stepped by the node's per-frame timer so that a seed and a
// script give the same particles. Particles live in the node's own
// coordinates (moving the node carries its living particles along). All
// particles of a system draw in one drawTriangles call.
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_config.h"
#include "engine/platform/files.h"
#include "engine/platform/plist.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

// Loads an emitter description, then each frame emits, moves and removes particles, and draws the
// living ones as textured quads. initWithFile() fills the shared Impl state, and until it succeeds
// the update does nothing. Entering the scene schedules updateParticles(), which first adds the
// particles that are due, then ages and steps the whole list, new ones included. Random values are
// drawn only at birth; after that a particle moves by its stored rates alone. draw() changes no
// particle, it only rebuilds the vertices and extends the index list.
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// One living particle. The delta fields are changes per second, fixed at birth so that the end
// values are reached when the life runs out.
struct Particle {
    Vec2 pos;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    // Seconds left; the particle is removed once this is no longer above 0.
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

Color4F clampColour(const Color4F& c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// Moves each channel by up to its variance either way, then clamps: a base of 0.9 with variance
// 0.3 and a draw of 0.5 gives 1.05, which becomes 1.
Color4F varied(const Color4F& base, const Color4F& variance) {
    // One draw per channel, in a fixed order, so runs are repeatable.
    Color4F c;
    c.r = base.r + variance.r * randomMinus1To1();
    c.g = base.g + variance.g * randomMinus1To1();
    c.b = base.b + variance.b * randomMinus1To1();
    c.a = base.a + variance.a * randomMinus1To1();
    return clampColour(c);
}

} // namespace

struct ParticleSystem::Impl {
    bool loaded = false;
    ParticleConfig config;
    RefPtr<Texture> texture;
    std::vector<Particle> particles;
    bool active = false;
    float elapsed = 0.0f;
    // Emission time in seconds not yet spent on particles, not a particle count.
    float emitCounter = 0.0f;
    std::vector<Vertex> vertices;
    // Grows only and is kept between frames, since the indices of a quad depend on nothing but its
    // position in the list.
    std::vector<uint16_t> indices;

    void addParticle();
    void step(Particle& p, float dt) const;
};

// The order and number of random draws decide what a seed produces. Adding, removing or moving one
// changes this particle and those born after it.
void ParticleSystem::Impl::addParticle() {
    const ParticleConfig& c = config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * randomMinus1To1());
    // Keeps the divisions below finite when the life is 0. Such a particle is removed in the same
    // update that created it, before it can be drawn.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.pos = Vec2(c.positionVariance.x * randomMinus1To1(), c.positionVariance.y * randomMinus1To1());

    Color4F start = varied(c.startColor, c.startColorVariance);
    Color4F end = varied(c.finishColor, c.finishColorVariance);
    p.color = start;
    // Red going from 0 to 1 over a life of 2 seconds gives 0.5 per second.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
    float endSize = startSize;
    // The marker -1 also skips a random draw, and the size then stays constant.
    if (c.finishSize != -1.0f) endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * randomMinus1To1());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    float startSpin = c.startSpin + c.startSpinVariance * randomMinus1To1();
    float endSpin = c.endSpin + c.endSpinVariance * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    const float angle = (c.angle + c.angleVariance * randomMinus1To1()) * kRadians;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVariance * randomMinus1To1();
        p.dir = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = c.radialAccel + c.radialAccelVariance * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * randomMinus1To1();
        // atan2 counts counter-clockwise while rotation counts clockwise, hence the minus: a
        // particle flying straight up gets -90 degrees. This replaces the start spin only;
        // deltaRotation still applies.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadians;
    } else {
        const float startRadius = c.maxRadius + c.maxRadiusVariance * randomMinus1To1();
        const float endRadius = c.minRadius + c.minRadiusVariance * randomMinus1To1();
        p.radius = startRadius;
        // A radius going from 100 to 0 in 2 seconds changes by -50 per second.
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Holds radians per second despite the field's name, because step() adds it to an angle in
        // radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1()) * kRadians;
    }
    particles.push_back(p);
}

void ParticleSystem::Impl::step(Particle& p, float dt) const {
    if (config.mode == ParticleConfig::Mode::Gravity) {
        Vec2 radial;
        const float length = p.pos.length();
        // A particle exactly on the node's origin has no outward direction, and the test avoids
        // dividing by zero.
        if (length > 0.0f) radial = p.pos * (1.0f / length);
        // The outward direction turned a quarter counter-clockwise: outward (1, 0) with an
        // acceleration of 5 gives (0, 5).
        const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        const Vec2 accel = radial * p.radialAccel + tangential + config.gravity;
        // Velocity is updated before position, so acceleration already acts within this step. From
        // rest, with an acceleration of -10 and dt 0.1, the velocity becomes -1 and the particle
        // moves -0.1. Swapping the two lines would change the paths.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Computed afresh from angle and radius rather than accumulated. Angle 0 lies on the -x
        // side: radius 10 gives (-10, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

ParticleSystem::ParticleSystem() : impl_(std::make_unique<Impl>()) {}

ParticleSystem::~ParticleSystem() = default;

// The result of the load is ignored on purpose of the contract: a failed load still returns a
// node, one that stays empty.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    system->init();
    system->initWithFile(plistFile);
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    file_ = plistFile;
    Impl& s = *impl_;
    // Drops the particles, texture and counters of an earlier load, so after a failed reload
    // nothing of the old system remains.
    s = Impl();
    std::string error;
    if (!readParticleConfig(Plist::readFile(plistFile), s.config, error)) {
        log("ParticleSystem: cannot load %s: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    if (!s.config.textureFile.empty() && Files::exists(s.config.textureFile))
        s.texture = TextureCache::addImage(s.config.textureFile);
    // The embedded picture is used only when the named file gave no texture. It is moved out, so
    // the config no longer holds it afterwards.
    if (!s.texture && !s.config.embeddedTexture.empty())
        s.texture = Texture::create(std::move(s.config.embeddedTexture), plistFile + "#texture");
    if (!s.texture)
        log("ParticleSystem: %s has no usable texture (%s)", plistFile.c_str(), s.config.textureFile.c_str());
    s.particles.reserve(size_t(s.config.maxParticles));
    // Set even without a texture: the particles are then simulated and counted, but draw() returns
    // early.
    s.loaded = true;
    s.active = true;
    return true;
}

bool ParticleSystem::isLoaded() const { return impl_->loaded; }
bool ParticleSystem::isActive() const { return impl_->active; }
int ParticleSystem::getParticleCount() const { return int(impl_->particles.size()); }

void ParticleSystem::resetSystem() {
    Impl& s = *impl_;
    s.particles.clear();
    s.elapsed = 0.0f;
    s.emitCounter = 0.0f;
    // A system whose file failed to load stays inactive.
    s.active = s.loaded;
}

// Blocks emission only; updateParticles() keeps ageing the particles that are left.
void ParticleSystem::stopSystem() {
    impl_->active = false;
    impl_->elapsed = impl_->config.duration;
    impl_->emitCounter = 0.0f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate([this](float dt) { updateParticles(dt); }, "ParticleSystem::updateParticles");
}

void ParticleSystem::updateParticles(float dt) {
    Impl& s = *impl_;
    // Written as a negation so that a NaN time step is refused along with zero and negative ones.
    if (!s.loaded || !(dt > 0.0f)) return;
    const float rate = s.config.emissionRate();
    if (s.active && rate > 0.0f) {
        const float interval = 1.0f / rate;
        // Time is not saved up while the system is full; otherwise a burst would follow as soon as
        // particles died.
        if (int(s.particles.size()) < s.config.maxParticles) s.emitCounter += dt;
        // At 50 per second the interval is 0.02, so a counter of 0.05 emits two particles and
        // carries 0.01 over to the next frame.
        while (int(s.particles.size()) < s.config.maxParticles && s.emitCounter > interval) {
            s.addParticle();
            s.emitCounter -= interval;
        }
    }
    if (s.active) {
        s.elapsed += dt;
        // Checked after emission, so even a duration shorter than one frame gets that frame's
        // particles.
        if (s.config.duration != -1.0f && s.config.duration < s.elapsed) stopSystem();
    }
    // Dead particles are replaced by the last one: order changes, runs stay repeatable.
    for (size_t i = 0; i < s.particles.size();) {
        Particle& p = s.particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            s.step(p, dt);
            ++i;
        } else {
            // The index is not advanced, because the particle moved into this slot still needs its
            // own update.
            p = s.particles.back();
            s.particles.pop_back();
        }
    }
}

void ParticleSystem::draw(const DrawContext& context) {
    Impl& s = *impl_;
    if (s.particles.empty() || !s.texture || !context.renderer) return;
    const float opacity = context.parentOpacity * float(opacity_) / 255.0f;
    const AffineTransform& m = context.toWorld;
    s.vertices.clear();
    for (const Particle& p : s.particles) {
        const float half = p.size * 0.5f;
        // Clockwise spin in a y-up space.
        const float cs = std::cos(p.rotation * kRadians), sn = std::sin(p.rotation * kRadians);
        // Colours are clamped here and not in step(), so rounding past the end value does not
        // reach the renderer. Opacity scales alpha only.
        const Color4F colour{std::clamp(p.color.r, 0.0f, 1.0f), std::clamp(p.color.g, 0.0f, 1.0f),
                             std::clamp(p.color.b, 0.0f, 1.0f), std::clamp(p.color.a, 0.0f, 1.0f) * opacity};
        // Each corner is the x and y sign, then u and v. The bottom corners have v = 1 because y
        // points up while v runs down the picture.
        static const float corners[4][4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {1, 1, 1, 0}, {-1, 1, 0, 0}};
        for (const auto& k : corners) {
            const float x = k[0] * half, y = k[1] * half;
            // At 90 degrees the point (1, 0) lands on (0, -1), a clockwise turn.
            const Vec2 local(p.pos.x + x * cs + y * sn, p.pos.y - x * sn + y * cs);
            s.vertices.push_back({m.apply(local), Vec2(k[2], k[3]), colour});
        }
    }
    const size_t quads = s.particles.size();
    while (s.indices.size() < quads * 6) {
        // Six indices and four vertices per quad: with 12 indices stored, the next quad starts at
        // vertex 8. The cap of 10000 particles keeps the highest index at 39999, within 16 bits.
        const uint16_t base = uint16_t(s.indices.size() / 6 * 4);
        for (uint16_t offset : {0, 1, 2, 0, 2, 3}) s.indices.push_back(uint16_t(base + offset));
    }
    // The index list may be longer than needed after a busier frame, so the count comes from the
    // living quads and not from its size.
    context.renderer->drawTriangles(s.texture.get(), s.vertices.data(), int(s.vertices.size()), s.indices.data(),
                                    int(quads * 6), s.config.blend);
}

// The dump keeps the agreed node fields only; particle counts are for tests to ask.
void ParticleSystem::describe(nlohmann::json& out) const { Node::describe(out); }

} // namespace wf
