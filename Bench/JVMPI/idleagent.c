/*
 * A profiler agent that takes the interface and installs its callback but enables no event:
 * what the VM's event hooks cost when an agent is loaded and listens to nothing. Loaded with
 * -Xrunidleagent (Bench/jvmpi_bench.py).
 */
#include "jvmpi.h"

static JVMPI_Interface* jvmpi;
static volatile long events;

static void notify(JVMPI_Event* event) {
    (void)event;
    events++;
}

JNIEXPORT jint JNICALL JVM_OnLoad(JavaVM* vm, char* options, void* reserved) {
    (void)options;
    (void)reserved;
    if ((*vm)->GetEnv(vm, (void**)&jvmpi, JVMPI_VERSION_1) != JNI_OK || jvmpi == NULL) return JNI_ERR;
    jvmpi->NotifyEvent = notify;
    return JNI_OK;
}
