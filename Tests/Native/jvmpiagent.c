/*
 * A profiler agent for the tests of the profiler interface, loaded with
 * -Xrunjvmpiagent:<options> (options separated by ','):
 *   file=PATH       where the report goes (required)
 *   events=A+B+...  the events to enable: init, shutdown, class, unload, thread, gc, alloc,
 *                   method, free, move, contend (the three contention events), wait
 *                   (wait and waited), data (data dump and reset requests)
 *   mark=NAME       the class (internal name) whose allocations are reported one by one
 *   disable=N       disables OBJECT_ALLOC after N allocations of the marked class
 *   request         asks from inside the callbacks for the requested forms of THREAD_START
 *                   and CLASS_LOAD (the VM must not deadlock)
 *   rungc           asks for a collection (RunGC) when initialisation is done
 *   gccontrol       when initialisation is done: RunGC with the collector disabled
 *                   (DisableGC), then again after EnableGC
 *   peek            each worker thread's start reads the main thread's call trace
 *   freelimit=N     disables OBJECT_FREE after N free events
 *   gcdumps         asks for the three dumps from inside the first GC_FINISH after the first
 *                   marked allocation (the heap dump cannot run inside a collection)
 *   fail            JVM_OnLoad returns an error
 * Dumps are asked for from the start of threads the program names for them: "dump-heap"
 * requests heap dumps at levels 0, 1 and 2 (each written raw to REPORT.heapN, with the class
 * table in REPORT.classes) and the object dump of the first marked object (REPORT.object);
 * "dump-monitors" requests the monitor dump, reported line by line.
 * The report has one line per event of interest; writes are serialised by a raw monitor.
 */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "jvmpi.h"

/* Turns profiler events into a text report and exercises the profiler interface from inside its
   own callbacks. JVM_OnLoad reads the options, opens the report, obtains jvmpi, creates lock,
   installs notify and then enables the chosen events. The VM calls notify, which dispatches to the
   on... handlers; they fill tables of classes, methods, threads and marked objects that later
   events look up, so names resolve only if the class and thread events are enabled. RequestEvent
   comes back into notify, and walkHeapDump relies on that happening before the request returns.
   The lock guards report lines and table inserts. */
static JVMPI_Interface* jvmpi;
static FILE* out;
/* Must exist before the first callback, since report enters it. JVM_OnLoad and enable write to the
   report without it. */
static JVMPI_RawMonitor lock;
/* Empty when no class is marked, which makes onAlloc skip ordinary objects. */
static char mark[256];
/* At -1 it cannot equal markedSeen, which counts up from 1, so allocation events stay on. */
static int disableAfter = -1;
/* Keeps counting after the marked table is full. */
static int markedSeen;
static int request;
static int runGC;
static int gcControl;
static int peek;
/* NULL until THREAD_START names a thread "main"; the peek option and mainInTraces compare or read
   stacks by it. */
static JNIEnv* mainEnv;
static char reportPath[1024];
/* A negative value means no limit. */
static int freeLimit = -1;
static long freesSeen;
static long freesAfterDisable;
/* Free events whose ID no longer gives an object when it is looked up. */
static long freedRefused;
static long movesSeen;
/* Kept so that requestDumps can later ask for an object that is already gone. */
static jobjectID firstFreed;
/* The first marked object allocated. It is set once and picks out the one monitor whose events and
   dump records are reported. */
static jobjectID guardId;
/* Used once: the GC_FINISH handler sets it back to 0 before asking for dumps. */
static int gcDumps;

/* The IDs of the marked class's objects in allocation order. */
#define MAX_MARKED 4096
static jobjectID marked[MAX_MARKED];
static int markedCount;

/* Thread names by env, from THREAD_START. */
static struct {
    /* Entries are added at THREAD_START and stay after the thread ends. */
    JNIEnv* env;
    char* name;
} threads[256];
static int threadCount;

/* Class IDs with their names, from CLASS_LOAD; methods of the program's classes with theirs. */
#define MAX_CLASSES 4096
static struct {
    jobjectID id;
    char* name;
    /* Needed to measure a class record in a heap dump, where each interface takes four bytes. */
    int interfaces;
    char* statics;   /* the first letter of each static field's signature */
    char* instances; /* name:signature,... of the instance fields */
} classes[MAX_CLASSES];
static int classCount;
static struct {
    jmethodID id;
    char* name;
} methods[256];
static int methodCount;

/* Per-thread method counts, kept in the thread-local storage word. */
struct Counts {
    /* Reached through the thread's own storage word, so each thread counts in its own record and
       THREAD_END can print the totals. */
    long entries;
    long exits;
};

/* Writes one piece of text under the lock so lines from different threads do not mix. It flushes
   every time, so what was reported survives an abrupt end of the process. */
