// Blend functions: result = src x srcFactor + dst x dstFactor, per channel.
#pragma once

namespace wf {

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    // The standard blend for straight (non-premultiplied) alpha.
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // The eraser: (zero, one minus source alpha) lowers what is under the brush.
    static constexpr BlendFunc eraser() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }

    // OpenGL enum values (as particle files store them) to a factor; unknown -> One.
    static BlendFactor factorFromGL(int glValue);
};

} // namespace wf
