/* The native side of the JNI benchmarks: an empty native method, and a loop of
 * CallIntMethod calls into Java. */
#include <jni.h>

JNIEXPORT void JNICALL Java_JNIKernels_empty(JNIEnv* env, jclass cls) {
    (void)env;
    (void)cls;
}

JNIEXPORT jint JNICALL Java_JNIKernels_callInts(JNIEnv* env, jclass cls, jobject target, jint count) {
    jmethodID next = (*env)->GetMethodID(env, (*env)->GetObjectClass(env, target), "next", "(I)I");
    jint sum = 0;
    jint i;
    (void)cls;
    for (i = 0; i < count; i++) sum += (*env)->CallIntMethod(env, target, next, i);
    return sum;
}
