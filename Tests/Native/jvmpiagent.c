/*
 * A profiler agent for the tests of the profiler interface, loaded with
 * -Xrunjvmpiagent:<options> (options separated by ','):
 *   file=PATH       where the report goes (required)
 *   events=A+B+...  the events to enable: init, shutdown, class, unload, thread, gc, alloc,
 *                   method
 *   mark=NAME       the class (internal name) whose allocations are reported one by one
 *   disable=N       disables OBJECT_ALLOC after N allocations of the marked class
 *   request         asks from inside the callbacks for the requested forms of THREAD_START
 *                   and CLASS_LOAD (the VM must not deadlock)
 *   rungc           asks for a collection (RunGC) when initialisation is done
 *   gccontrol       when initialisation is done: RunGC with the collector disabled
 *                   (DisableGC), then again after EnableGC
 *   peek            each worker thread's start reads the main thread's call trace
 *   fail            JVM_OnLoad returns an error
 * The report has one line per event of interest; writes are serialised by a raw monitor.
 */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "jvmpi.h"

static JVMPI_Interface* jvmpi;
static FILE* out;
static JVMPI_RawMonitor lock;
static char mark[256];
static int disableAfter = -1;
static int markedSeen;
static int request;
static int runGC;
static int gcControl;
static int peek;
static JNIEnv* mainEnv;

/* Class IDs with their names, from CLASS_LOAD; methods of the program's classes with theirs. */
#define MAX_CLASSES 4096
static struct {
    jobjectID id;
    char* name;
} classes[MAX_CLASSES];
static int classCount;
static struct {
    jmethodID id;
    char* name;
} methods[256];
static int methodCount;

/* Per-thread method counts, kept in the thread-local storage word. */
struct Counts {
    long entries;
    long exits;
};

static void report(const char* format, ...) {
    va_list args;
    va_start(args, format);
    jvmpi->RawMonitorEnter(lock);
    vfprintf(out, format, args);
    fflush(out);
    jvmpi->RawMonitorExit(lock);
    va_end(args);
}

static const char* className(jobjectID id) {
    int i;
    for (i = 0; i < classCount; i++)
        if (classes[i].id == id) return classes[i].name;
    return "?";
}

static const char* methodName(jmethodID id) {
    int i;
    for (i = 0; i < methodCount; i++)
        if (methods[i].id == id) return methods[i].name;
    return "?";
}

static struct Counts* countsOf(JNIEnv* env) {
    struct Counts* counts = (struct Counts*)jvmpi->GetThreadLocalStorage(env);
    if (counts == NULL) {
        counts = (struct Counts*)calloc(1, sizeof *counts);
        jvmpi->SetThreadLocalStorage(env, counts);
    }
    return counts;
}

static void onClassLoad(JVMPI_Event* event) {
    int requested = (event->event_type & JVMPI_REQUESTED_EVENT) != 0;
    const char* name = event->u.class_load.class_name;
    int i;
    if (requested) {
        report("requested-class %s\n", name);
        return;
    }
    jvmpi->RawMonitorEnter(lock);
    if (classCount < MAX_CLASSES) {
        classes[classCount].id = event->u.class_load.class_id;
        classes[classCount].name = strdup(name);
        classCount++;
    }
    /* The program's own classes (default package) name their methods for the call traces. */
    if (strchr(name, '/') == NULL) {
        for (i = 0; i < event->u.class_load.num_methods && methodCount < 256; i++) {
            methods[methodCount].id = event->u.class_load.methods[i].method_id;
            methods[methodCount].name = strdup(event->u.class_load.methods[i].method_name);
            methodCount++;
        }
    }
    jvmpi->RawMonitorExit(lock);
    report("class %s\n", name);
    if (strcmp(name, mark) == 0) {
        report("class-detail %s methods=%d instance-fields=%d\n", name, (int)event->u.class_load.num_methods,
               (int)event->u.class_load.num_instance_fields);
        if (request) jvmpi->RequestEvent(JVMPI_EVENT_CLASS_LOAD, event->u.class_load.class_id);
    }
}

