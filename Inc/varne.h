/*
 * The embedding interface of the Varne virtual machine.
 *
 * A program starts the VM with VarneStartVM (initialise, run the main class, shut down)
 * or drives the three phases itself with VarneInitialize, VarneCallMain and
 * VarneTerminate. The VM ends the process itself when Java code calls System.exit.
 */
#ifndef VARNE_H
#define VARNE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The start-up record: the command line as main() received it. */
typedef struct VarneStartArgs {
    int argc;           /* entries in argv, the program name included */
    char** argv;        /* argv[0] is the program name */
    int reserved;       /* set to 0; never read */
} VarneStartArgs;

/* The board-support record: hooks through which a board or an embedding program supplies
 * services the VM cannot take from Linux alone. Every hook receives the record first and
 * is skipped when null. Only the words named here are read; the others are reserved. */
#define VARNE_BSP_VERSION 576
typedef struct BSP BSP;
struct BSP {
    int32_t version;                                                /* byte 0: 576 */
    uint32_t reserved1[11];
    void (*AfterSignalsInit)(BSP* bsp);                             /* byte 48 */
    void (*AfterThreadsInit)(BSP* bsp);                             /* byte 52 */
    uint32_t reserved2[2];
    int (*GetDefaultStackSize)(BSP* bsp);                           /* byte 64 */
    uint32_t reserved3[2];
    int (*SystemAlloc)(BSP* bsp, void** result, uint32_t size);     /* byte 76 */
    uint32_t reserved4[1];
    void (*SystemFree)(BSP* bsp, void* block);                      /* byte 84 */
    uint32_t reserved5[6];
    void (*GetTimeMillis)(BSP* bsp, int64_t* result);               /* byte 112 */
    uint32_t reserved6[1];
    void (*SetTimeMillis)(BSP* bsp, int64_t millis);                /* byte 120 */
    uint32_t reserved7[13];
    const char* (*NextROMArchive)(BSP* bsp, int* cursor, int* length,
                                  const char** name);              /* byte 176 */
};

/* Status of VarneStartVM: the main class's status (0 or 1), 1 when start-up stopped
 * quietly (usage, version), 3 when start-up failed. */
int VarneStartVM(VarneStartArgs* args, BSP* bsp);

/* Initialisation only: 0 ready, 1 stopped quietly, 2 failed. */
int VarneInitialize(VarneStartArgs* args, BSP* bsp);

/* Runs the main class of the command line: 0, or 1 when it is missing or failed. */
int VarneCallMain(void);

/* Orderly shut-down; waits for the other non-daemon threads when wait is non-zero. */
int VarneTerminate(int wait);

/* Ends the process. The first exit code given wins; the exit procedures run once. */
void VarneExitRuntime(int code, int restart) __attribute__((noreturn));

/* Registers a procedure run at exit, last registered first; at most 20. */
void VarneAtExit(void (*proc)(void));

/* Milliseconds since the epoch, through the board's clock hook when it has one. */
int64_t VarneCurrentTimeMillis(void);

/* Installs the board-support record (null removes it). */
void VarneSetBSP(BSP* bsp);

/* Kept for embedders of earlier releases: sockets choose IPv6 by themselves (IPv4 when
 * the host has no IPv6 or java.net.preferIPv4Stack is true). Does nothing; returns 0. */
int VarneSetIPv6(void);
/* Hands over an extended board-support record whose first 32-bit word is its version, 12:
 * 1 when kept; otherwise prints "Error: BSP_Extended structure does not match VM's
 * Version!" and returns 0. */
int VarneSetExtendedBSP(const void* record);

/* ---- Native memory.
 * VarneAlloc: size bytes of the VM's native heap, not zeroed (sizes below 8 give 8). When
 * the heap is exhausted, or the size cannot be a heap block (above 0x1FFFFFF4 bytes), an
 * OutOfMemoryError is thrown to the nearest VM try frame.
 * VarneFree: returns a VarneAlloc block; 0 when freed or for null, -1 when the pointer is
 * not an allocated block of the native heap (nothing is changed then). */
void* VarneAlloc(uint32_t size);
int VarneFree(void* block);

/* Memory-purge procedures: called with a level when memory runs short (0 at the start of
 * every collection, 1 when a heap at its maximum has no block for a large request, 3
 * when an allocation failed after every collection); a procedure may free native memory
 * but must not wait for another thread that allocates. Registering twice calls twice. */
void VarneRegisterMemoryPurgeProc(int (*proc)(int level));
void VarneUnregisterMemoryPurgeProc(int (*proc)(int level));

/* Fixed memory for the heaps, given before start-up: count regions {address, size}. The
 * heap then never grows; its initial and maximum sizes are the sum of (size - 8). The
 * array is read when the VM starts; the memory must stay valid while the VM runs. A
 * region that holds less than 4096 bytes is ignored with a message. Returns 0. */
