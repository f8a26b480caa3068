// Particle systems loaded from the common particle-designer property-list
// format (gravity and radius emitters, colours, sizes, spin, life, rate,
// duration, blend functions, texture by file or embedded). Emission and
// movement advance with the engine clock, so headless runs are deterministic.
// A finished system stays as a node. A malformed file gives an empty system
// (no particles) and a log line.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace wf {

class ParticleSystem : public Node {
public:
    // Never null: a missing or bad file gives a system that emits nothing (and a log line).
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistFile);

    // Restarts emission from the beginning (a burst plays again).
    void resetSystem();
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    bool isActive() const;
    int getParticleCount() const;
    const std::string& getFileName() const { return file_; }
    // False when the file could not be loaded.
    bool isLoaded() const;

    void onEnter() override;
    void draw(const DrawContext& context) override;
    const char* kindName() const override { return "ParticleSystem"; }
    void describe(nlohmann::json& out) const override;

    // Advances the simulation (the system schedules it every frame while running).
    void updateParticles(float dt);

private:
    ParticleSystem();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string file_;
};

} // namespace wf
