/* A library whose JNI_OnLoad refuses to be loaded. */
#include <jni.h>

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
    (void)vm;
    (void)reserved;
    return JNI_ERR;
}