static void report(const char* format, ...) {
    va_list args;
    va_start(args, format);
    jvmpi->RawMonitorEnter(lock);
    vfprintf(out, format, args);
    fflush(out);
    jvmpi->RawMonitorExit(lock);
    va_end(args);
}

/* Searches the table from the start. The "?" for an unknown ID is also a signal: onClassLoad tests
   for it to decide whether to add the class. */
static const char* className(jobjectID id) {
    int i;
    for (i = 0; i < classCount; i++)
        if (classes[i].id == id) return classes[i].name;
    return "?";
}

/* The table holds methods of classes without a package, up to 256, so a frame in a library method
   gives "?". */
static const char* methodName(jmethodID id) {
    int i;
    for (i = 0; i < methodCount; i++)
        if (methods[i].id == id) return methods[i].name;
    return "?";
}

/* Creates the zeroed record at the thread's first method event. The THREAD_END handler reads the
   storage word directly instead, so it does not create a record for a thread that had no such
   events. */
static struct Counts* countsOf(JNIEnv* env) {
    struct Counts* counts = (struct Counts*)jvmpi->GetThreadLocalStorage(env);
    if (counts == NULL) {
        counts = (struct Counts*)calloc(1, sizeof *counts);
        jvmpi->SetThreadLocalStorage(env, counts);
    }
    return counts;
}

/* Handles both the VM's own class events and the requested ones. Both first enter the class in the
   table, which walkHeapDump depends on; after that the requested ones stop early. */
static void onClassLoad(JVMPI_Event* event) {
    /* The requested form is the same event type with one more bit set. */
    int requested = (event->event_type & JVMPI_REQUESTED_EVENT) != 0;
    const char* name = event->u.class_load.class_name;
    int i;
    jvmpi->RawMonitorEnter(lock);
    /* A class that is already known is not added again when a request repeats its event. */
    if (classCount < MAX_CLASSES && className(event->u.class_load.class_id)[0] == '?') {
        int n = event->u.class_load.num_static_fields;
        size_t size = 1;
        /* The extra zeroed byte ends the string, so a class without static fields gets an empty
           one. */
        char* statics = (char*)calloc((size_t)n + 1, 1);
        char* instances;
        /* The first letter is enough to tell the size: primitives have one letter each, and
           objects and arrays begin with L or [. */
        for (i = 0; i < n; i++) statics[i] = event->u.class_load.statics[i].field_signature[0];
        for (i = 0; i < event->u.class_load.num_instance_fields; i++)
            size += strlen(event->u.class_load.instances[i].field_name) +
                    strlen(event->u.class_load.instances[i].field_signature) + 2;
        /* Zeroed memory is an empty string, which the first strcat needs. */
        instances = (char*)calloc(size, 1);
        for (i = 0; i < event->u.class_load.num_instance_fields; i++) {
            strcat(instances, event->u.class_load.instances[i].field_name);
            strcat(instances, ":");
            strcat(instances, event->u.class_load.instances[i].field_signature);
            strcat(instances, ",");
        }
        classes[classCount].id = event->u.class_load.class_id;
        classes[classCount].name = strdup(name);
        classes[classCount].interfaces = event->u.class_load.num_interfaces;
        classes[classCount].statics = statics;
        classes[classCount].instances = instances;
        /* Raised after the slot is filled, because className and classIndex read the table without
           taking the lock. */
        classCount++;
    }
    jvmpi->RawMonitorExit(lock);
    /* Stopping here keeps methods from being entered twice and ends the request option's round
       trip: the event requested below arrives with the bit set and goes no further. */
    if (requested) {
        /* Classes the agent asks about while reading a heap dump are not reported. */
        if (strcmp(name, mark) == 0) report("requested-class %s\n", name);
        return;
    }
    jvmpi->RawMonitorEnter(lock);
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
        /* Asked for after the lock is released, because the answer comes back through this same
           function. */
        if (request) jvmpi->RequestEvent(JVMPI_EVENT_CLASS_LOAD, event->u.class_load.class_id);
    }
}

/* Reports int arrays of any origin, and for plain objects of the marked class the ID, size and
   call trace. The marked class is recognised by name, so its CLASS_LOAD must have been seen. */
