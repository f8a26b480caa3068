// The phone library's entry points: the host activity's renderer calls these
// for the graphics context, every frame, touch, the back key and the
// lifecycle; the host's JNI class delivers its callbacks here. The game draws
// into the OpenGL ES 2.0 context that the host made current, and plays its
// sound through the host's static audio methods (jni_audio_backend.h).

#include <jni.h>

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/runtime/engine_host.h"
#include "engine/scene/director.h"
#include "game/app/game_app.h"
#include "game/bridge/host_bridge.h"
#include "hosts/android/frame_clock.h"
#include "hosts/android/host_callback_queue.h"
#include "hosts/android/jni_guard.h"
#include "hosts/android/jni_audio_backend.h"
#include "hosts/android/jni_host_bridge.h"
#if WF_HAVE_GLES
#include "engine/render/gles/gles_renderer.h"
#endif

#define WF_JNI_EXPORT extern "C" JNIEXPORT

namespace {

constexpr jint kAndroidBackKey = 4;

struct PhoneHost {
    JavaVM* vm = nullptr;
    std::string resourceDir;
    std::string dataDir;
    std::unique_ptr<GameApp> app;
    FrameClock clock;
#if WF_HAVE_GLES
    wf::GlesRenderer* renderer = nullptr; // owned by the engine host
#endif
};

PhoneHost& phone() {
    static PhoneHost host;
    return host;
}

std::string textOf(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return "";
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

wf::Vec2 designPointOfPixel(jfloat x, jfloat y) { return wf::Director::getInstance()->convertToGL(wf::Vec2(x, y)); }

void startGame(int width, int height) {
    PhoneHost& host = phone();
    wf::EngineOptions options;
    options.windowWidth = width > 0 ? width : 1024;
    options.windowHeight = height > 0 ? height : 768;
#if WF_HAVE_GLES
    options.headless = !wf::GlesRenderer::contextIsCurrent();
    options.makeRenderer = [](int w, int h) -> std::unique_ptr<wf::OutputRenderer> {
        auto renderer = wf::GlesRenderer::createInCurrentContext(w, h);
        phone().renderer = renderer.get();
        return renderer;
    };
#else
    options.headless = true;
#endif
    // Without a graphics context (or GLES) the game plays on and shows nothing.
    if (options.headless) wf::log("Phone: no graphics context is current; the game draws nothing");
    JavaVM* vm = host.vm;
    options.makeAudio = [vm] { return createJniAudioBackend(vm); };
    options.dataDir = host.dataDir;
    options.resourceDirs.push_back(host.resourceDir.empty() ? std::string(WF_DEFAULT_RESOURCE_DIR) : host.resourceDir);
    setHostBridge(std::make_unique<JniHostBridge>(host.vm));
    host.app = std::make_unique<GameApp>();
    if (!wf::EngineHost::start(options, host.app.get())) wf::log("The game could not start");
}

} // namespace

WF_JNI_EXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    phone().vm = vm;
    return JNI_VERSION_1_4;
}

// Where the host unpacked the game's resources and where the game may write
// (settings, the share snapshot). Called before the first nativeInit; either may be "".
WF_JNI_EXPORT void Java_org_vistakit_lib_VistakitRenderer_nativeSetFolders(JNIEnv* env, jclass, jstring resources,
                                                                           jstring data) {
    guardedEntry("nativeSetFolders", [&] {
        phone().resourceDir = textOf(env, resources);
        phone().dataDir = textOf(env, data);
    });
}

WF_JNI_EXPORT void Java_org_vistakit_lib_VistakitRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    guardedEntry("nativeInit", [&] {
        if (!wf::EngineHost::isStarted()) {
            startGame(width, height);
            return;
        }
        // The host's graphics context was recreated: the program and every texture
        // are made anew in the new one, and the surface may have changed size.
        wf::EngineHost::resetGraphicsCaches();
#if WF_HAVE_GLES
        if (PhoneHost& host = phone(); host.renderer && width > 0 && height > 0) {
            host.renderer->setOutputSize(width, height);
            wf::EngineHost::windowResized();
        }
#endif
        phone().clock.restart();
        wf::log("event_come_to_foreground");
    });
}

