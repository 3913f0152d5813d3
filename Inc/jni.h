/*
 * The Java Native Interface of the Varne virtual machine, version 1.4: the types native
 * libraries and embedding programs use, the function tables reached through JNIEnv and
 * JavaVM, and the invocation entry points.
 *
 * The tables are plain C structures of function pointers in the published slot order, so
 * that a library built against any header of the same layout finds every function in
 * its place. JNIEnv and JavaVM are pointers to those tables in C and in C++ alike: call
 * (*env)->FindClass(env, name).
 */
#ifndef VARNE_JNI_H
#define VARNE_JNI_H

#include <stdarg.h>
#include <stdio.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Keeps a native method visible to lookup by name even when its library is built with hidden
   visibility as the default. */
#define JNIEXPORT __attribute__((visibility("default")))
#define JNIIMPORT
#define JNICALL

/* Eight bits wide, so a wider condition must be reduced before it is stored: 256 would be cut to 0
   and read as false. */
typedef uint8_t jboolean;
typedef int8_t jbyte;
/* Unsigned, unlike jshort: the bits 0xFFFF are 65535 here and -1 there. */
typedef uint16_t jchar;
typedef int16_t jshort;
typedef int32_t jint;
typedef int64_t jlong;
typedef float jfloat;
typedef double jdouble;
typedef jint jsize;

/* The structure stays incomplete, so native code can hold and pass a reference but cannot look
   inside it. */
typedef struct _jobject* jobject;
/* These reference names are aliases of one pointer type. The compiler therefore accepts a jstring
   where a jclass is wanted, in C++ as well as in C. */
typedef jobject jclass;
typedef jobject jthrowable;
typedef jobject jstring;
typedef jobject jarray;
typedef jarray jbooleanArray;
typedef jarray jbyteArray;
typedef jarray jcharArray;
typedef jarray jshortArray;
typedef jarray jintArray;
typedef jarray jlongArray;
typedef jarray jfloatArray;
typedef jarray jdoubleArray;
typedef jarray jobjectArray;
typedef jobject jweak;

/* One argument for the A forms of the calls. Set the member that matches the parameter's type;
   there is no promotion here as in a variadic call, so a float goes in f, not d. */
typedef union jvalue {
    jboolean z;
    jbyte b;
    jchar c;
    jshort s;
    jint i;
    jlong j;
    jfloat f;
    jdouble d;
    jobject l;
} jvalue;

/* Two separate incomplete types, so the compiler can tell a field ID from a method ID. Neither is
   an object reference, and neither is released with the reference functions. */
typedef struct _jfieldID* jfieldID;
typedef struct _jmethodID* jmethodID;

#define JNI_FALSE 0
#define JNI_TRUE 1

/* Success is zero and each error is negative, so a result can be tested against JNI_OK or for
   being below zero. */
#define JNI_OK 0
#define JNI_ERR (-1)
#define JNI_EDETACHED (-2)
#define JNI_EVERSION (-3)
#define JNI_ENOMEM (-4)
#define JNI_EEXIST (-5)
#define JNI_EINVAL (-6)

/* Modes for the last argument of the array release functions. Zero copies back and frees the
   buffer; JNI_COMMIT copies back but keeps the buffer, so a final release is still due; JNI_ABORT
   frees it without copying back. */
#define JNI_COMMIT 1
#define JNI_ABORT 2

/* The major number is in the upper 16 bits and the minor in the lower: 0x00010004 is 1.4. Later
   versions thus compare as larger integers. */
#define JNI_VERSION_1_1 0x00010001
#define JNI_VERSION_1_2 0x00010002
#define JNI_VERSION_1_4 0x00010004

/* One entry for RegisterNatives, tying a method's name and descriptor, such as (I)I, to the C
   function that implements it. */
typedef struct {
    char* name;
    char* signature;
    void* fnPtr;
} JNINativeMethod;

/* Declared ahead because the tables' own members take JNIEnv and JavaVM pointers. */
struct JNINativeInterface_;
struct JNIInvokeInterface_;
/* Already a pointer to the table, so a JNIEnv* must be dereferenced once before a slot is
   selected. */