static void onAlloc(JVMPI_Event* event) {
    const char* name;
    /* The field holds a type code, not a flag: JVMPI_INT stands for an int array. */
    if (event->u.obj_alloc.is_array == JVMPI_INT) {
        report("alloc-int-array size=%d\n", (int)event->u.obj_alloc.size);
        return;
    }
    name = className(event->u.obj_alloc.class_id);
    /* An array of the marked class names it as its element class. */
    if (mark[0] == 0 || strcmp(name, mark) != 0 || event->u.obj_alloc.is_array != JVMPI_NORMAL_OBJECT) return;
    jvmpi->RawMonitorEnter(lock);
    if (markedCount < MAX_MARKED) marked[markedCount++] = event->u.obj_alloc.obj_id;
    /* Only the first marked allocation finds it NULL, so later ones leave it alone. */
    if (guardId == NULL) guardId = event->u.obj_alloc.obj_id;
    jvmpi->RawMonitorExit(lock);
    report("alloc-id %lu\n", (unsigned long)event->u.obj_alloc.obj_id);
    {
        JVMPI_CallFrame frames[8];
        JVMPI_CallTrace trace;
        trace.env_id = event->env_id;
        trace.frames = frames;
        /* Zeroed first, so if no trace is filled in the report shows no frames instead of a stray
           count. */
        trace.num_frames = 0;
        jvmpi->GetCallTrace(&trace, 8);
        report("alloc %s size=%d frames=%d\n", name, (int)event->u.obj_alloc.size, (int)trace.num_frames);
        /* Frame 0 is the innermost one, the method that was running at the allocation. */
        if (trace.num_frames > 0) report("alloc-top %s line=%d\n", methodName(frames[0].method_id), (int)frames[0].lineno);
    }
    /* With disable=3 the third marked allocation is still reported in full, and then the event is
       switched off. */
    if (++markedSeen == disableAfter) jvmpi->DisableEvent(JVMPI_EVENT_OBJECT_ALLOC, NULL);
}

/* Gives "none" for a NULL env, as for a monitor without an owner, and "?" for a thread whose start
   was not recorded. */
static const char* threadName(JNIEnv* env) {
    int i;
    if (env == NULL) return "none";
    for (i = 0; i < threadCount; i++)
        if (threads[i].env == env) return threads[i].name;
    return "?";
}

static int isMarked(jobjectID id) {
    int i;
    for (i = 0; i < markedCount; i++)
        if (marked[i] == id) return 1;
    return 0;
}

/* ---- Reading dumps: big-endian counts and values, IDs and envs in the machine's order. */

static unsigned long u4(const unsigned char* p) {
    /* Each byte is widened before the shift, so a high first byte does not land in the sign bit of
       an int. The bytes 0, 0, 1, 2 give 258. */
    return ((unsigned long)p[0] << 24) | ((unsigned long)p[1] << 16) | ((unsigned long)p[2] << 8) | p[3];
}

/* Copies the bytes because an ID in a dump can sit at any address, aligned or not. It reads a
   whole pointer while the callers step four bytes per ID, so the readers expect four-byte
   pointers. */
static void* word(const unsigned char* p) {
    void* value;
    memcpy(&value, p, sizeof value);
    return value;
}

static int classIndex(jobjectID id) {
    int i;
    for (i = 0; i < classCount; i++)
        if (classes[i].id == id) return i;
    return -1;
}

/* Works on signature letters. 0 means a reference, which the caller counts as a four-byte ID. */
static int valueSize(char letter) {
    switch (letter) {
        case 'B': case 'Z': return 1;
        case 'C': case 'S': return 2;
        case 'F': case 'I': return 4;
        case 'D': case 'J': return 8;
        default: return 0;
    }
}

/* Works on the interface's type codes, used by array records. An unknown code gives -1, which ends
   the walk since the length cannot be told. */
static int typeSize(int type) {
    switch (type) {
        case JVMPI_BOOLEAN: case JVMPI_BYTE: return 1;
        case JVMPI_CHAR: case JVMPI_SHORT: return 2;
        case JVMPI_FLOAT: case JVMPI_INT: return 4;
        case JVMPI_DOUBLE: case JVMPI_LONG: return 8;
        default: return -1;
    }
}

/* Walks a heap dump record by record. A class record's length depends on its class's
 * interfaces and static fields: a class not yet known is asked for with RequestEvent from
 * inside this callback. Returns the number of records, or -1 where the dump cannot be read. */
