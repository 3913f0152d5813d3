/* The native side of JNIBasics.java: each function drives one group of JNI functions and
 * reports what it saw through its result, so that the Java side prints it. */
#include <jni.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Exercises the JNI function table from native methods that the VM finds by their mangled symbol
   names, plus one function bound through RegisterNatives. JNI_OnLoad runs first and stores the VM
   pointer and the JNI version, which onLoadVersion checks later. Many natives stand alone and
   encode what they saw in a number or string. The global and weak reference natives instead share
   two static slots, so a hold call has to come before the matching take, query or drop. Expected
   failures are either cleared here or left pending for the Java caller. */
static JavaVM* gVM;
static jint gOnLoadVersion;

/* The VM calls this once while loading the library, before its natives can run. The returned value
   names the JNI version the library needs; JNI_ERR makes the load fail. */
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
    JNIEnv* env;
    (void)reserved;
    gVM = vm;
    if ((*vm)->GetEnv(vm, (void**)&env, JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    gOnLoadVersion = (*env)->GetVersion(env);
    return JNI_VERSION_1_4;
}

JNIEXPORT jint JNICALL Java_JNIBasics_onLoadVersion(JNIEnv* env, jclass cls) {
    JavaVM* vm = NULL;
    (void)cls;
    /* The VM the environment belongs to is the one JNI_OnLoad was given. */
    if ((*env)->GetJavaVM(env, &vm) != JNI_OK || vm != gVM) return -1;
    return gOnLoadVersion;
}

/* Java's int addition wraps; C's would be undefined on overflow. */
JNIEXPORT jint JNICALL Java_JNIBasics_add(JNIEnv* env, jclass cls, jint a, jint b) {
    (void)env;
    (void)cls;
    /* For example 2147483647 + 1 gives 0x80000000 as unsigned, which becomes -2147483648. */
    return (jint)((uint32_t)a + (uint32_t)b);
}

/* Every primitive parameter kind arrives in its place, with the string last. */
JNIEXPORT jstring JNICALL Java_JNIBasics_describe(JNIEnv* env, jclass cls, jbyte b, jchar c, jshort s, jint i, jlong l,
                                                  jfloat f, jdouble d, jboolean z, jstring str) {
    char buffer[256];
    const char* text = (*env)->GetStringUTFChars(env, str, NULL);
    (void)cls;
    /* Narrow integers are promoted to int and the float to double in a variadic call, so %d and %f
       fit them; the jlong is cast because its C type differs between platforms. */
    snprintf(buffer, sizeof buffer, "b=%d c=%d s=%d i=%d l=%lld f=%.3f d=%.6f z=%d str=%s", b, c, s, i, (long long)l, f, d, z,
             text);
    (*env)->ReleaseStringUTFChars(env, str, text);
    return (*env)->NewStringUTF(env, buffer);
}

/* Strings: lengths in characters and in UTF-8 bytes, a region, the characters copied and a
 * new string made of them reversed. */
JNIEXPORT jstring JNICALL Java_JNIBasics_reverse(JNIEnv* env, jclass cls, jstring s) {
    jsize n = (*env)->GetStringLength(env, s);
    jchar out[64];
    jboolean copied = JNI_FALSE;
    const jchar* chars = (*env)->GetStringChars(env, s, &copied);
    jsize i;
    (void)cls;
    /* A longer string is cut before the loop, so it is the first 64 characters that come back
       reversed. "abc" gives n = 3 and out[0] = chars[2] = 'c'. The length has to be carried along
       because GetStringChars promises no terminator. */
    if (n > 64) n = 64;
    for (i = 0; i < n; i++) out[i] = chars[n - 1 - i];
    (*env)->ReleaseStringChars(env, s, chars);
    return (*env)->NewString(env, out, n);
}

JNIEXPORT jint JNICALL Java_JNIBasics_utfLength(JNIEnv* env, jclass cls, jstring s) {
    (void)cls;
    /* Counts bytes of JNI's modified UTF-8: an ASCII letter takes 1, U+00E9 takes 2, and U+0000
       also takes 2, so that a zero byte never appears inside the text. */
    return (*env)->GetStringUTFLength(env, s);
}

JNIEXPORT jstring JNICALL Java_JNIBasics_region(JNIEnv* env, jclass cls, jstring s, jint start, jint length) {
    jchar buffer[32];
    (void)cls;
    memset(buffer, 0, sizeof buffer);
    (*env)->GetStringRegion(env, s, start, length, buffer);
    /* A start or length outside the string leaves an exception pending. Returning at once lets it
       surface in the Java caller; NewString must not be called while it is pending. */
    if ((*env)->ExceptionCheck(env)) return NULL;
    return (*env)->NewString(env, buffer, length);
}

/* Fields: read and write instance and static fields of each kind. */
JNIEXPORT jstring JNICALL Java_JNIBasics_fields(JNIEnv* env, jobject self) {
    /* The class comes from the object itself because an instance native receives no class
       argument. It serves the instance field IDs and the static ones, which need their own lookup
       functions. */
    jclass cls = (*env)->GetObjectClass(env, self);
    jfieldID fi = (*env)->GetFieldID(env, cls, "intField", "I");
    jfieldID fj = (*env)->GetFieldID(env, cls, "longField", "J");
    jfieldID fd = (*env)->GetFieldID(env, cls, "doubleField", "D");
    jfieldID fb = (*env)->GetFieldID(env, cls, "byteField", "B");
    jfieldID fz = (*env)->GetFieldID(env, cls, "flag", "Z");
    jfieldID fs = (*env)->GetFieldID(env, cls, "name", "Ljava/lang/String;");
    jfieldID sc = (*env)->GetStaticFieldID(env, cls, "counter", "I");
    jfieldID sn = (*env)->GetStaticFieldID(env, cls, "label", "Ljava/lang/String;");
    char buffer[256];
    jstring name = (jstring)(*env)->GetObjectField(env, self, fs);
    const char* text = (*env)->GetStringUTFChars(env, name, NULL);
    /* The old values are formatted before the setters below run. The result therefore describes
       the state on entry, while the Java side can read the new values from the fields themselves. */
    snprintf(buffer, sizeof buffer, "int=%d long=%lld double=%.2f byte=%d flag=%d name=%s counter=%d", (*env)->GetIntField(env, self, fi),
             (long long)(*env)->GetLongField(env, self, fj), (*env)->GetDoubleField(env, self, fd), (*env)->GetByteField(env, self, fb),
             (*env)->GetBooleanField(env, self, fz), text, (*env)->GetStaticIntField(env, cls, sc));
    (*env)->ReleaseStringUTFChars(env, name, text);
    (*env)->SetIntField(env, self, fi, 1000);
    (*env)->SetLongField(env, self, fj, 1LL << 40);
    (*env)->SetDoubleField(env, self, fd, -2.5);
    (*env)->SetByteField(env, self, fb, 100);
    (*env)->SetBooleanField(env, self, fz, JNI_TRUE);
    (*env)->SetObjectField(env, self, fs, (*env)->NewStringUTF(env, "renamed"));
    (*env)->SetStaticIntField(env, cls, sc, (*env)->GetStaticIntField(env, cls, sc) + 1);
    (*env)->SetStaticObjectField(env, cls, sn, (*env)->NewStringUTF(env, "static set"));
    return (*env)->NewStringUTF(env, buffer);
}

/* Calls: instance (virtual), non-virtual, static, and a constructor. */
JNIEXPORT jstring JNICALL Java_JNIBasics_calls(JNIEnv* env, jclass cls, jobject base, jobject derived) {
    jmethodID who = (*env)->GetMethodID(env, cls, "who", "()Ljava/lang/String;");
    jmethodID twice = (*env)->GetStaticMethodID(env, cls, "twice", "(J)J");
    jmethodID scale = (*env)->GetMethodID(env, cls, "scale", "(DF)D");
    jmethodID init = (*env)->GetMethodID(env, cls, "<init>", "(I)V");
    jmethodID getInt = (*env)->GetMethodID(env, cls, "getInt", "()I");
    jvalue args[1];
    char buffer[512];
    /* CallObjectMethod picks the override by the object's real class. The non-virtual call below
       uses the same object and method ID but runs the version belonging to cls. */
    jstring a = (jstring)(*env)->CallObjectMethod(env, derived, who);
    jstring b = (jstring)(*env)->CallNonvirtualObjectMethod(env, derived, cls, who);
    const char* ta = (*env)->GetStringUTFChars(env, a, NULL);
    const char* tb = (*env)->GetStringUTFChars(env, b, NULL);
    jobject made;
    /* The A form of a call takes its arguments from a jvalue array, and the member set has to
       match the signature: j for the long. */
    args[0].j = 21;
    made = (*env)->NewObject(env, cls, init, 42);
    /* The argument 1 << 33 needs more than 32 bits, so a lost high word would show. The 2.0f for
       scale travels as a double through the variadic call, and the VM must narrow it back to the
       float the signature "(DF)D" names. */
    snprintf(buffer, sizeof buffer, "virtual=%s nonvirtual=%s static=%lld staticA=%lld scale=%.2f made=%d base=%d", ta, tb,
             (long long)(*env)->CallStaticLongMethod(env, cls, twice, (jlong)1 << 33),
             (long long)(*env)->CallStaticLongMethodA(env, cls, twice, args), (*env)->CallDoubleMethod(env, base, scale, 1.5, 2.0f),
             (*env)->CallIntMethod(env, made, getInt), (*env)->CallIntMethod(env, base, getInt));
    (*env)->ReleaseStringUTFChars(env, a, ta);
    (*env)->ReleaseStringUTFChars(env, b, tb);
    return (*env)->NewStringUTF(env, buffer);
}

/* Arrays: a new int array filled by region, elements read through a pointer, object arrays. */
JNIEXPORT jintArray JNICALL Java_JNIBasics_squares(JNIEnv* env, jclass cls, jint n) {
    jintArray array = (*env)->NewIntArray(env, n);
    jint values[64];
    jint i;
    (void)cls;
    /* The second condition keeps the writes inside values. For n = 4 the elements are 0, 1, 4 and
       9. */
    for (i = 0; i < n && i < 64; i++) values[i] = i * i;
    (*env)->SetIntArrayRegion(env, array, 0, n, values);
    return array;
}

/* The doubled values are certain to be in the Java array only after the release, as the pointer
   may be to a copy; mode 0 writes the elements back and ends the pointer's life. For {1, 2, 3} the
   result is 6 and the array becomes {2, 4, 6}. */
JNIEXPORT jlong JNICALL Java_JNIBasics_sumAndDouble(JNIEnv* env, jclass cls, jintArray array) {
    jboolean copied = JNI_TRUE;
    jint* elements = (*env)->GetIntArrayElements(env, array, &copied);
    jsize n = (*env)->GetArrayLength(env, array);
    jlong sum = 0;
    jsize i;
    (void)cls;
    for (i = 0; i < n; i++) {
        /* The sum is 64 bits wide, so adding large int elements does not overflow it. */
        sum += elements[i];
        elements[i] *= 2;
    }
    (*env)->ReleaseIntArrayElements(env, array, elements, 0);
    return sum;
}

/* Returns 0 when nothing was thrown, 1 for the expected exception class and 2 for another one. */
JNIEXPORT jint JNICALL Java_JNIBasics_badRegion(JNIEnv* env, jclass cls, jintArray array, jint start, jint length) {
    jint buffer[16];
    jthrowable pending;
    (void)cls;
    (*env)->GetIntArrayRegion(env, array, start, length, buffer);
    /* Takes a local reference to the exception, which stays usable after ExceptionClear. The
       clearing has to come before FindClass, which may not be called with an exception pending. */
    pending = (*env)->ExceptionOccurred(env);
    if (pending == NULL) return 0;
    (*env)->ExceptionClear(env);
    return (*env)->IsInstanceOf(env, pending, (*env)->FindClass(env, "java/lang/ArrayIndexOutOfBoundsException")) ? 1 : 2;
}

JNIEXPORT jobjectArray JNICALL Java_JNIBasics_words(JNIEnv* env, jclass cls, jint n) {
    jclass string = (*env)->FindClass(env, "java/lang/String");
    /* The initial element is one string reference stored in all n slots, so the slots hold the
       same object and not equal copies. Slot 1 is then replaced if it exists. */
    jobjectArray array = (*env)->NewObjectArray(env, n, string, (*env)->NewStringUTF(env, "same"));
    (void)cls;
    if (n > 1) (*env)->SetObjectArrayElement(env, array, 1, (*env)->NewStringUTF(env, "other"));
    return array;
}

/* The store is checked against the array's run-time element type, which C's jobjectArray says
   nothing about. The result codes are those of badRegion. */
JNIEXPORT jint JNICALL Java_JNIBasics_storeWrong(JNIEnv* env, jclass cls, jobjectArray integers) {
    jthrowable pending;
    (void)cls;
    (*env)->SetObjectArrayElement(env, integers, 0, (*env)->NewStringUTF(env, "not an Integer"));
    pending = (*env)->ExceptionOccurred(env);
    if (pending == NULL) return 0;
    (*env)->ExceptionClear(env);
    return (*env)->IsInstanceOf(env, pending, (*env)->FindClass(env, "java/lang/ArrayStoreException")) ? 1 : 2;
}

/* Exceptions: one left pending on return, one thrown by Java code and caught here. */
JNIEXPORT void JNICALL Java_JNIBasics_throwNew(JNIEnv* env, jclass cls, jstring message) {
    /* The characters must live until ThrowNew has used them. Releasing them afterwards is allowed
       because ReleaseStringUTFChars is among the functions that may run with an exception pending. */
    const char* text = (*env)->GetStringUTFChars(env, message, NULL);
    (void)cls;
    (*env)->ThrowNew(env, (*env)->FindClass(env, "java/lang/IllegalStateException"), text);
    (*env)->ReleaseStringUTFChars(env, message, text);
}

JNIEXPORT jstring JNICALL Java_JNIBasics_catchFromJava(JNIEnv* env, jclass cls) {
    jmethodID fail = (*env)->GetStaticMethodID(env, cls, "fail", "()V");
    jthrowable thrown;
    jmethodID getMessage;
    jstring message;
    (*env)->CallStaticVoidMethod(env, cls, fail);
    /* The exception of a Java method does not unwind this C function; it only becomes pending and
       has to be asked for. It is cleared before getMessage is looked up and called. */
    thrown = (*env)->ExceptionOccurred(env);
    if (thrown == NULL) return (*env)->NewStringUTF(env, "nothing thrown");
    (*env)->ExceptionClear(env);
    getMessage = (*env)->GetMethodID(env, (*env)->GetObjectClass(env, thrown), "getMessage", "()Ljava/lang/String;");
    message = (jstring)(*env)->CallObjectMethod(env, thrown, getMessage);
    return message;
}

/* Each failed lookup must both return NULL and leave an exception, and adds its own bit: 1, 2 and
   4, so 7 means that all three behaved. The exception is cleared after each one so that it cannot
   count for the next. */
JNIEXPORT jint JNICALL Java_JNIBasics_missingMember(JNIEnv* env, jclass cls) {
    jint result = 0;
    if ((*env)->GetMethodID(env, cls, "noSuchMethod", "()V") == NULL && (*env)->ExceptionCheck(env)) result += 1;
    (*env)->ExceptionClear(env);
    /* The field exists, since fields() finds it through GetFieldID, but as an instance field; the
       static lookup must not accept it. */
    if ((*env)->GetStaticFieldID(env, cls, "intField", "I") == NULL && (*env)->ExceptionCheck(env)) result += 2;
    (*env)->ExceptionClear(env);
    if ((*env)->FindClass(env, "no/such/Clazz") == NULL && (*env)->ExceptionCheck(env)) result += 4;
    (*env)->ExceptionClear(env);
    return result;
}

/* More local references than a frame holds without growing; every one must still name its
 * string after a collection. */
JNIEXPORT jint JNICALL Java_JNIBasics_manyLocals(JNIEnv* env, jclass cls, jint n) {
    jstring refs[100];
    char text[32];
    jint i, good = 0;
    jmethodID gc = (*env)->GetStaticMethodID(env, cls, "collect", "()V");
    /* Limits the loops to the size of refs, so a larger n gives at most 100. */
    if (n > 100) n = 100;
    for (i = 0; i < n; i++) {
        snprintf(text, sizeof text, "local-%d", i);
        refs[i] = (*env)->NewStringUTF(env, text);
    }
    (*env)->CallStaticVoidMethod(env, cls, gc);
    /* The expected text is built again from the index, so a reference that now names another
       string is noticed, not just one that is lost. The result equals n, after the limit, when
       none went wrong. */
    for (i = 0; i < n; i++) {
        const char* back = (*env)->GetStringUTFChars(env, refs[i], NULL);
        snprintf(text, sizeof text, "local-%d", i);
        if (strcmp(back, text) == 0) good++;
        (*env)->ReleaseStringUTFChars(env, refs[i], back);
    }
    return good;
}

/* Local frames: a frame popped with a result keeps only that result. */
JNIEXPORT jstring JNICALL Java_JNIBasics_frames(JNIEnv* env, jclass cls) {
    jstring kept;
    (void)cls;
    if ((*env)->PushLocalFrame(env, 40) != 0) return NULL;
    (*env)->NewStringUTF(env, "dropped");
    kept = (*env)->NewStringUTF(env, "kept");
    /* Popping ends both references made in the frame. The result is a new reference in the
       enclosing frame, so kept must take it over; its old value is dead from here on. */
    kept = (jstring)(*env)->PopLocalFrame(env, kept);
    (*env)->PushLocalFrame(env, 4);
    (*env)->PushLocalFrame(env, 4); /* left for the return to pop */
    /* The returned reference lives in the native's first frame, beneath the two still pushed, and
       has to stay valid while the VM removes them. */
    return kept;
}

/* Global and weak global references across collections. */
static jobject gGlobal;
/* Does not keep its object alive, unlike gGlobal, so it has to be tested or turned into a strong
   reference before use. */
static jweak gWeak;

JNIEXPORT void JNICALL Java_JNIBasics_holdGlobal(JNIEnv* env, jclass cls, jobject o) {
    (void)cls;
    /* The parameter is a local reference that ends when this native returns; only the global one
       may be kept in a static. */
    gGlobal = (*env)->NewGlobalRef(env, o);
}

JNIEXPORT jobject JNICALL Java_JNIBasics_takeGlobal(JNIEnv* env, jclass cls) {
    /* The local reference is made before the global one is deleted, so the object is reachable at
       each moment and a collection in between cannot take it. */
    jobject local = (*env)->NewLocalRef(env, gGlobal);
    (void)cls;
    (*env)->DeleteGlobalRef(env, gGlobal);
    gGlobal = NULL;
    return local;
}

JNIEXPORT void JNICALL Java_JNIBasics_holdWeak(JNIEnv* env, jclass cls, jobject o) {
    (void)cls;
    gWeak = (*env)->NewWeakGlobalRef(env, o);
}

JNIEXPORT jboolean JNICALL Java_JNIBasics_weakCleared(JNIEnv* env, jclass cls) {
    (void)cls;
    /* A weak reference whose object was collected compares equal to NULL, although gWeak itself is
       still a non-null handle. A comparison with NULL in C would not show this. */
    return (*env)->IsSameObject(env, gWeak, NULL);
}

JNIEXPORT jobject JNICALL Java_JNIBasics_weakTarget(JNIEnv* env, jclass cls) {
    (void)cls;
    /* Gives a strong reference that holds the object for the caller, or NULL if it was collected
       already. Doing it in one call leaves no gap between test and use. */
    return (*env)->NewLocalRef(env, gWeak);
}

JNIEXPORT void JNICALL Java_JNIBasics_dropWeak(JNIEnv* env, jclass cls) {
    (void)cls;
    (*env)->DeleteWeakGlobalRef(env, gWeak);
    /* The handle is invalid after the deletion and must not be passed to JNI again. */
    gWeak = NULL;
}

/* RegisterNatives: rebound() first links by its symbol name, then is bound to another
 * function. */
JNIEXPORT jint JNICALL Java_JNIBasics_rebound(JNIEnv* env, jclass cls) {
    (void)env;
    (void)cls;
    return 1;
}

/* Static, so the VM cannot find it by symbol name; it can be reached only after rebind registers
   it. Its 2 tells it apart from the symbol-linked function's 1. */
static jint reboundTwo(JNIEnv* env, jclass cls) {
    (void)env;
    (void)cls;
    return 2;
}

/* Tries the registration that must fail first, then the real one. Returns -2 if the bad one raised
   no exception, -1 if it raised one without returning JNI_ERR, and otherwise the status of the
   real registration, 0 for success. */
JNIEXPORT jint JNICALL Java_JNIBasics_rebind(JNIEnv* env, jclass cls) {
    JNINativeMethod methods[1];
    JNINativeMethod bad[1];
    jint refused;
    methods[0].name = (char*)"rebound";
    methods[0].signature = (char*)"()I";
    methods[0].fnPtr = (void*)reboundTwo;
    bad[0].name = (char*)"notNative";
    bad[0].signature = (char*)"()V";
    bad[0].fnPtr = (void*)reboundTwo;
    refused = (*env)->RegisterNatives(env, cls, bad, 1);
    if (!(*env)->ExceptionCheck(env)) return -2;
    (*env)->ExceptionClear(env);
    if (refused != JNI_ERR) return -1;
    return (*env)->RegisterNatives(env, cls, methods, 1);
}

/* Mangled names: '_' as _1, ';' as _2, '[' as _3, '$' as _00024, overloads by long names. */
JNIEXPORT jint JNICALL Java_JNIBasics_under_1score(JNIEnv* env, jclass cls, jint x) {
    (void)env;
    (void)cls;
    return x + 1;
}

/* After the name come two underscores and the mangled argument list: _3 for '[', Ljava_lang_String
   for the class and _2 for ';'. The long form is needed because count is overloaded as a native. */
JNIEXPORT jint JNICALL Java_JNIBasics_count___3Ljava_lang_String_2(JNIEnv* env, jclass cls, jobjectArray a) {
    (void)cls;
    return (*env)->GetArrayLength(env, a);
}

JNIEXPORT jint JNICALL Java_JNIBasics_count__I(JNIEnv* env, jclass cls, jint x) {
    (void)env;
    (void)cls;
    /* The sign change makes a call that reached the wrong overload visible in the result. */
    return -x;
}

JNIEXPORT jint JNICALL Java_JNIBasics_dollar_00024sign(JNIEnv* env, jclass cls) {
    (void)env;
    (void)cls;
    /* The character code of '$', hexadecimal 24, as in the escape _00024. */
    return 36;
}

JNIEXPORT jint JNICALL Java_JNIBasics_caf_000e9(JNIEnv* env, jclass cls) {
    (void)env;
    (void)cls;
    /* The code of U+00E9, the character that _000e9 stands for in the symbol. */
    return 233;
}

/* Direct buffers over memory of this library. */
static char gBufferMemory[4096];

JNIEXPORT jobject JNICALL Java_JNIBasics_directBuffer(JNIEnv* env, jclass cls) {
    /* The buffer refers to the static array without copying it, so the bytes stored after its
       creation are visible through it. The memory must outlive the buffer, which static storage
       gives as long as the library stays loaded. */
    jobject buffer = (*env)->NewDirectByteBuffer(env, gBufferMemory, sizeof gBufferMemory);
    (void)cls;
    gBufferMemory[0] = 'J';
    gBufferMemory[1] = 'N';
    return buffer;
}

JNIEXPORT jint JNICALL Java_JNIBasics_bufferCheck(JNIEnv* env, jclass cls, jobject buffer) {
    (void)cls;
    /* Address and capacity must both be the original ones. Byte 2 is not set by directBuffer, so a
       value there shows a write made through the buffer on the Java side. */
    return (*env)->GetDirectBufferAddress(env, buffer) == gBufferMemory && (*env)->GetDirectBufferCapacity(env, buffer) == 4096
               ? gBufferMemory[2]
               : -1;
}

/* Class questions and monitors. */
JNIEXPORT jint JNICALL Java_JNIBasics_classes(JNIEnv* env, jclass cls) {
    jclass object = (*env)->FindClass(env, "java/lang/Object");
    jclass runnable = (*env)->FindClass(env, "java/lang/Runnable");
    jclass string = (*env)->FindClass(env, "java/lang/String");
    jint bits = 0;
    if ((*env)->GetSuperclass(env, object) == NULL) bits |= 1;
    /* Runnable is an interface, for which JNI's GetSuperclass gives NULL, although reflection
       treats its instances as Objects. */
    if ((*env)->GetSuperclass(env, runnable) == NULL) bits |= 2;
    if ((*env)->IsSameObject(env, (*env)->GetSuperclass(env, cls), object)) bits |= 4;
    if ((*env)->IsAssignableFrom(env, string, object)) bits |= 8;
    if (!(*env)->IsAssignableFrom(env, object, string)) bits |= 16;
    /* JNI lets a null reference count as an instance of any class, unlike Java's instanceof. With
       all six bits set the result is 63. */
    if ((*env)->IsInstanceOf(env, NULL, string)) bits |= 32;
    return bits;
}

JNIEXPORT jint JNICALL Java_JNIBasics_monitors(JNIEnv* env, jclass cls, jobject lock) {
    jint entered = (*env)->MonitorEnter(env, lock);
    jmethodID holds = (*env)->GetStaticMethodID(env, cls, "holds", "(Ljava/lang/Object;)Z");
    jboolean held = (*env)->CallStaticBooleanMethod(env, cls, holds, lock);
    jint exited = (*env)->MonitorExit(env, lock);
    /* The monitor was entered once and is already released, so this exit must fail; the exception
       it raises is cleared below. */
    jint again = (*env)->MonitorExit(env, lock);
    if ((*env)->ExceptionCheck(env)) (*env)->ExceptionClear(env);
    /* Packs the answers into decimal digits. Success on enter and exit is 0, so the expected
       course gives 0 + 100 + 0 + 1 = 101. */
    return entered * 1000 + held * 100 + exited * 10 + (again != 0 ? 1 : 0);
}

JNIEXPORT jobject JNICALL Java_JNIBasics_reflected(JNIEnv* env, jclass cls) {
    jmethodID twice = (*env)->GetStaticMethodID(env, cls, "twice", "(J)J");
    jobject method = (*env)->ToReflectedMethod(env, cls, twice, JNI_TRUE);
    /* Converts the Method object back and accepts it only if the same ID comes out; NULL reports a
       broken round trip. */
    return (*env)->FromReflectedMethod(env, method) == twice ? method : NULL;
}

/* JNIWeakClear's natives share the references above. */
JNIEXPORT void JNICALL Java_JNIWeakClear_hold(JNIEnv* env, jclass cls, jobject weakOnly, jobject global) {
    Java_JNIBasics_holdWeak(env, cls, weakOnly);
    Java_JNIBasics_holdGlobal(env, cls, global);
}

/* These are plain C calls into the natives above and pass env on unchanged. The two classes
   therefore use the same gWeak and gGlobal, and a hold from either one replaces what the slots
   contained. */
JNIEXPORT jboolean JNICALL Java_JNIWeakClear_weakCleared(JNIEnv* env, jclass cls) { return Java_JNIBasics_weakCleared(env, cls); }
JNIEXPORT jobject JNICALL Java_JNIWeakClear_weakTarget(JNIEnv* env, jclass cls) { return Java_JNIBasics_weakTarget(env, cls); }
JNIEXPORT jobject JNICALL Java_JNIWeakClear_takeGlobal(JNIEnv* env, jclass cls) { return Java_JNIBasics_takeGlobal(env, cls); }
JNIEXPORT void JNICALL Java_JNIWeakClear_dropWeak(JNIEnv* env, jclass cls) { Java_JNIBasics_dropWeak(env, cls); }

/* The native of the traced embedding case (Tests/Native/jni_embed.case). */
JNIEXPORT jint JNICALL Java_Traced_add(JNIEnv* env, jclass cls, jint a, jint b) {
    (void)env;
    (void)cls;
    return a + b;
}

/* Element pointers stay valid while collections (and, in the stress mode, compaction) run:
 * the array does not move until its elements are released, even when native code holds
 * no reference to it meanwhile (here it is reachable only through a field of the holder). */
JNIEXPORT jint JNICALL Java_JNIBasics_pinnedAcrossCollections(JNIEnv* env, jclass cls, jobject holder, jbyteArray bytes) {
    jfieldID data = (*env)->GetFieldID(env, (*env)->GetObjectClass(env, holder), "data", "[I");
    /* Volatile keeps the compiler from dropping the later store of NULL as dead, which could leave
       the reference on the stack. */
    jintArray volatile array = (jintArray)(*env)->GetObjectField(env, holder, data);
    jint* elements = (*env)->GetIntArrayElements(env, array, NULL);
    jbyte* critical = (jbyte*)(*env)->GetPrimitiveArrayCritical(env, bytes, NULL);
    jmethodID collect = (*env)->GetStaticMethodID(env, cls, "collect", "()V");
    /* The length is read while the array still has a local reference; the loop after the
       collection has only the element pointer. */
    jsize n = (*env)->GetArrayLength(env, array);
    jint sum = 0;
    jsize i;
    (*env)->ReleasePrimitiveArrayCritical(env, bytes, critical, 0);
    (*env)->DeleteLocalRef(env, array);
    /* Nothing on this stack names the array now: the machine stack is scanned too. */
    array = NULL;
    (*env)->CallStaticVoidMethod(env, cls, collect);
    /* Reads and writes through the pointer after the collection. With {1, 2, 3} the sum is 6 and
       the array holds -1, -2 and -3 once released, so both directions are tested. */
    for (i = 0; i < n; i++) {
        sum += elements[i];
        elements[i] = -elements[i];
    }
    /* The release needs the array itself, so a new local reference is fetched from the holder's
       field, which must still name the same array. */
    array = (jintArray)(*env)->GetObjectField(env, holder, data);
    (*env)->ReleaseIntArrayElements(env, array, elements, 0);
    return sum;
}

/* Floating results come back through the x87 stack; a synchronized native holds its
 * monitor while it runs. */
JNIEXPORT jdouble JNICALL Java_JNIBasics_half(JNIEnv* env, jclass cls, jdouble d) {
    (void)env;
    (void)cls;
    return d / 2;
}

JNIEXPORT jfloat JNICALL Java_JNIBasics_third(JNIEnv* env, jclass cls, jfloat f) {
    (void)env;
    (void)cls;
    /* Dividing by the int 3 stays in float, and a third is not exact in binary, so the result also
       shows its rounding. */
    return f / 3;
}

/* Enters no monitor itself. The answer is true only if the VM locked the receiver before calling
   in, as a synchronized method requires; the question is put to Java's holds method from inside
   the native. */
JNIEXPORT jboolean JNICALL Java_JNIBasics_holdsOwnMonitor(JNIEnv* env, jobject self) {
    jclass cls = (*env)->GetObjectClass(env, self);
    jmethodID holds = (*env)->GetStaticMethodID(env, cls, "holds", "(Ljava/lang/Object;)Z");
    return (*env)->CallStaticBooleanMethod(env, cls, holds, self);
}
