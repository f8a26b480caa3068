// One call of a static Java method of the host by class path, name and
// signature. A Java exception is never left pending: a missing class or method
// and a method that throws are cleared here, and the caller is told which.
#pragma once

#include <jni.h>

enum class StaticCallResult { Called, Missing, Threw };

// Calls a method returning void, or (returnsObject) one returning an object,
// which is dropped. `args` may be null for a method without arguments.
StaticCallResult callStaticMethod(JNIEnv* env, const char* classPath, const char* name, const char* signature,
                                  const jvalue* args, bool returnsObject = false);

// The JNI environment of the calling thread (attached on demand), or nullptr.
JNIEnv* jniEnvFor(JavaVM* vm);