static long walkHeapDump(const unsigned char* p, const unsigned char* end, int level) {
    long records = 0;
    /* Records carry no overall length, so each case must move p exactly past its own; one wrong
       step makes the next tag nonsense. */
    while (p < end) {
        int tag = *p++;
        records++;
        switch (tag) {
            case JVMPI_GC_ROOT_JNI_GLOBAL: case JVMPI_GC_ROOT_NATIVE_STACK: case JVMPI_GC_ROOT_THREAD_BLOCK: p += 8; break;
            /* These roots have three four-byte words, the ones above two and the ones below just
               the object ID. */
            case JVMPI_GC_ROOT_JNI_LOCAL: case JVMPI_GC_ROOT_JAVA_FRAME: p += 12; break;
            case JVMPI_GC_ROOT_STICKY_CLASS: case JVMPI_GC_ROOT_MONITOR_USED: case JVMPI_GC_ROOT_UNKNOWN: p += 4; break;
            case JVMPI_GC_CLASS_DUMP: {
                jobjectID id = (jobjectID)word(p);
                int index = classIndex(id);
                const char* s;
                if (index < 0) {
                    /* The request makes onClassLoad add the class while this walk waits, which is
                       why the index is looked up again. If it is still missing, the record's
                       length is unknown. */
                    jvmpi->RequestEvent(JVMPI_EVENT_CLASS_LOAD, id);
                    index = classIndex(id);
                }
                if (index < 0) return -1;
                /* With two interfaces this is 32 + 8 = 40 bytes. */
                p += 32 + 4 * classes[index].interfaces;
                if (p[0] != 0 || p[1] != 0) return -1; /* no constant-pool entries */
                p += 2;
                /* References are in the record at every level, primitive values only at level 2.
                   For an int and an object field that is 4 bytes at level 1 and 8 at level 2. */
                for (s = classes[index].statics; *s; s++) {
                    int size = valueSize(*s);
                    if (size == 0) p += 4;
                    else if (level == JVMPI_DUMP_LEVEL_2) p += size;
                }
                break;
            }
            case JVMPI_GC_INSTANCE_DUMP:
                p += 4;
                /* After the object ID come one word, a byte count and that many bytes: a count of
                   12 moves p by 20. Level 0 has the ID alone. */
                if (level != JVMPI_DUMP_LEVEL_0) p += 8 + u4(p + 4);
                break;
            case JVMPI_GC_OBJ_ARRAY_DUMP:
                p += 4;
                /* Here the element count comes first, then one more word and four bytes per
                   element: three elements move p by 20. */
                if (level != JVMPI_DUMP_LEVEL_0) p += 8 + 4 * u4(p);
                break;
            case JVMPI_GC_PRIM_ARRAY_DUMP:
                p += 4;
                if (level != JVMPI_DUMP_LEVEL_0) {
                    unsigned long length = u4(p);
                    /* One byte of type code follows the four-byte length, hence the step of 5. Ten
                       chars then take another 20 bytes at level 2 and none at level 1. */
                    int size = typeSize(p[4]);
                    if (size < 0) return -1;
                    p += 5;
                    if (level == JVMPI_DUMP_LEVEL_2) p += length * (unsigned long)size;
                }
                break;
            default:
                return -1;
        }
    }
    /* Landing past the end also means that some record was misread, so it counts as a failure. */
    return p == end ? records : -1;
}

/* Writes the bytes unchanged to the report's path with a suffix, replacing an earlier file of that
   name. If the file cannot be opened nothing is written or reported. */
static void writeFile(const char* suffix, const void* data, size_t length) {
    char path[1100];
    FILE* file;
    snprintf(path, sizeof path, "%s.%s", reportPath, suffix);
    file = fopen(path, "wb");
    if (file == NULL) return;
    fwrite(data, 1, length, file);
    fclose(file);
}

static void writeClassTable(void) {
    char path[1100];
    FILE* file;
    int i;
    snprintf(path, sizeof path, "%s.classes", reportPath);
    file = fopen(path, "w");
    if (file == NULL) return;
    /* Held for the whole loop so that classes and marked objects are not added while the table is
       being written. */
    jvmpi->RawMonitorEnter(lock);
    /* A "-" takes the place of an empty list, so each line keeps its five columns. */
    for (i = 0; i < classCount; i++)
        fprintf(file, "%lu %s %d %s %s\n", (unsigned long)classes[i].id, classes[i].name, classes[i].interfaces,
                classes[i].statics[0] ? classes[i].statics : "-", classes[i].instances[0] ? classes[i].instances : "-");
    fprintf(file, "marked");
    for (i = 0; i < markedCount; i++) fprintf(file, " %lu", (unsigned long)marked[i]);
    fprintf(file, "\n");
    jvmpi->RawMonitorExit(lock);
    fclose(file);
}

/* Looks for a frame named "main" in the main thread's trace. With a count of 0 the traces are not
   touched, so they may be NULL. */
static int mainInTraces(JVMPI_CallTrace* traces, int count) {
    int i, j;
    for (i = 0; i < count; i++)
        if (traces[i].env_id == mainEnv)
            for (j = 0; j < traces[i].num_frames; j++)
                if (strcmp(methodName(traces[i].frames[j].method_id), "main") == 0) return 1;
    return 0;
}

static void onHeapDump(JVMPI_Event* event) {
    int level = event->u.heap_dump.dump_level;
    const unsigned char* begin = (const unsigned char*)event->u.heap_dump.begin;
    const unsigned char* end = (const unsigned char*)event->u.heap_dump.end;
    /* The walk may add classes to the table, so requestDumps writes the class table after its
       dumps. */
    long records = walkHeapDump(begin, end, level);
    char suffix[16];
    /* The name depends on the level alone, so a later dump of the same level replaces the file. */
    snprintf(suffix, sizeof suffix, "heap%d", level);
    writeFile(suffix, begin, (size_t)(end - begin));
    report("heap-dump level=%d records=%ld traces=%d null-traces=%d main-in-traces=%d\n", level, records,
           (int)event->u.heap_dump.num_traces, event->u.heap_dump.traces == NULL,
           mainInTraces(event->u.heap_dump.traces, event->u.heap_dump.num_traces));
}