static void onAlloc(JVMPI_Event* event) {
    const char* name;
    if (event->u.obj_alloc.is_array == JVMPI_INT) {
        report("alloc-int-array size=%d\n", (int)event->u.obj_alloc.size);
        return;
    }
    name = className(event->u.obj_alloc.class_id);
    if (mark[0] == 0 || strcmp(name, mark) != 0) return;
    {
        JVMPI_CallFrame frames[8];
        JVMPI_CallTrace trace;
        trace.env_id = event->env_id;
        trace.frames = frames;
        trace.num_frames = 0;
        jvmpi->GetCallTrace(&trace, 8);
        report("alloc %s size=%d frames=%d\n", name, (int)event->u.obj_alloc.size, (int)trace.num_frames);
        if (trace.num_frames > 0) report("alloc-top %s line=%d\n", methodName(frames[0].method_id), (int)frames[0].lineno);
    }
    if (++markedSeen == disableAfter) jvmpi->DisableEvent(JVMPI_EVENT_OBJECT_ALLOC, NULL);
}

static void notify(JVMPI_Event* event) {
    switch (event->event_type & ~JVMPI_REQUESTED_EVENT) {
        case JVMPI_EVENT_JVM_INIT_DONE:
            report("init\n");
            if (runGC) jvmpi->RunGC();
            if (gcControl) {
                jvmpi->DisableGC();
                report("gc-disabled-run\n");
                jvmpi->RunGC();
                jvmpi->EnableGC();
                report("gc-enabled-run\n");
                jvmpi->RunGC();
            }
            break;
        case JVMPI_EVENT_JVM_SHUT_DOWN: report("shutdown\n"); break;
        case JVMPI_EVENT_CLASS_LOAD: onClassLoad(event); break;
        case JVMPI_EVENT_THREAD_START: {
            int requested = (event->event_type & JVMPI_REQUESTED_EVENT) != 0;
            report("%sthread-start %s\n", requested ? "requested-" : "", event->u.thread_start.thread_name);
            if (strcmp(event->u.thread_start.thread_name, "main") == 0) mainEnv = event->u.thread_start.thread_env_id;
            if (requested || strncmp(event->u.thread_start.thread_name, "worker", 6) != 0) break;
            if (request) jvmpi->RequestEvent(JVMPI_EVENT_THREAD_START, event->u.thread_start.thread_env_id);
            if (peek && mainEnv != NULL) {
                JVMPI_CallFrame frames[16];
                JVMPI_CallTrace trace;
                int i, inMain = 0;
                trace.env_id = mainEnv;
                trace.frames = frames;
                trace.num_frames = 0;
                jvmpi->GetCallTrace(&trace, 16);
                for (i = 0; i < trace.num_frames; i++) inMain |= strcmp(methodName(frames[i].method_id), "main") == 0;
                report("peek %s main-frames=%d in-main=%d\n", event->u.thread_start.thread_name, (int)trace.num_frames, inMain);
            }
            break;
        }
        case JVMPI_EVENT_THREAD_END: {
            struct Counts* counts = (struct Counts*)jvmpi->GetThreadLocalStorage(event->env_id);
            report("thread-end %s\n", event->u.thread_start.thread_name);
            if (counts != NULL)
                report("methods %s entries=%ld exits=%ld\n", event->u.thread_start.thread_name, counts->entries,
                       counts->exits);
            break;
        }
        case JVMPI_EVENT_CLASS_UNLOAD: report("class-unload %s\n", className(event->u.class_unload.class_id)); break;
        case JVMPI_EVENT_GC_START: report("gc-start\n"); break;
        case JVMPI_EVENT_GC_FINISH:
            report("gc-finish objects=%ld used=%ld\n", (long)event->u.gc_info.used_objects,
                   (long)event->u.gc_info.used_object_space);
            break;
        case JVMPI_EVENT_OBJECT_ALLOC: onAlloc(event); break;
        case JVMPI_EVENT_METHOD_ENTRY: countsOf(event->env_id)->entries++; break;
        case JVMPI_EVENT_METHOD_EXIT: countsOf(event->env_id)->exits++; break;
        default: break;
    }
}

