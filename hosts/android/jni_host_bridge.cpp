// The JNI host bridge: the table of host methods and the calls into Java.

#include "hosts/android/jni_host_bridge.h"

#include <array>
#include <cstring>

#include "engine/base/log.h"
#include "hosts/android/jni_static_call.h"

namespace {

constexpr const char* kAppClass = "com/plumtek/wumblenest/wumblefold";
constexpr const char* kJniClass = "com/quorvendale/vistakit/jni/AndroidJNI";
constexpr const char* kActivityClass = "org/vistakit/lib/VistakitActivity";
constexpr const char* kAnalyticsClass = "org/vistakit/lib/VistakitGoogleAnalytics";
// JNI finds a method by its exact descriptor, return type included, so this text has to change
// together with the Java declaration.
constexpr const char* kAppSignature = "()Lcom/plumtek/wumblenest/wumblefold;";
constexpr const char* kStringSignature = "(Ljava/lang/String;)V";

// Picks the JNI call family, and so must agree with the return type that ends the row's signature.
enum class Returns { Void, Object };

// One row per host call. The operation string does double duty: it is the key that call() looks up
// and the Java method name passed to JNI.
struct HostMethod {
    const char* operation;
    const char* classPath;
    const char* signature;
    // Must be true exactly when the signature has the String parameter, because call() passes a
    // null argument array otherwise.
    bool takesText;
    Returns returns;
    bool analytics;
};

// The count is written out: a new row needs it raised, and a count above the number of rows would
// leave entries whose null operation findHostMethod would compare against.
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

// Matches the whole name, case included. The result points into the constant table, so it stays
// valid and must not be freed.
const HostMethod* findHostMethod(const std::string& operation) {
    for (const HostMethod& method : kHostMethods) {
        if (operation == method.operation) return &method;
    }
    return nullptr;
}

void reportMissing(const HostMethod& method) {
    if (method.analytics) wf::logTagged("GoogleAnalyticsJni", "Failed to find static method of %s", method.operation);
}

} // namespace

void JniHostBridge::call(const std::string& operation, const std::string& argument) {
    const HostMethod* method = findHostMethod(operation);
    if (!method) {
        wf::log("JNI host: no host method for %s", operation.c_str());
        return;
    }
    JNIEnv* env = jniEnvFor(vm_);
    if (!env) return;

    // Starts zeroed so that text.l stays null for methods without text, which the clean-up at the
    // end relies on.
    jvalue text{};
    if (method->takesText) {
        text.l = env->NewStringUTF(argument.c_str());
        if (!text.l) {
            env->ExceptionClear(); // out of memory in the JVM: skip this call
            return;
        }
    }
    // Returns with no Java exception pending, whatever the outcome, so the logging and the release
    // of the string below can follow directly.
    StaticCallResult result = callStaticMethod(env, method->classPath, method->operation, method->signature,
                                               method->takesText ? &text : nullptr, method->returns == Returns::Object);
    if (result == StaticCallResult::Missing) reportMissing(*method);
    if (result == StaticCallResult::Threw) wf::log("JNI host: %s threw; ignored", method->operation);
    // A native thread that was attached to the JVM has no Java caller whose return would free
    // local references, so they would pile up with each call.
    if (text.l) env->DeleteLocalRef(text.l);
}