static void onObjectDump(JVMPI_Event* event) {
    writeFile("object", event->u.object_dump.data, (size_t)event->u.object_dump.data_len);
    report("object-dump bytes=%d\n", (int)event->u.object_dump.data_len);
}

/* Reads a count and that many thread IDs, joins the names with "+" and moves the caller's position
   past the list. Two waiters take 4 + 8 = 12 bytes. An empty list gives "-", and names that do not
   fit are cut. */
static void waiterNames(const unsigned char** at, char* out, size_t size) {
    unsigned long n = u4(*at), i;
    out[0] = 0;
    *at += 4;
    for (i = 0; i < n; i++, *at += 4) {
        if (i > 0) strncat(out, "+", size - strlen(out) - 1);
        strncat(out, threadName((JNIEnv*)word(*at)), size - strlen(out) - 1);
    }
    if (n == 0) snprintf(out, size, "-");
}

/* Walks the monitor records in order, reporting raw monitors and the guard object's monitor and
   only counting the other Java ones. Then it prints the status of the three threads the test
   names. */
static void onMonitorDump(JVMPI_Event* event) {
    const unsigned char* p = (const unsigned char*)event->u.monitor_dump.begin;
    const unsigned char* end = (const unsigned char*)event->u.monitor_dump.end;
    long javaMonitors = 0;
    int i;
    while (p < end) {
        int kind = *p++;
        char entering[512], waiting[512];
        if (kind == JVMPI_MONITOR_JAVA) {
            jobjectID object = (jobjectID)word(p);
            JNIEnv* owner = (JNIEnv*)word(p + 4);
            unsigned long entries = u4(p + 8);
            /* Object, owner and entry count are four bytes each; the two variable lists follow,
               and they must be read in this order, entering before waiting. */
            p += 12;
            waiterNames(&p, entering, sizeof entering);
            waiterNames(&p, waiting, sizeof waiting);
            javaMonitors++;
            if (object == guardId)
                report("monitor-java marked owner=%s entries=%lu entering=%s waiting=%s\n", threadName(owner), entries,
                       entering, waiting);
        } else if (kind == JVMPI_MONITOR_RAW) {
            /* The record holds a pointer to the name, not its characters. */
            const char* name = (const char*)word(p);
            JNIEnv* owner = (JNIEnv*)word(p + 8);
            unsigned long entries = u4(p + 12);
            p += 16;
            waiterNames(&p, entering, sizeof entering);
            waiterNames(&p, waiting, sizeof waiting);
            report("monitor-raw %s owner=%s entries=%lu entering=%s waiting=%s\n", name, threadName(owner), entries,
                   entering, waiting);
        } else {
            /* The length of an unknown kind cannot be told, so the rest of the dump cannot be read
               either. */
            report("monitor-dump bad kind %d\n", kind);
            return;
        }
    }
    report("monitor-dump java-monitors=%ld\n", javaMonitors);
    for (i = 0; i < event->u.monitor_dump.num_traces; i++) {
        const char* name = threadName(event->u.monitor_dump.traces[i].env_id);
        /* The statuses run parallel to the traces, so one index serves both; the mask keeps the
           low byte of the status. */
        if (strcmp(name, "waiter") == 0 || strcmp(name, "blocked") == 0 || strcmp(name, "holder") == 0)
            report("monitor-thread %s status=%d frames=%d\n", name, (int)(event->u.monitor_dump.threads_status[i] & 0xff),
                   (int)event->u.monitor_dump.traces[i].num_frames);
    }
}

