// The description of a particle system, read from the common particle-designer
// property list (see FORMATS.md for the keys). Reading never fails on a single
// bad value: missing keys read as 0, numbers are clamped to sane ranges; only a
// file that is not a property-list dictionary is refused.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/blend.h"
#include "engine/render/image.h"

namespace wf {

class PlistValue;

struct ParticleConfig {
    enum class Mode { Gravity, Radius };

    int maxParticles = 0;
    float duration = -1.0f; // seconds; -1 emits forever
    float life = 0.0f, lifeVariance = 0.0f;
    float angle = 0.0f, angleVariance = 0.0f; // degrees, counter-clockwise from +x
    Vec2 positionVariance;
    Color4F startColor, startColorVariance, finishColor, finishColorVariance;
    float startSize = 0.0f, startSizeVariance = 0.0f;
    float finishSize = -1.0f, finishSizeVariance = 0.0f; // -1: same as the start size
    float startSpin = 0.0f, startSpinVariance = 0.0f;    // degrees, clockwise
    float endSpin = 0.0f, endSpinVariance = 0.0f;
    BlendFunc blend;
    Mode mode = Mode::Gravity;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f, speedVariance = 0.0f;
    float radialAccel = 0.0f, radialAccelVariance = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVariance = 0.0f;
    bool rotationIsDir = false;
    // Radius mode (the radius goes from the max radius at birth to the min radius at death).
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
    float minRadius = 0.0f, minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f; // degrees per second
    // Texture: a resource file name, and/or the embedded picture.
    std::string textureFile;
    Image embeddedTexture;

    // Particles per second: maxParticles / life (0 when life is 0).
    float emissionRate() const;
};

// Reads a parsed property list. False (and `error` set) when it is not a dictionary.
bool readParticleConfig(const PlistValue& root, ParticleConfig& out, std::string& error);
// Parses property-list text, then reads it (the fuzzing entry point).
bool parseParticleConfig(const std::string& xml, ParticleConfig& out, std::string& error);

} // namespace wf