static void enable(const char* name) {
    static const struct {
        const char* name;
        jint events[2];
    } table[] = {
        {"init", {JVMPI_EVENT_JVM_INIT_DONE, 0}},
        {"shutdown", {JVMPI_EVENT_JVM_SHUT_DOWN, 0}},
        {"class", {JVMPI_EVENT_CLASS_LOAD, 0}},
        {"unload", {JVMPI_EVENT_CLASS_UNLOAD, 0}},
        {"thread", {JVMPI_EVENT_THREAD_START, JVMPI_EVENT_THREAD_END}},
        {"gc", {JVMPI_EVENT_GC_START, JVMPI_EVENT_GC_FINISH}},
        {"alloc", {JVMPI_EVENT_OBJECT_ALLOC, 0}},
        {"method", {JVMPI_EVENT_METHOD_ENTRY, JVMPI_EVENT_METHOD_EXIT}},
    };
    size_t i;
    int j;
    for (i = 0; i < sizeof table / sizeof table[0]; i++) {
        if (strcmp(table[i].name, name) != 0) continue;
        for (j = 0; j < 2; j++)
            if (table[i].events[j] != 0 && jvmpi->EnableEvent(table[i].events[j], NULL) != JVMPI_SUCCESS)
                fprintf(out, "enable-failed %d\n", (int)table[i].events[j]);
        return;
    }
    fprintf(out, "unknown-event %s\n", name);
}

JNIEXPORT jint JNICALL JVM_OnLoad(JavaVM* vm, char* options, void* reserved) {
    char* copy = strdup(options != NULL ? options : "");
    char* events = NULL;
    char* item;
    char* save = NULL;
    (void)reserved;
    for (item = strtok_r(copy, ",", &save); item != NULL; item = strtok_r(NULL, ",", &save)) {
        if (strncmp(item, "file=", 5) == 0) out = fopen(item + 5, "w");
        else if (strncmp(item, "events=", 7) == 0) events = item + 7;
        else if (strncmp(item, "mark=", 5) == 0) snprintf(mark, sizeof mark, "%s", item + 5);
        else if (strncmp(item, "disable=", 8) == 0) disableAfter = atoi(item + 8);
        else if (strcmp(item, "request") == 0) request = 1;
        else if (strcmp(item, "rungc") == 0) runGC = 1;
        else if (strcmp(item, "gccontrol") == 0) gcControl = 1;
        else if (strcmp(item, "peek") == 0) peek = 1;
        else if (strcmp(item, "fail") == 0) return JNI_ERR;
    }
    if (out == NULL) return JNI_ERR;
    if ((*vm)->GetEnv(vm, (void**)&jvmpi, JVMPI_VERSION_1) != JNI_OK || jvmpi == NULL) {
        fprintf(out, "no-interface\n");
        fclose(out);
        return JNI_ERR;
    }
    fprintf(out, "version %x\n", (unsigned)jvmpi->version);
    /* The dumps are only ever requested; an event number beyond the last fails. */
    fprintf(out, "enable-heap-dump %d\n", (int)jvmpi->EnableEvent(JVMPI_EVENT_HEAP_DUMP, NULL));
    fprintf(out, "enable-62 %d\n", (int)jvmpi->EnableEvent(62, NULL));
    lock = jvmpi->RawMonitorCreate(NULL);
    jvmpi->NotifyEvent = notify;
    if (events != NULL) {
        char* save2 = NULL;
        for (item = strtok_r(events, "+", &save2); item != NULL; item = strtok_r(NULL, "+", &save2)) enable(item);
    }
    fflush(out);
    return JNI_OK;
}