/* The dumps, asked for from the start of the threads the program names for them. */
static void requestDumps(const char* thread) {
    if (strcmp(thread, "dump-heap") == 0) {
        JVMPI_HeapDumpArg arg;
        int i, alive = 0;
        /* Each request is evaluated as an argument, before report takes the lock, so the callback
           can write its own lines first. */
        for (arg.heap_dump_level = 0; arg.heap_dump_level <= 2; arg.heap_dump_level++)
            report("request-heap-dump %d result=%d\n", (int)arg.heap_dump_level,
                   (int)jvmpi->RequestEvent(JVMPI_EVENT_HEAP_DUMP, &arg));
        writeClassTable();
        if (markedCount > 0)
            report("request-object-dump result=%d\n", (int)jvmpi->RequestEvent(JVMPI_EVENT_OBJECT_DUMP, marked[0]));
        /* Every marked object is alive and its ID still names it, however often it moved. */
        for (i = 0; i < markedCount; i++) alive += jvmpi->jobjectID2jobject(marked[i]) != NULL;
        report("marked-alive %d of %d\n", alive, markedCount);
        /* Stays NULL unless free events were enabled and one has arrived. */
        if (firstFreed != NULL)
            report("freed-id object=%d object-dump=%d\n", jvmpi->jobjectID2jobject(firstFreed) != NULL,
                   (int)jvmpi->RequestEvent(JVMPI_EVENT_OBJECT_DUMP, firstFreed));
    } else if (strcmp(thread, "dump-monitors") == 0) {
        /* Held across the requests so that the dump contains a raw monitor owned by this thread.
           The second one exists at the same time but is not entered. */
        JVMPI_RawMonitor held = jvmpi->RawMonitorCreate("agent-held");
        JVMPI_RawMonitor hidden = jvmpi->RawMonitorCreate("_hidden");
        jvmpi->RawMonitorEnter(held);
        report("request-monitor-dump result=%d\n", (int)jvmpi->RequestEvent(JVMPI_EVENT_MONITOR_DUMP, NULL));
        /* Without an argument the heap dump is a level-2 dump with every thread's trace. */
        report("request-heap-dump null result=%d\n", (int)jvmpi->RequestEvent(JVMPI_EVENT_HEAP_DUMP, NULL));
        /* Left before it is destroyed, once both dumps are done. */
        jvmpi->RawMonitorExit(held);
        jvmpi->RawMonitorDestroy(held);
        jvmpi->RawMonitorDestroy(hidden);
    }
}

static void onObjectFree(JVMPI_Event* event) {
    /* Called for every ID of the collection; the report only counts them. */
    jvmpi->RawMonitorEnter(lock);
    /* Tested before the count goes up: with a limit of 3, the third event still belongs to the
       limit and the fourth counts as coming after the disable. */
    if (freeLimit >= 0 && freesSeen >= freeLimit) freesAfterDisable++;
    freesSeen++;
    if (jvmpi->jobjectID2jobject(event->u.obj_free.obj_id) == NULL) freedRefused++;
    if (firstFreed == NULL) firstFreed = event->u.obj_free.obj_id;
    jvmpi->RawMonitorExit(lock);
    /* Equality makes this fire when the limit is reached and not on later events; the lock is
       already released. */
    if (freeLimit >= 0 && freesSeen == freeLimit) jvmpi->DisableEvent(JVMPI_EVENT_OBJECT_FREE, NULL);
}

/* The reverse of threadName; NULL when no thread of that name has started. */
static JNIEnv* envOf(const char* name) {
    int i;
    for (i = 0; i < threadCount; i++)
        if (strcmp(threads[i].name, name) == 0) return threads[i].env;
    return NULL;
}

static void onMonitorEvent(JVMPI_Event* event, const char* what) {
    jobjectID object = event->u.monitor.object;
    /* The NULL test matters before the first marked allocation, when an event without an object
       would otherwise match. */
    if (object != guardId || guardId == NULL) return;
    report("%s marked thread=%s\n", what, threadName(event->env_id));
    /* The thread that blocks reads the owner's stack (stopped for the read) from its callback. */
    if (strcmp(what, "contended-enter") == 0 && strcmp(threadName(event->env_id), "blocked") == 0) {
        JVMPI_CallFrame frames[16];
        JVMPI_CallTrace trace;
        int i, inRun = 0;
        trace.env_id = envOf("holder");
        trace.frames = frames;
        trace.num_frames = 0;
        /* Without a recorded holder there is no stack to ask for. */
        if (trace.env_id == NULL) return;
        jvmpi->GetCallTrace(&trace, 16);
        for (i = 0; i < trace.num_frames; i++) inRun |= strcmp(methodName(frames[i].method_id), "run") == 0;
        report("peek holder frames=%d in-run=%d\n", (int)trace.num_frames, inRun);
    }
}

/* Called by the VM on the thread that raised the event, and again from inside a handler that
   requests one. The requested bit is masked off so both forms reach the same case; handlers that
   care test it themselves. */