typedef const struct JNINativeInterface_* JNIEnv;
typedef const struct JNIInvokeInterface_* JavaVM;

/* Each kind yields three neighbouring slots: variadic, va_list and jvalue array. Int gives
   CallIntMethod, CallIntMethodV and CallIntMethodA. In the variadic form C promotes the arguments,
   so a jfloat travels as a double and a jbyte as an int. */
#define JNI_CALL_FAMILY(Kind, Type)                                                           \
    Type(JNICALL* Call##Kind##Method)(JNIEnv*, jobject, jmethodID, ...);                      \
    Type(JNICALL* Call##Kind##MethodV)(JNIEnv*, jobject, jmethodID, va_list);                 \
    Type(JNICALL* Call##Kind##MethodA)(JNIEnv*, jobject, jmethodID, const jvalue*);
/* The added jclass selects whose implementation runs, bypassing an override in the object's own
   class. */
#define JNI_NONVIRTUAL_FAMILY(Kind, Type)                                                     \
    Type(JNICALL* CallNonvirtual##Kind##Method)(JNIEnv*, jobject, jclass, jmethodID, ...);    \
    Type(JNICALL* CallNonvirtual##Kind##MethodV)(JNIEnv*, jobject, jclass, jmethodID, va_list); \
    Type(JNICALL* CallNonvirtual##Kind##MethodA)(JNIEnv*, jobject, jclass, jmethodID, const jvalue*);
#define JNI_STATIC_FAMILY(Kind, Type)                                                         \
    Type(JNICALL* CallStatic##Kind##Method)(JNIEnv*, jclass, jmethodID, ...);                 \
    Type(JNICALL* CallStatic##Kind##MethodV)(JNIEnv*, jclass, jmethodID, va_list);            \
    Type(JNICALL* CallStatic##Kind##MethodA)(JNIEnv*, jclass, jmethodID, const jvalue*);
/* The order of this list is the order of the slots, so moving an entry would shift functions in
   the table. Ten kinds with three forms make 30 slots per family. */
#define JNI_EACH_TYPE(FAMILY)                                                                 \
    FAMILY(Object, jobject)                                                                   \
    FAMILY(Boolean, jboolean)                                                                 \
    FAMILY(Byte, jbyte)                                                                       \
    FAMILY(Char, jchar)                                                                       \
    FAMILY(Short, jshort)                                                                     \
    FAMILY(Int, jint)                                                                         \
    FAMILY(Long, jlong)                                                                       \
    FAMILY(Float, jfloat)                                                                     \
    FAMILY(Double, jdouble)                                                                   \
    FAMILY(Void, void)
/* Getters and setters are separate macros because the table holds the nine getters together,
   followed by the nine setters. */
#define JNI_FIELD_GET(Kind, Type) Type(JNICALL* Get##Kind##Field)(JNIEnv*, jobject, jfieldID);
#define JNI_FIELD_SET(Kind, Type) void(JNICALL* Set##Kind##Field)(JNIEnv*, jobject, jfieldID, Type);
#define JNI_STATIC_GET(Kind, Type) Type(JNICALL* GetStatic##Kind##Field)(JNIEnv*, jclass, jfieldID);
#define JNI_STATIC_SET(Kind, Type) void(JNICALL* SetStatic##Kind##Field)(JNIEnv*, jclass, jfieldID, Type);
/* Void is left out: no field has that type, and it could not be a setter's value parameter. */
#define JNI_EACH_FIELD_TYPE(FAMILY)                                                           \
    FAMILY(Object, jobject)                                                                   \
    FAMILY(Boolean, jboolean)                                                                 \
    FAMILY(Byte, jbyte)                                                                       \
    FAMILY(Char, jchar)                                                                       \
    FAMILY(Short, jshort)                                                                     \
    FAMILY(Int, jint)                                                                         \
    FAMILY(Long, jlong)                                                                       \
    FAMILY(Float, jfloat)                                                                     \
    FAMILY(Double, jdouble)
/* Pastes Array onto the type's name, so jint becomes jintArray; each type passed in needs such a
   typedef. */
#define JNI_NEW_ARRAY(Kind, Type) Type##Array(JNICALL* New##Kind##Array)(JNIEnv*, jsize);
/* The jboolean pointer may be null; otherwise it receives whether the elements are a copy. Each
   result needs the matching release call. */
#define JNI_GET_ELEMENTS(Kind, Type) Type*(JNICALL* Get##Kind##ArrayElements)(JNIEnv*, Type##Array, jboolean*);
#define JNI_RELEASE_ELEMENTS(Kind, Type) \
    void(JNICALL* Release##Kind##ArrayElements)(JNIEnv*, Type##Array, Type*, jint);
/* The two jsize values are start and length. The elements are copied to the caller's own buffer,
   so nothing has to be released. */
#define JNI_GET_REGION(Kind, Type) \
    void(JNICALL* Get##Kind##ArrayRegion)(JNIEnv*, Type##Array, jsize, jsize, Type*);
#define JNI_SET_REGION(Kind, Type) \
    void(JNICALL* Set##Kind##ArrayRegion)(JNIEnv*, Type##Array, jsize, jsize, const Type*);
/* Object is absent because object arrays are read and written one element at a time through
   functions of their own. */
#define JNI_EACH_PRIMITIVE(FAMILY)                                                            \
    FAMILY(Boolean, jboolean)                                                                 \
    FAMILY(Byte, jbyte)                                                                       \
    FAMILY(Char, jchar)                                                                       \
    FAMILY(Short, jshort)                                                                     \
    FAMILY(Int, jint)                                                                         \
    FAMILY(Long, jlong)                                                                       \
    FAMILY(Float, jfloat)                                                                     \
    FAMILY(Double, jdouble)

/* The environment's function table: 232 slots, the first four reserved. */
struct JNINativeInterface_ {
    /* The reserved slots hold the positions of what follows: GetVersion must be at index 4 and
       GetMethodID at 33, since compiled libraries call by offset. */
    void* reserved0;
    void* reserved1;
    void* reserved2;
    void* reserved3;
    jint(JNICALL* GetVersion)(JNIEnv*);
    jclass(JNICALL* DefineClass)(JNIEnv*, const char*, jobject, const jbyte*, jsize);
    jclass(JNICALL* FindClass)(JNIEnv*, const char*);
    jmethodID(JNICALL* FromReflectedMethod)(JNIEnv*, jobject);
    jfieldID(JNICALL* FromReflectedField)(JNIEnv*, jobject);
    jobject(JNICALL* ToReflectedMethod)(JNIEnv*, jclass, jmethodID, jboolean);
    jclass(JNICALL* GetSuperclass)(JNIEnv*, jclass);
    jboolean(JNICALL* IsAssignableFrom)(JNIEnv*, jclass, jclass);
    jobject(JNICALL* ToReflectedField)(JNIEnv*, jclass, jfieldID, jboolean);
    jint(JNICALL* Throw)(JNIEnv*, jthrowable);
    jint(JNICALL* ThrowNew)(JNIEnv*, jclass, const char*);
    /* Returns a reference but leaves the exception pending; ExceptionClear is what removes it. */
    jthrowable(JNICALL* ExceptionOccurred)(JNIEnv*);
    void(JNICALL* ExceptionDescribe)(JNIEnv*);
    void(JNICALL* ExceptionClear)(JNIEnv*);
    void(JNICALL* FatalError)(JNIEnv*, const char*);
    jint(JNICALL* PushLocalFrame)(JNIEnv*, jint);
    /* Drops the local references made since the matching PushLocalFrame. The object passed in
       comes back as a reference valid in the outer frame. */
    jobject(JNICALL* PopLocalFrame)(JNIEnv*, jobject);
    /* Unlike a local reference, this one outlives the native call and holds its object until
       DeleteGlobalRef. */
    jobject(JNICALL* NewGlobalRef)(JNIEnv*, jobject);
    void(JNICALL* DeleteGlobalRef)(JNIEnv*, jobject);
    void(JNICALL* DeleteLocalRef)(JNIEnv*, jobject);
    jboolean(JNICALL* IsSameObject)(JNIEnv*, jobject, jobject);
    jobject(JNICALL* NewLocalRef)(JNIEnv*, jobject);
    jint(JNICALL* EnsureLocalCapacity)(JNIEnv*, jint);
    /* Makes the object without running a constructor, which the NewObject forms do run. */
    jobject(JNICALL* AllocObject)(JNIEnv*, jclass);
    jobject(JNICALL* NewObject)(JNIEnv*, jclass, jmethodID, ...);
    jobject(JNICALL* NewObjectV)(JNIEnv*, jclass, jmethodID, va_list);
    jobject(JNICALL* NewObjectA)(JNIEnv*, jclass, jmethodID, const jvalue*);
    jclass(JNICALL* GetObjectClass)(JNIEnv*, jobject);
    jboolean(JNICALL* IsInstanceOf)(JNIEnv*, jobject, jclass);
    jmethodID(JNICALL* GetMethodID)(JNIEnv*, jclass, const char*, const char*);
    /* The instance calls fill indexes 34 to 63 and the nonvirtual ones 64 to 93, which puts
       GetFieldID at 94. */
    JNI_EACH_TYPE(JNI_CALL_FAMILY)
    JNI_EACH_TYPE(JNI_NONVIRTUAL_FAMILY)
    jfieldID(JNICALL* GetFieldID)(JNIEnv*, jclass, const char*, const char*);
    JNI_EACH_FIELD_TYPE(JNI_FIELD_GET)
    JNI_EACH_FIELD_TYPE(JNI_FIELD_SET)
    jmethodID(JNICALL* GetStaticMethodID)(JNIEnv*, jclass, const char*, const char*);
    /* Fills indexes 114 to 143. */
    JNI_EACH_TYPE(JNI_STATIC_FAMILY)
    jfieldID(JNICALL* GetStaticFieldID)(JNIEnv*, jclass, const char*, const char*);
    JNI_EACH_FIELD_TYPE(JNI_STATIC_GET)
    JNI_EACH_FIELD_TYPE(JNI_STATIC_SET)
    jstring(JNICALL* NewString)(JNIEnv*, const jchar*, jsize);
    jsize(JNICALL* GetStringLength)(JNIEnv*, jstring);
    /* The characters need not end in a zero, so take the length from GetStringLength. */
    const jchar*(JNICALL* GetStringChars)(JNIEnv*, jstring, jboolean*);
    void(JNICALL* ReleaseStringChars)(JNIEnv*, jstring, const jchar*);
    jstring(JNICALL* NewStringUTF)(JNIEnv*, const char*);
    /* Counts bytes of the modified UTF-8 form, which can exceed the number of characters. */
    jsize(JNICALL* GetStringUTFLength)(JNIEnv*, jstring);
    const char*(JNICALL* GetStringUTFChars)(JNIEnv*, jstring, jboolean*);
    void(JNICALL* ReleaseStringUTFChars)(JNIEnv*, jstring, const char*);
    jsize(JNICALL* GetArrayLength)(JNIEnv*, jarray);
    jobjectArray(JNICALL* NewObjectArray)(JNIEnv*, jsize, jclass, jobject);
    jobject(JNICALL* GetObjectArrayElement)(JNIEnv*, jobjectArray, jsize);
    void(JNICALL* SetObjectArrayElement)(JNIEnv*, jobjectArray, jsize, jobject);
    /* Five families of eight types fill indexes 175 to 214, grouped by operation and not by type. */
    JNI_EACH_PRIMITIVE(JNI_NEW_ARRAY)
    JNI_EACH_PRIMITIVE(JNI_GET_ELEMENTS)
    JNI_EACH_PRIMITIVE(JNI_RELEASE_ELEMENTS)
    JNI_EACH_PRIMITIVE(JNI_GET_REGION)
    JNI_EACH_PRIMITIVE(JNI_SET_REGION)
    jint(JNICALL* RegisterNatives)(JNIEnv*, jclass, const JNINativeMethod*, jint);
    jint(JNICALL* UnregisterNatives)(JNIEnv*, jclass);
    /* Each successful enter needs its own MonitorExit from the same thread, on error paths too. */
    jint(JNICALL* MonitorEnter)(JNIEnv*, jobject);
    jint(JNICALL* MonitorExit)(JNIEnv*, jobject);
    jint(JNICALL* GetJavaVM)(JNIEnv*, JavaVM**);
    void(JNICALL* GetStringRegion)(JNIEnv*, jstring, jsize, jsize, jchar*);
    void(JNICALL* GetStringUTFRegion)(JNIEnv*, jstring, jsize, jsize, char*);
    /* Until the matching release, the thread must not block or make other JNI calls, as the
       collector may be held off meanwhile. */
    void*(JNICALL* GetPrimitiveArrayCritical)(JNIEnv*, jarray, jboolean*);
    void(JNICALL* ReleasePrimitiveArrayCritical)(JNIEnv*, jarray, void*, jint);
    const jchar*(JNICALL* GetStringCritical)(JNIEnv*, jstring, jboolean*);
    void(JNICALL* ReleaseStringCritical)(JNIEnv*, jstring, const jchar*);
    /* Does not keep its object alive. Take a strong reference and check it for null before using
       the object. */
    jweak(JNICALL* NewWeakGlobalRef)(JNIEnv*, jobject);
    void(JNICALL* DeleteWeakGlobalRef)(JNIEnv*, jweak);
    jboolean(JNICALL* ExceptionCheck)(JNIEnv*);
    /* The buffer uses the caller's memory directly, so that memory must outlive it. */
    jobject(JNICALL* NewDirectByteBuffer)(JNIEnv*, void*, jlong);
    void*(JNICALL* GetDirectBufferAddress)(JNIEnv*, jobject);
    jlong(JNICALL* GetDirectBufferCapacity)(JNIEnv*, jobject);
};

/* The virtual machine's table: 8 slots, the first three reserved. */
struct JNIInvokeInterface_ {
    void* reserved0;
    void* reserved1;
    void* reserved2;
    jint(JNICALL* DestroyJavaVM)(JavaVM*);
    /* The second argument receives the environment, which is valid only on the attached thread;
       the third may be null or point to a JavaVMAttachArgs. */
    jint(JNICALL* AttachCurrentThread)(JavaVM*, void**, void*);
    jint(JNICALL* DetachCurrentThread)(JavaVM*);
    /* The last argument selects the interface wanted. On a thread that is not attached the result
       is JNI_EDETACHED. */
    jint(JNICALL* GetEnv)(JavaVM*, void**, jint);
    jint(JNICALL* AttachCurrentThreadAsDaemon)(JavaVM*, void**, void*);
};

typedef struct JavaVMOption {
    char* optionString;
    void* extraInfo;
} JavaVMOption;

/* The caller fills in the version before passing the record. With ignoreUnrecognized false, an
   unknown option makes creation fail. */
typedef struct JavaVMInitArgs {
    jint version;
    jint nOptions;
    JavaVMOption* options;
    jboolean ignoreUnrecognized;
} JavaVMInitArgs;

typedef struct JavaVMAttachArgs {
    jint version;
    char* name;
    jobject group;
} JavaVMAttachArgs;

/* The initialisation record of version 1.1. */
typedef struct JDK1_1InitArgs {
    /* The version comes first here as in JavaVMInitArgs, so it can be read through the untyped
       args pointer before the layout is known. */
    jint version;
    char** properties;
    jint checkSource;
    jint nativeStackSize;
    jint javaStackSize;
    jint minHeapSize;
    jint maxHeapSize;
    jint verifyMode;
    char* classpath;
    jint(JNICALL* vfprintf)(FILE* stream, const char* format, va_list args);
    void(JNICALL* exit)(jint code);
    void(JNICALL* abort)(void);
    jint enableClassGC;
    jint enableVerboseGC;
    jint disableAsyncGC;
    jint verbose;
    jboolean debugging;
    jint debugPort;
} JDK1_1InitArgs;

JNIEXPORT jint JNICALL JNI_GetDefaultJavaVMInitArgs(void* args);
/* On success both results are set: the machine, and the environment of the calling thread, which
   becomes attached. */
JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** pvm, void** penv, void* args);
JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** buffer, jsize length, jsize* count);

/* What a library may export. */
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);

#ifdef __cplusplus
}
#endif

#endif /* VARNE_JNI_H */