WF_JNI_EXPORT void Java_org_vistakit_lib_VistakitRenderer_nativeRender(JNIEnv*, jclass) {
    guardedEntry("nativeRender", [] {
        if (!wf::EngineHost::isStarted()) return;
        deliverQueuedHostCallbacks();
        wf::EngineHost::frame(static_cast<float>(phone().clock.tick()));
    });
}

WF_JNI_EXPORT void Java_org_vistakit_lib_VistakitRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                             jfloat y) {
    guardedEntry("nativeTouchesBegin", [&] {
        if (wf::EngineHost::isStarted()) wf::EngineHost::touchDown(id, designPointOfPixel(x, y));
    });
}

WF_JNI_EXPORT void Java_org_vistakit_lib_VistakitRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                            jfloat y) {
    guardedEntry("nativeTouchesMove", [&] {
        if (wf::EngineHost::isStarted()) wf::EngineHost::touchMove(id, designPointOfPixel(x, y));
    });
}

WF_JNI_EXPORT void Java_org_vistakit_lib_VistakitRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                           jfloat y) {
    guardedEntry("nativeTouchesEnd", [&] {
        if (wf::EngineHost::isStarted()) wf::EngineHost::touchUp(id, designPointOfPixel(x, y));
    });
}

// A cancelled touch ends where it was last seen.
WF_JNI_EXPORT void Java_org_vistakit_lib_VistakitRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x,
                                                                              jfloat y) {
    guardedEntry("nativeTouchesCancel", [&] {
        if (wf::EngineHost::isStarted()) wf::EngineHost::touchUp(id, designPointOfPixel(x, y));
    });
}

// True when the key was the back key (the game takes it).
WF_JNI_EXPORT jboolean Java_org_vistakit_lib_VistakitRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    return guardedEntry("nativeKeyDown", jboolean(JNI_FALSE), [&]() -> jboolean {
        if (keyCode != kAndroidBackKey || !wf::EngineHost::isStarted()) return JNI_FALSE;
        wf::EngineHost::backKey();
        return JNI_TRUE;
    });
}

WF_JNI_EXPORT void Java_org_vistakit_lib_VistakitRenderer_nativeOnPause(JNIEnv*, jclass) {
    guardedEntry("nativeOnPause", [] {
        if (wf::EngineHost::isStarted()) wf::EngineHost::enterBackground();
    });
}

WF_JNI_EXPORT void Java_org_vistakit_lib_VistakitRenderer_nativeOnResume(JNIEnv*, jclass) {
    guardedEntry("nativeOnResume", [] {
        phone().clock.restart(); // the time spent paused is not game time
        if (wf::EngineHost::isStarted()) wf::EngineHost::enterForeground();
    });
}

// The host's callbacks wait for the renderer's thread (see host_callback_queue.h).
WF_JNI_EXPORT void Java_com_quorvendale_vistakit_jni_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring value) {
    guardedEntry("ScaleMyView", [&] { queueHostCallback("ScaleMyView", textOf(env, value)); });
}

WF_JNI_EXPORT void Java_com_quorvendale_vistakit_jni_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    guardedEntry("isAdColonyAdAvailable", [&] { queueHostCallback("isAdColonyAdAvailable", ""); });
}

WF_JNI_EXPORT void Java_com_quorvendale_vistakit_jni_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    guardedEntry("AdColonyVideoShown", [&] { queueHostCallback("AdColonyVideoShown", ""); });
}

WF_JNI_EXPORT void Java_com_quorvendale_vistakit_jni_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    guardedEntry("saveShareCallback", [&] { queueHostCallback("saveShareCallback", ""); });
}
