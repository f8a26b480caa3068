// The JNI host bridge: the table of host methods and the calls into Java.

#include "hosts/android/jni_host_bridge.h"

#include <array>
#include <cstring>

#include "engine/base/log.h"

namespace {

constexpr const char* kAppClass = "com/plumtek/wumblenest/wumblefold";
constexpr const char* kJniClass = "com/quorvendale/vistakit/jni/AndroidJNI";
constexpr const char* kActivityClass = "org/vistakit/lib/VistakitActivity";
constexpr const char* kAnalyticsClass = "org/vistakit/lib/VistakitGoogleAnalytics";
constexpr const char* kAppSignature = "()Lcom/plumtek/wumblenest/wumblefold;";
constexpr const char* kStringSignature = "(Ljava/lang/String;)V";

enum class Returns { Void, Object };

struct HostMethod {
    const char* operation;
    const char* classPath;
    const char* signature;
    bool takesText;
    Returns returns;
    bool analytics;
};

constexpr std::array<HostMethod, 10> kHostMethods = {{
    {"showMore", kAppClass, kAppSignature, false, Returns::Object, false},
    {"hideMore", kAppClass, kAppSignature, false, Returns::Object, false},
    {"mainScreenTrue", kAppClass, kAppSignature, false, Returns::Object, false},
    {"mainScreenFalse", kAppClass, kAppSignature, false, Returns::Object, false},
    {"getInstance", kAppClass, kAppSignature, false, Returns::Object, false},
    {"call_multilang", kAppClass, kStringSignature, true, Returns::Void, false},
    {"SaveImageAndroidJNI", kJniClass, kStringSignature, true, Returns::Void, false},
    {"showInterstitialAd", kActivityClass, "()V", false, Returns::Void, false},
    {"sendScreen", kAnalyticsClass, kStringSignature, true, Returns::Void, true},
    {"setTrackerWithTrackingId", kAnalyticsClass, kStringSignature, true, Returns::Void, true},
}};

const HostMethod* findHostMethod(const std::string& operation) {
    for (const HostMethod& method : kHostMethods) {
        if (operation == method.operation) return &method;
    }
    return nullptr;
}

// A Java exception left pending would make the next JNI call undefined.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void reportMissing(const HostMethod& method) {
    if (method.analytics) wf::logTagged("GoogleAnalyticsJni", "Failed to find static method of %s", method.operation);
}

} // namespace

JNIEnv* jniEnvFor(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

void JniHostBridge::call(const std::string& operation, const std::string& argument) {
    const HostMethod* method = findHostMethod(operation);
    if (!method) {
        wf::log("JNI host: no host method for %s", operation.c_str());
        return;
    }
    JNIEnv* env = jniEnvFor(vm_);
    if (!env) return;

    jclass hostClass = env->FindClass(method->classPath);
    if (!hostClass || clearPendingException(env)) {
        clearPendingException(env);
        reportMissing(*method);
        return;
    }
    jmethodID id = env->GetStaticMethodID(hostClass, method->operation, method->signature);
    if (!id || clearPendingException(env)) {
        clearPendingException(env);
        env->DeleteLocalRef(hostClass);
        reportMissing(*method);
        return;
    }

    jstring text = method->takesText ? env->NewStringUTF(argument.c_str()) : nullptr;
    if (method->takesText && (!text || clearPendingException(env))) {
        env->DeleteLocalRef(hostClass);
        return;
    }
    if (method->returns == Returns::Object) {
        jobject result = env->CallStaticObjectMethod(hostClass, id);
        if (result) env->DeleteLocalRef(result);
    } else if (text) {
        env->CallStaticVoidMethod(hostClass, id, text);
    } else {
        env->CallStaticVoidMethod(hostClass, id);
    }
    if (clearPendingException(env)) wf::log("JNI host: %s threw; ignored", method->operation);

    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(hostClass);
}
