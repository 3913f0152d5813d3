/*
 * The profiler interface of the Varne virtual machine (JVMPI, interface versions 1 and
 * 1.1): the event numbers, the event record, the dump formats and the interface table that
 * an agent obtains through the JavaVM's GetEnv with JVMPI_VERSION_1 or JVMPI_VERSION_1_1.
 *
 * The numbers, the slot order of the table and the layouts of the records are the
 * published ones, so that an agent built against any header of the same interface finds
 * everything in its place. An agent stores its NotifyEvent callback in the table and then
 * enables the events it wants:
 *
 *     JVMPI_Interface* jvmpi;
 *     (*vm)->GetEnv(vm, (void**)&jvmpi, JVMPI_VERSION_1);
 *     jvmpi->NotifyEvent = notify;
 *     jvmpi->EnableEvent(JVMPI_EVENT_CLASS_LOAD, NULL);
 */
#ifndef VARNE_JVMPI_H
#define VARNE_JVMPI_H

#include "jni.h"

#ifdef __cplusplus
extern "C" {
#endif

#define JVMPI_VERSION_1 ((jint)0x10000001)
#define JVMPI_VERSION_1_1 ((jint)0x10000002)

/* Object IDs name objects for the agent; they stay valid while the object lives. */
struct _jobjectID;
typedef struct _jobjectID* jobjectID;

typedef struct _JVMPI_RawMonitor* JVMPI_RawMonitor;

/* Return codes. */
#define JVMPI_SUCCESS ((jint)0)
#define JVMPI_NOT_AVAILABLE ((jint)1)
#define JVMPI_FAIL ((jint)-1)

/* Thread priorities of CreateSystemThread. */
#define JVMPI_MINIMUM_PRIORITY 1
#define JVMPI_MAXIMUM_PRIORITY 10
#define JVMPI_NORMAL_PRIORITY 5

/* Thread status of GetThreadStatus: a state, plus the flags. */
#define JVMPI_THREAD_RUNNABLE 1
#define JVMPI_THREAD_MONITOR_WAIT 2
#define JVMPI_THREAD_CONDVAR_WAIT 3
#define JVMPI_THREAD_SUSPENDED 0x8000
#define JVMPI_THREAD_INTERRUPTED 0x4000

/* Kinds of an allocated object (obj_alloc.is_array) and of primitive array elements. */
#define JVMPI_NORMAL_OBJECT 0
#define JVMPI_CLASS 2
#define JVMPI_BOOLEAN 4
#define JVMPI_CHAR 5
#define JVMPI_FLOAT 6
#define JVMPI_DOUBLE 7
#define JVMPI_BYTE 8
#define JVMPI_SHORT 9
#define JVMPI_INT 10
#define JVMPI_LONG 11

/* Event numbers. */
#define JVMPI_EVENT_METHOD_ENTRY ((jint)1)
#define JVMPI_EVENT_METHOD_ENTRY2 ((jint)2)
#define JVMPI_EVENT_METHOD_EXIT ((jint)3)
#define JVMPI_EVENT_OBJECT_ALLOC ((jint)4)
#define JVMPI_EVENT_OBJECT_FREE ((jint)5)
#define JVMPI_EVENT_OBJECT_MOVE ((jint)6)
#define JVMPI_EVENT_COMPILED_METHOD_LOAD ((jint)7)
#define JVMPI_EVENT_COMPILED_METHOD_UNLOAD ((jint)8)
#define JVMPI_EVENT_INSTRUCTION_START ((jint)9)
#define JVMPI_EVENT_THREAD_START ((jint)33)
#define JVMPI_EVENT_THREAD_END ((jint)34)
#define JVMPI_EVENT_CLASS_LOAD_HOOK ((jint)35)
#define JVMPI_EVENT_HEAP_DUMP ((jint)37)
#define JVMPI_EVENT_JNI_GLOBALREF_ALLOC ((jint)38)
#define JVMPI_EVENT_JNI_GLOBALREF_FREE ((jint)39)
#define JVMPI_EVENT_JNI_WEAK_GLOBALREF_ALLOC ((jint)40)
#define JVMPI_EVENT_JNI_WEAK_GLOBALREF_FREE ((jint)41)
#define JVMPI_EVENT_CLASS_LOAD ((jint)42)
#define JVMPI_EVENT_CLASS_UNLOAD ((jint)43)
#define JVMPI_EVENT_DATA_DUMP_REQUEST ((jint)44)
#define JVMPI_EVENT_DATA_RESET_REQUEST ((jint)45)
#define JVMPI_EVENT_JVM_INIT_DONE ((jint)46)
#define JVMPI_EVENT_JVM_SHUT_DOWN ((jint)47)
#define JVMPI_EVENT_ARENA_NEW ((jint)48)
#define JVMPI_EVENT_ARENA_DELETE ((jint)49)
#define JVMPI_EVENT_OBJECT_DUMP ((jint)50)
#define JVMPI_EVENT_RAW_MONITOR_CONTENDED_ENTER ((jint)51)
#define JVMPI_EVENT_RAW_MONITOR_CONTENDED_ENTERED ((jint)52)
#define JVMPI_EVENT_RAW_MONITOR_CONTENDED_EXIT ((jint)53)
#define JVMPI_EVENT_MONITOR_CONTENDED_ENTER ((jint)54)
#define JVMPI_EVENT_MONITOR_CONTENDED_ENTERED ((jint)55)
#define JVMPI_EVENT_MONITOR_CONTENDED_EXIT ((jint)56)
#define JVMPI_EVENT_MONITOR_WAIT ((jint)57)
#define JVMPI_EVENT_MONITOR_WAITED ((jint)58)
#define JVMPI_EVENT_MONITOR_DUMP ((jint)59)
#define JVMPI_EVENT_GC_START ((jint)60)
#define JVMPI_EVENT_GC_FINISH ((jint)61)
#define JVMPI_MAX_EVENT_TYPE_VAL ((jint)61)

/* An event the agent asked for with RequestEvent carries this bit in its type. */
#define JVMPI_REQUESTED_EVENT ((jint)0x10000000)

/* Heap dump levels (JVMPI_HeapDumpArg). */
#define JVMPI_DUMP_LEVEL_0 ((jint)0)
#define JVMPI_DUMP_LEVEL_1 ((jint)1)
#define JVMPI_DUMP_LEVEL_2 ((jint)2)

/* Record tags of the heap dump. */
#define JVMPI_GC_ROOT_UNKNOWN 0xff
#define JVMPI_GC_ROOT_JNI_GLOBAL 0x01
#define JVMPI_GC_ROOT_JNI_LOCAL 0x02
#define JVMPI_GC_ROOT_JAVA_FRAME 0x03
#define JVMPI_GC_ROOT_NATIVE_STACK 0x04
#define JVMPI_GC_ROOT_STICKY_CLASS 0x05
#define JVMPI_GC_ROOT_THREAD_BLOCK 0x06
#define JVMPI_GC_ROOT_MONITOR_USED 0x07
#define JVMPI_GC_CLASS_DUMP 0x20
#define JVMPI_GC_INSTANCE_DUMP 0x21
#define JVMPI_GC_OBJ_ARRAY_DUMP 0x22
#define JVMPI_GC_PRIM_ARRAY_DUMP 0x23

/* Record kinds of the monitor dump. */
#define JVMPI_MONITOR_JAVA 0x01
#define JVMPI_MONITOR_RAW 0x02

typedef struct {
    jint lineno;           /* -1 unknown, -2 compiled, -3 native */
    jmethodID method_id;
} JVMPI_CallFrame;

typedef struct {
    JNIEnv* env_id;
    jint num_frames;
    JVMPI_CallFrame* frames;  /* newest first */
} JVMPI_CallTrace;

typedef struct {
    char* field_name;
    char* field_signature;
} JVMPI_Field;

typedef struct {
    jint heap_dump_level;
} JVMPI_HeapDumpArg;

typedef struct {
    jint offset;
    jint lineno;
} JVMPI_Lineno;

typedef struct {
    char* method_name;
    char* method_signature;
    jint start_lineno;
    jint end_lineno;
    jmethodID method_id;
} JVMPI_Method;

typedef struct {
    jint event_type;  /* an event number, with JVMPI_REQUESTED_EVENT when requested */
    JNIEnv* env_id;   /* the thread that raised the event */
    union {
        struct {
            const char* class_name;
            const char* source_name;
            jint num_interfaces;
            jint num_methods;
            JVMPI_Method* methods;
            jint num_static_fields;
            JVMPI_Field* statics;
            jint num_instance_fields;
            JVMPI_Field* instances;
            jobjectID class_id;
        } class_load;
        struct {
            jobjectID class_id;
        } class_unload;
        struct {
            unsigned char* class_data;
            jint class_data_len;
            unsigned char* new_class_data;
            jint new_class_data_len;
            void* (*malloc_f)(unsigned int);
        } class_load_hook;
        struct {
            jint arena_id;
            jobjectID class_id;
            jint is_array;
            jint size;
            jobjectID obj_id;
        } obj_alloc;
        struct {
            jobjectID obj_id;
        } obj_free;
        struct {
            jint arena_id;
            jobjectID obj_id;
            jint new_arena_id;
            jobjectID new_obj_id;
        } obj_move;
        struct {
            jint arena_id;
            const char* arena_name;
        } new_arena;
        struct {
            jint arena_id;
        } delete_arena;
        struct {
            jmethodID method_id;
        } method;
        struct {
            jmethodID method_id;
            jobjectID obj_id;
        } method_entry2;
        struct {
            jmethodID method_id;
            void* code_addr;
            jint code_size;
            jint lineno_table_size;
            JVMPI_Lineno* lineno_table;
        } compiled_method_load;
        struct {
            jmethodID method_id;
        } compiled_method_unload;
        struct {
            const char* thread_name;
            const char* group_name;
            const char* parent_name;
            jobjectID thread_id;
            JNIEnv* thread_env_id;
        } thread_start;
        struct {
            jint dump_level;
            char* begin;
            char* end;
            jint num_traces;
            JVMPI_CallTrace* traces;
        } heap_dump;
        struct {
            jint data_len;
            char* data;
        } object_dump;
        struct {
            char* begin;
            char* end;
            jint num_traces;
            JVMPI_CallTrace* traces;
            jint* threads_status;
        } monitor_dump;
        struct {
            jobjectID object;
        } monitor;
        struct {
            jobjectID object;
            jlong timeout;
        } monitor_wait;
        struct {
            const char* name;
            JVMPI_RawMonitor id;
        } raw_monitor;
        struct {
            jobjectID obj_id;
            jobject ref_id;
        } jni_globalref_alloc;
        struct {
            jobject ref_id;
        } jni_globalref_free;
        struct {
            jlong used_objects;
            jlong used_object_space;
            jlong total_object_space;
        } gc_info;
    } u;
} JVMPI_Event;

typedef struct {
    jint version;
    /* Set by the agent; the VM calls it for every event it posts. */
    void (*NotifyEvent)(JVMPI_Event* event);

    jint (*EnableEvent)(jint event_type, void* arg);
    jint (*DisableEvent)(jint event_type, void* arg);
    jint (*RequestEvent)(jint event_type, void* arg);

    void (*GetCallTrace)(JVMPI_CallTrace* trace, jint depth);
    void (*ProfilerExit)(jint exit_code);

    JVMPI_RawMonitor (*RawMonitorCreate)(char* lock_name);
    void (*RawMonitorEnter)(JVMPI_RawMonitor lock_id);
    void (*RawMonitorExit)(JVMPI_RawMonitor lock_id);
    void (*RawMonitorWait)(JVMPI_RawMonitor lock_id, jlong ms);
    void (*RawMonitorNotifyAll)(JVMPI_RawMonitor lock_id);
    void (*RawMonitorDestroy)(JVMPI_RawMonitor lock_id);

    jlong (*GetCurrentThreadCpuTime)(void);
    void (*SuspendThread)(JNIEnv* env);
    void (*ResumeThread)(JNIEnv* env);
    jint (*GetThreadStatus)(JNIEnv* env);
    jboolean (*ThreadHasRun)(JNIEnv* env);
    jint (*CreateSystemThread)(char* name, jint priority, void (*f)(void*));

    void (*SetThreadLocalStorage)(JNIEnv* env_id, void* ptr);
    void* (*GetThreadLocalStorage)(JNIEnv* env_id);

    void (*DisableGC)(void);
    void (*EnableGC)(void);
    void (*RunGC)(void);

    jobjectID (*GetThreadObject)(JNIEnv* env);
    jobjectID (*GetMethodClass)(jmethodID mid);

    jobject (*jobjectID2jobject)(jobjectID jid);
    jobjectID (*jobject2jobjectID)(jobject jobj);

    void (*SuspendThreadList)(jint reqCount, JNIEnv** reqList, jint* results);
    void (*ResumeThreadList)(jint reqCount, JNIEnv** reqList, jint* results);
} JVMPI_Interface;

#ifdef __cplusplus
}
#endif

#endif /* VARNE_JVMPI_H */
