/* A library that needs a function nobody defines: loading it must fail cleanly. */
#include <jni.h>

extern int varne_test_symbol_nobody_defines(int);

JNIEXPORT jint JNICALL Java_JNIBasics_neverLinked(JNIEnv* env, jclass cls) {
    (void)env;
    (void)cls;
    return varne_test_symbol_nobody_defines(1);
}
