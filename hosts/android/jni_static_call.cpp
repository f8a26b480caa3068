/*
 * Resolves a class, then a static method in it, and calls it, turning each way this can fail into
 * a result code. Every step that may raise a Java exception is followed by a check that clears it
 * before the next JNI call, and the class reference is released on each path that obtained one.
 */
#include "hosts/android/jni_static_call.h"

namespace {

// A Java exception left pending would make the next JNI call undefined.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace

StaticCallResult callStaticMethod(JNIEnv* env, const char* classPath, const char* name, const char* signature,
                                  const jvalue* args, bool returnsObject) {
    jclass hostClass = env->FindClass(classPath);
    if (!hostClass || clearPendingException(env)) {
        clearPendingException(env);
        return StaticCallResult::Missing;
    }
    jmethodID id = env->GetStaticMethodID(hostClass, name, signature);
    if (!id || clearPendingException(env)) {
        clearPendingException(env);
        env->DeleteLocalRef(hostClass);
        return StaticCallResult::Missing;
    }
    if (returnsObject) {
        jobject result = env->CallStaticObjectMethodA(hostClass, id, args);
        // The result is null when the method threw, but may also be null after a normal return, so
        // only the exception check below decides between Threw and Called.
        if (result) env->DeleteLocalRef(result);
    } else {
        env->CallStaticVoidMethodA(hostClass, id, args);
    }
    const bool threw = clearPendingException(env);
    env->DeleteLocalRef(hostClass);
    return threw ? StaticCallResult::Threw : StaticCallResult::Called;
}

JNIEnv* jniEnvFor(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    // A thread the JVM does not know yet is attached here; other failures, such as an unsupported
    // JNI version, give nullptr.
    if (status == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}
