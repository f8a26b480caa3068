/*
 * Turns the audio player's calls into static calls on the host's activity class. Calls that name a
 * file first pass through withPath, which lends them a Java string; all of them end in call, which
 * makes the Java call and reports failures. Nothing is returned to the game, so a failed call only
 * means silence.
 */
#include "hosts/android/jni_audio_backend.h"

#include <set>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "hosts/android/jni_static_call.h"

namespace {

constexpr const char* kActivityClass = "org/vistakit/lib/VistakitActivity";

class JniAudioBackend : public wf::AudioBackend {
public:
    explicit JniAudioBackend(JavaVM* vm) : vm_(vm) {}

    void playMusic(const std::string& file, bool loop) override {
        withPath(file, [&](jstring path) {
            // A jvalue carries no type: the member set must match the signature, here l for the
            // String and z for the boolean.
            jvalue args[2];
            args[0].l = path;
            args[1].z = loop ? JNI_TRUE : JNI_FALSE;
            call("playGameMusic", "(Ljava/lang/String;Z)V", args);
        });
    }
    void stopMusic() override { call("stopGameMusic", "()V", nullptr); }
    void pauseMusic() override { call("pauseGameMusic", "()V", nullptr); }
    void resumeMusic() override { call("resumeGameMusic", "()V", nullptr); }
    void setMusicVolume(float volume) override { callWithVolume("setGameMusicVolume", volume); }
    void playEffect(unsigned id, const std::string& file, bool loop) override {
        withPath(file, [&](jstring path) {
            jvalue args[3];
            args[0].i = jint(id);
            args[1].l = path;
            args[2].z = loop ? JNI_TRUE : JNI_FALSE;
            call("playGameEffect", "(ILjava/lang/String;Z)V", args);
        });
    }
    void stopEffect(unsigned id) override {
        jvalue args[1];
        args[0].i = jint(id);
        call("stopGameEffect", "(I)V", args);
    }
    void stopAllEffects() override { call("stopAllGameEffects", "()V", nullptr); }
    void setEffectsVolume(float volume) override { callWithVolume("setGameEffectsVolume", volume); }

private:
    void callWithVolume(const char* name, float volume) {
        jvalue args[1];
        args[0].f = volume;
        call(name, "(F)V", args);
    }

    // The resource's full path as a Java string for the duration of `use`.
    template <typename Use>
    void withPath(const std::string& file, Use use) {
        JNIEnv* env = jniEnvFor(vm_);
        if (!env) return;
        std::string path = wf::Files::fullPathFor(file);
        // With no full path found, the bare name is passed on.
        jstring text = env->NewStringUTF((path.empty() ? file : path).c_str());
        if (!text) {
            // A null string leaves a Java exception pending, and most JNI calls are not allowed
            // until it is cleared.
            env->ExceptionClear();
            return;
        }
        use(text);
        // Local references otherwise last until the native method returns to Java, so many sounds
        // in one frame would pile up.
        env->DeleteLocalRef(text);
    }

    void call(const char* name, const char* signature, const jvalue* args) {
        JNIEnv* env = jniEnvFor(vm_);
        if (!env) return;
        StaticCallResult result = callStaticMethod(env, kActivityClass, name, signature, args);
        if (result == StaticCallResult::Called) return;
        // Once per method: a host without sound would otherwise fill the log every frame.
        if (!reported_.insert(name).second) return;
        if (result == StaticCallResult::Missing) wf::log("Audio: the host has no static method %s%s", name, signature);
        else wf::log("Audio: the host's %s threw; ignored", name);
    }

    // The VM is kept because a JNIEnv is valid only on its own thread.
    JavaVM* vm_;
    std::set<std::string> reported_;
};

} // namespace

std::unique_ptr<wf::AudioBackend> createJniAudioBackend(JavaVM* vm) { return std::make_unique<JniAudioBackend>(vm); }
