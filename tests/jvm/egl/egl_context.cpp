// The test's stand-in for the phone activity's graphics surface: an offscreen
// OpenGL ES 2.0 context on Mesa (no display needed), made current on the
// calling Java thread, as the host's renderer thread has it when it calls the
// game. The JVM test loads this next to the game library.
#include <jni.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <vector>

namespace {

struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    int width = 0, height = 0;
};

Context& current() {
    static Context c;
    return c;
}

EGLDisplay openDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return display;
}

} // namespace

extern "C" JNIEXPORT jboolean JNICALL Java_wftest_Egl_makeCurrent(JNIEnv*, jclass, jint width, jint height) {
    Context& c = current();
    c.display = openDisplay();
    if (c.display == EGL_NO_DISPLAY || !eglInitialize(c.display, nullptr, nullptr)) {
        std::fprintf(stderr, "egl: no display\n");
        return JNI_FALSE;
    }
    // Attribute and value pairs.
    // clang-format off
    const EGLint configAttributes[] = {
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_NONE};
    // clang-format on
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(c.display, configAttributes, &config, 1, &count) || count < 1) {
        std::fprintf(stderr, "egl: no RGBA8 pbuffer config for GLES 2\n");
        return JNI_FALSE;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, contextAttributes);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    c.surface = eglCreatePbufferSurface(c.display, config, surfaceAttributes);
    if (c.context == EGL_NO_CONTEXT || c.surface == EGL_NO_SURFACE ||
        !eglMakeCurrent(c.display, c.surface, c.surface, c.context)) {
        std::fprintf(stderr, "egl: cannot make a context current (0x%x)\n", eglGetError());
        return JNI_FALSE;
    }
    c.width = width;
    c.height = height;
    return JNI_TRUE;
}

// The framebuffer as RGBA bytes, top row first (as a PNG stores it).
extern "C" JNIEXPORT jbyteArray JNICALL Java_wftest_Egl_readPixels(JNIEnv* env, jclass) {
    Context& c = current();
    const size_t row = size_t(c.width) * 4;
    std::vector<unsigned char> pixels(row * size_t(c.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    jbyteArray out = env->NewByteArray(jsize(pixels.size()));
    if (!out) return nullptr;
    for (int y = 0; y < c.height; ++y)
        env->SetByteArrayRegion(out, jsize(size_t(y) * row), jsize(row),
                                reinterpret_cast<const jbyte*>(pixels.data() + size_t(c.height - 1 - y) * row));
    return out;
}

// The context is lost, as when the phone's activity goes away: everything made in it is gone.
extern "C" JNIEXPORT void JNICALL Java_wftest_Egl_destroy(JNIEnv*, jclass) {
    Context& c = current();
    if (c.display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (c.surface != EGL_NO_SURFACE) eglDestroySurface(c.display, c.surface);
    if (c.context != EGL_NO_CONTEXT) eglDestroyContext(c.display, c.context);
    c.surface = EGL_NO_SURFACE;
    c.context = EGL_NO_CONTEXT;
}