typedef struct VarneHeapRegion {
    void* address;
    uint32_t size;
} VarneHeapRegion;
int VarneInitHeaps(int count, const VarneHeapRegion* regions);
int VarneInitNativeHeaps(int count, const VarneHeapRegion* regions);

/* A Java object of the VM (opaque to embedders). */
struct ooObject;

/* The value of a system property as a Java string, or null. Null until the VM is up;
 * the object must be protected by the caller if it is kept across a collection. */
struct ooObject* VarneGetSystemProperty(const char* name);

/* A system property read as an unsigned 32-bit number in base 10 or 16 (an optional
 * "0x" prefix for 16): 1 with the number in *value, or 0 with *value 0 when the property
 * is missing, is not a number in that base or does not fit in 32 bits. */
int VarneGetSystemPropertyInt(const char* name, uint32_t* value, int base);

/* Exceptions for embedders. VarneSetOutOfMemoryHandler installs the procedure called,
 * on the thread that ran out, before the VM makes or hands out an OutOfMemoryError; null
 * removes it. Returns the previous procedure. VarneNewException makes (without throwing)
 * the exception of a code: 1 InterruptedException, 2 a new OutOfMemoryError, 3 the
 * preallocated OutOfMemoryError, 4 NullPointerException, 5 IndexOutOfBoundsException,
 * 6 StringIndexOutOfBoundsException, 7 ArrayIndexOutOfBoundsException,
 * 8 NegativeArraySizeException, 9 StackOverflowError, 10 IOException,
 * 11 InterruptedIOException; any other code an InternalError. Null until the VM's
 * exceptions are ready. */
typedef void (*VarneOutOfMemoryHandler)(void);
VarneOutOfMemoryHandler VarneSetOutOfMemoryHandler(VarneOutOfMemoryHandler handler);
struct ooObject* VarneNewException(int code);

/* The Java code on a thread's stack, counted in Java frames from the newest (native methods
 * left out); thread is the VM's thread record, null for the calling thread (another thread
 * must be stopped). VarneGetCallingClass: the class of the frame reached after stepping
 * depth frames (at least one), or null when the stack ends first. VarneGetCallingClassLoader:
 * with depth -1 the class loader of the newest frame whose class has one, otherwise the
 * class loader of the class VarneGetCallingClass gives; null for the system loader.
 * VarneGetClassLoadedClass: the newest frame's class that has a class loader, or null. */
struct ooClass;
struct ooClass* VarneGetCallingClass(void* thread, int depth);
struct ooObject* VarneGetCallingClassLoader(void* thread, int depth);
struct ooClass* VarneGetClassLoadedClass(void* thread);

/* Kept for boards written against older interfaces: both do nothing (the first
 * returns 0). */
int VarneSet16Support(void);
void VarneRegisterBuiltin(void);

/* Class search path. VarneLoadROMJAR pushes an archive held in memory onto the back of the
 * system name space's class search stack: a name ending in ".kep" (letter case counts) is
 * read as a KEP archive, any other as a JAR/ZIP archive. The bytes stay the caller's and
 * must stay valid for the life of the process. VarnePushClassPath pushes a ':'-separated
 * class path (non-boot entries); a null name space means the system name space. */
struct ooString;
struct ooNameSpace;
void VarneLoadROMJAR(const char* data, int length, const char* name, int boot);
void VarnePushClassPath(struct ooString* path, struct ooNameSpace* nameSpace);

/* The system name space: the VM's class registry and symbol table. Null before start-up
 * made it and after VarneTerminate. */
struct ooNameSpace* VarneNameSpace(void);

/* The unique (interned) string of the modified-UTF-8 text in the system name space. */
struct ooString* ooJString_UniqueUTFString(const char* text);

/* Diagnostics. ooThread_DumpThreadStackInfo writes the thread dump (every thread's Java
 * stack, the monitors and waiters, the owned locks) on standard output, stopping the
 * world while it does; the Unsafe form takes no lock. VarneCrashStateDump writes the
 * calling thread's stack, the unsafe thread dump, a check of the object heap and the
 * memory reports, on standard output or into the file at path (created with mode 0600,
 * never through a symbolic link). All do nothing while the VM is not running. */
void ooThread_DumpThreadStackInfo(void);
void ooThread_DumpThreadStackInfoUnsafe(void);
void VarneCrashStateDump(const char* path);

/* Prints "ORVO ERROR: " and the message, formatted by the VM's printf, on standard
 * output. */
void PrintVMError(const char* format, ...);

#ifdef __cplusplus
}
#endif

#endif /* VARNE_H */