static void notify(JVMPI_Event* event) {
    switch (event->event_type & ~JVMPI_REQUESTED_EVENT) {
        case JVMPI_EVENT_JVM_INIT_DONE:
            report("init\n");
            if (runGC) jvmpi->RunGC();
            if (gcControl) {
                /* The report lines split the two runs: a gc-start between gc-disabled-run and
                   gc-enabled-run would mean a collection ran while disabled. */
                jvmpi->DisableGC();
                report("gc-disabled-run\n");
                jvmpi->RunGC();
                jvmpi->EnableGC();
                report("gc-enabled-run\n");
                jvmpi->RunGC();
            }
            break;
        case JVMPI_EVENT_JVM_SHUT_DOWN:
            /* Frees and moves are only totalled as they happen, so their counts appear only if the
               shutdown event is enabled. */
            if (freesSeen > 0)
                report("frees seen=%ld refused=%ld after-disable=%ld\n", freesSeen, freedRefused, freesAfterDisable);
            if (movesSeen > 0) report("moves seen=%ld\n", movesSeen);
            report("shutdown\n");
            break;
        case JVMPI_EVENT_HEAP_DUMP: onHeapDump(event); break;
        case JVMPI_EVENT_OBJECT_DUMP: onObjectDump(event); break;
        case JVMPI_EVENT_MONITOR_DUMP: onMonitorDump(event); break;
        case JVMPI_EVENT_OBJECT_FREE: onObjectFree(event); break;
        case JVMPI_EVENT_OBJECT_MOVE:
            movesSeen++;
            /* The marked table keeps the old ID; the move is only reported. */
            if (isMarked(event->u.obj_move.obj_id))
                report("move-marked %lu to %lu\n", (unsigned long)event->u.obj_move.obj_id,
                       (unsigned long)event->u.obj_move.new_obj_id);
            break;
        case JVMPI_EVENT_MONITOR_CONTENDED_ENTER: onMonitorEvent(event, "contended-enter"); break;
        case JVMPI_EVENT_MONITOR_CONTENDED_ENTERED: onMonitorEvent(event, "contended-entered"); break;
        case JVMPI_EVENT_MONITOR_CONTENDED_EXIT: onMonitorEvent(event, "contended-exit"); break;
        case JVMPI_EVENT_MONITOR_WAIT:
            if (event->u.monitor_wait.object == guardId && guardId != NULL)
                report("wait marked thread=%s timeout=%ld\n", threadName(event->env_id), (long)event->u.monitor_wait.timeout);
            break;
        case JVMPI_EVENT_MONITOR_WAITED:
            if (event->u.monitor_wait.object == guardId && guardId != NULL)
                report("waited marked thread=%s\n", threadName(event->env_id));
            break;
        case JVMPI_EVENT_DATA_DUMP_REQUEST: report("data-dump\n"); break;
        case JVMPI_EVENT_DATA_RESET_REQUEST: report("data-reset\n"); break;
        case JVMPI_EVENT_CLASS_LOAD: onClassLoad(event); break;
        case JVMPI_EVENT_THREAD_START: {
            int requested = (event->event_type & JVMPI_REQUESTED_EVENT) != 0;
            report("%sthread-start %s\n", requested ? "requested-" : "", event->u.thread_start.thread_name);
            if (!requested) {
                /* The thread is entered before requestDumps runs, so dumps it triggers can name
                   it. Requested events are left out, as the thread is already in the table. */
                jvmpi->RawMonitorEnter(lock);
                if (threadCount < 256) {
                    threads[threadCount].env = event->u.thread_start.thread_env_id;
                    threads[threadCount].name = strdup(event->u.thread_start.thread_name);
                    threadCount++;
                }
                jvmpi->RawMonitorExit(lock);
                requestDumps(event->u.thread_start.thread_name);
            }
            if (strcmp(event->u.thread_start.thread_name, "main") == 0) mainEnv = event->u.thread_start.thread_env_id;
            /* A requested event stops here; otherwise the request below would lead to another one
               without end. */
            if (requested || strncmp(event->u.thread_start.thread_name, "worker", 6) != 0) break;
            if (request) jvmpi->RequestEvent(JVMPI_EVENT_THREAD_START, event->u.thread_start.thread_env_id);
            /* Reads the stack of another thread, which may be running; skipped until the main
               thread is known. */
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
        /* The name can still be found because table entries are kept after a class is unloaded. */
        case JVMPI_EVENT_CLASS_UNLOAD: report("class-unload %s\n", className(event->u.class_unload.class_id)); break;
        case JVMPI_EVENT_GC_START: report("gc-start\n"); break;
        case JVMPI_EVENT_GC_FINISH:
            if (gcDumps && markedCount > 0) {
                JVMPI_HeapDumpArg arg;
                int heap, object, monitor;
                /* Cleared before the requests, so an event they cause cannot start a second round. */
                gcDumps = 0;
                arg.heap_dump_level = JVMPI_DUMP_LEVEL_1;
                heap = (int)jvmpi->RequestEvent(JVMPI_EVENT_HEAP_DUMP, &arg);
                object = (int)jvmpi->RequestEvent(JVMPI_EVENT_OBJECT_DUMP, marked[0]);
                monitor = (int)jvmpi->RequestEvent(JVMPI_EVENT_MONITOR_DUMP, NULL);
                report("gc-dumps heap=%d object=%d monitor=%d\n", heap, object, monitor);
            }
            report("gc-finish objects=%ld used=%ld\n", (long)event->u.gc_info.used_objects,
                   (long)event->u.gc_info.used_object_space);
            break;
        case JVMPI_EVENT_OBJECT_ALLOC: onAlloc(event); break;
        case JVMPI_EVENT_METHOD_ENTRY: countsOf(event->env_id)->entries++; break;
        case JVMPI_EVENT_METHOD_EXIT: countsOf(event->env_id)->exits++; break;
        default: break;
    }
}

/* Turns on the events of one group name. A refused event or an unknown name is written to the
   report and does not stop the agent from loading. */
static void enable(const char* name) {
    static const struct {
        const char* name;
        /* Unused places are 0 and are skipped, so a group can have one to three events. */
        jint events[3];
    } table[] = {
        {"init", {JVMPI_EVENT_JVM_INIT_DONE, 0}},
        {"shutdown", {JVMPI_EVENT_JVM_SHUT_DOWN, 0}},
        {"class", {JVMPI_EVENT_CLASS_LOAD, 0}},
        {"unload", {JVMPI_EVENT_CLASS_UNLOAD, 0}},
        {"thread", {JVMPI_EVENT_THREAD_START, JVMPI_EVENT_THREAD_END}},
        {"gc", {JVMPI_EVENT_GC_START, JVMPI_EVENT_GC_FINISH}},
        {"alloc", {JVMPI_EVENT_OBJECT_ALLOC, 0}},
        {"method", {JVMPI_EVENT_METHOD_ENTRY, JVMPI_EVENT_METHOD_EXIT}},
        {"free", {JVMPI_EVENT_OBJECT_FREE, 0, 0}},
        {"move", {JVMPI_EVENT_OBJECT_MOVE, 0, 0}},
        {"contend", {JVMPI_EVENT_MONITOR_CONTENDED_ENTER, JVMPI_EVENT_MONITOR_CONTENDED_ENTERED,
                     JVMPI_EVENT_MONITOR_CONTENDED_EXIT}},
        {"wait", {JVMPI_EVENT_MONITOR_WAIT, JVMPI_EVENT_MONITOR_WAITED, 0}},
        {"data", {JVMPI_EVENT_DATA_DUMP_REQUEST, JVMPI_EVENT_DATA_RESET_REQUEST, 0}},
    };
    size_t i;
    int j;
    for (i = 0; i < sizeof table / sizeof table[0]; i++) {
        if (strcmp(table[i].name, name) != 0) continue;
        for (j = 0; j < 3; j++)
            if (table[i].events[j] != 0 && jvmpi->EnableEvent(table[i].events[j], NULL) != JVMPI_SUCCESS)
                fprintf(out, "enable-failed %d\n", (int)table[i].events[j]);
        return;
    }
    fprintf(out, "unknown-event %s\n", name);
}

JNIEXPORT jint JNICALL JVM_OnLoad(JavaVM* vm, char* options, void* reserved) {
    /* strtok_r writes into its string, so it works on a copy. The events pointer leads into this
       copy, which must therefore outlive the loop below. */
    char* copy = strdup(options != NULL ? options : "");
    char* events = NULL;
    char* item;
    char* save = NULL;
    (void)reserved;
    /* Options may come in any order, since events are enabled after the loop; "fail" returns at
       once. Items that match nothing are ignored. */
    for (item = strtok_r(copy, ",", &save); item != NULL; item = strtok_r(NULL, ",", &save)) {
        if (strncmp(item, "file=", 5) == 0) {
            snprintf(reportPath, sizeof reportPath, "%s", item + 5);
            out = fopen(item + 5, "w");
        }
        else if (strncmp(item, "freelimit=", 10) == 0) freeLimit = atoi(item + 10);
        else if (strcmp(item, "gcdumps") == 0) gcDumps = 1;
        else if (strncmp(item, "events=", 7) == 0) events = item + 7;
        else if (strncmp(item, "mark=", 5) == 0) snprintf(mark, sizeof mark, "%s", item + 5);
        else if (strncmp(item, "disable=", 8) == 0) disableAfter = atoi(item + 8);
        else if (strcmp(item, "request") == 0) request = 1;
        else if (strcmp(item, "rungc") == 0) runGC = 1;
        else if (strcmp(item, "gccontrol") == 0) gcControl = 1;
        else if (strcmp(item, "peek") == 0) peek = 1;
        else if (strcmp(item, "fail") == 0) return JNI_ERR;
    }
    /* Without a report file there is nowhere to write even an error. */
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
    /* The order matters: the lock, then the callback, then the events, so an event that arrives at
       once finds both ready. */
    lock = jvmpi->RawMonitorCreate(NULL);
    jvmpi->NotifyEvent = notify;
    if (events != NULL) {
        char* save2 = NULL;
        for (item = strtok_r(events, "+", &save2); item != NULL; item = strtok_r(NULL, "+", &save2)) enable(item);
    }
    /* The lines so far went out without a flush; this puts them in the file even if no event
       follows. */
    fflush(out);
    return JNI_OK;
}
