/* The conversions and edge cases of the JNI functions that are this VM's own behaviour
 * (other VMs leave them undefined): a call or field access of one type on a member of
 * another, and the corner cases of frames, exceptions and objects. Each line is
 * "case: result", collected into one string that the Java side prints. */
#include <jni.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

/* Makes JNI calls and field accesses whose type differs from the member's, plus corner cases of
   exceptions, objects, frames and class definition, and returns one line of text per case.
   Java_JNIConversions_run empties gOut and passes through calls, fields, objects and frames, which
   append to it with line, lineP or lineS. The last two also clear the pending exception, so a case
   that throws does not disturb the next one. Java_JNIConversions_define reuses the same buffer.
   The buffer and the name inside pending are static and unlocked, so the two entry points must not
   run at the same time. */
static char gOut[8192];

/* Appends at the current terminator, so gOut must already hold a terminated string. Text that does
   not fit is cut by vsnprintf instead of running past the buffer. */
static void line(const char* format, ...) {
    va_list args;
    size_t used = strlen(gOut);
    va_start(args, format);
    vsnprintf(gOut + used, sizeof gOut - used, format, args);
    va_end(args);
    used = strlen(gOut);
    /* The newline needs one byte and its terminator another, so it is added up to a length of 8190
       and dropped at 8191. */
    if (used + 1 < sizeof gOut) strcat(gOut, "\n");
}

/* The class name of the pending exception, cleared; "none" when nothing is pending. */
static const char* pending(JNIEnv* env) {
    /* The result points here, so it lasts until the next call of pending; names are cut at 127
       characters. */
    static char name[128];
    jthrowable t = (*env)->ExceptionOccurred(env);
    jclass cls;
    jmethodID getName;
    jstring s;
    const char* text;
    if (t == NULL) return "none";
    (*env)->ExceptionClear(env);
    /* The exception is cleared by this point because method lookups and calls are not allowed
       while one is pending. The local reference t still holds the object. */
    cls = (*env)->GetObjectClass(env, t);
    /* The receiver of getName is the exception's class object, so the method is looked up in
       java/lang/Class and not in the exception's class. */
    getName = (*env)->GetMethodID(env, (*env)->FindClass(env, "java/lang/Class"), "getName", "()Ljava/lang/String;");
    s = (jstring)(*env)->CallObjectMethod(env, cls, getName);
    text = (*env)->GetStringUTFChars(env, s, NULL);
    snprintf(name, sizeof name, "%s", text);
    (*env)->ReleaseStringUTFChars(env, s, text);
    return name;
}

/* One line of a value and the pending exception; the value is computed before the call,
 * so before the pending exception is looked at. */
static void lineP(JNIEnv* env, const char* format, long long value) {
    const char* name = pending(env);
    /* The value is narrowed to int to match the format, which must take a %d first and a %s
       second. */
    line(format, (int)value, name);
}

/* For cases with no value to show: the format takes a single %s, the name of the pending
   exception, which is cleared on the way. */
static void lineS(JNIEnv* env, const char* format, int ignored) {
    (void)ignored;
    line(format, pending(env));
}

/* Calls methods through the Call function of another return type, then covers throwing, long
   parameter lists, nonvirtual calls and a null receiver. Results that are strings are read and
   released before the next case. */
static void calls(JNIEnv* env, jclass cls, jobject self) {
    jmethodID bigLong = (*env)->GetMethodID(env, cls, "bigLong", "()J");
    jmethodID half = (*env)->GetMethodID(env, cls, "half", "()D");
    jmethodID three = (*env)->GetMethodID(env, cls, "three", "()I");
    jmethodID seven = (*env)->GetMethodID(env, cls, "seven", "()I");
    jmethodID big = (*env)->GetMethodID(env, cls, "big", "()D");
    jmethodID thrower = (*env)->GetMethodID(env, cls, "thrower", "()V");
    jmethodID many = (*env)->GetStaticMethodID(env, cls, "many",
                                               "(IIIIIIIIIIIIIIIIIIIIIIIIF)Ljava/lang/String;");
    jmethodID baseName = (*env)->GetMethodID(env, cls, "name", "()Ljava/lang/String;");
    jmethodID floatArg = (*env)->GetStaticMethodID(env, cls, "floatArg", "(F)F");
    jobject boxed;
    jstring s;
    const char* text;
    /* The low 32 bits of 2^32+5 are 5, so this value tells keeping the low bits (5) from clamping
       to the int range (2147483647). */
    line("CallIntMethod on long 2^32+5: %d", (*env)->CallIntMethod(env, self, bigLong));
    line("CallShortMethod on long 2^32+5: %d", (*env)->CallShortMethod(env, self, bigLong));
    line("CallBooleanMethod on double 0.5: %d", (*env)->CallBooleanMethod(env, self, half));
    line("CallFloatMethod on int 3: %.1f", (*env)->CallFloatMethod(env, self, three));
    /* 1e30 is far above the largest jlong, about 9.2e18, so no exact conversion exists and the
       VM's own rule shows. */
    line("CallLongMethod on double 1e30: %lld", (long long)(*env)->CallLongMethod(env, self, big));
    /* The int result is asked for as an object, then treated as a box: toString gives its value
       and IsInstanceOf checks that it is an Integer. */
    boxed = (*env)->CallObjectMethod(env, self, seven);
    s = (jstring)(*env)->CallObjectMethod(env, boxed, (*env)->GetMethodID(env, (*env)->GetObjectClass(env, boxed), "toString", "()Ljava/lang/String;"));
    text = (*env)->GetStringUTFChars(env, s, NULL);
    line("CallObjectMethod on int 7: %s %d", text, (*env)->IsInstanceOf(env, boxed, (*env)->FindClass(env, "java/lang/Integer")));
    (*env)->ReleaseStringUTFChars(env, s, text);
    (*env)->CallVoidMethod(env, self, thrower);
    lineS(env, "CallVoidMethod on a throwing method: %s", 0);
    /* C promotes the 2.5f to double in a variable argument list, so the VM has to narrow it back
       by the F in the signature, after 24 ints. */
    s = (jstring)(*env)->CallStaticObjectMethod(env, cls, many, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                21, 22, 23, 24, 2.5f);
    text = (*env)->GetStringUTFChars(env, s, NULL);
    line("25 parameters through a V form: %s", text);
    (*env)->ReleaseStringUTFChars(env, s, text);
    line("float through varargs: %.4f", (*env)->CallStaticFloatMethod(env, cls, floatArg, 1.2345f));
    /* The method ID comes from cls while the class argument is Thread, so the printed name shows
       which of the two picks the method. */
    s = (jstring)(*env)->CallNonvirtualObjectMethod(env, self, (*env)->FindClass(env, "java/lang/Thread"), baseName);
    text = (*env)->GetStringUTFChars(env, s, NULL);
    line("CallNonvirtual with an unrelated class: %s", text);
    (*env)->ReleaseStringUTFChars(env, s, text);
    (*env)->CallObjectMethod(env, NULL, baseName);
    lineS(env, "call with a null receiver: %s", 0);
}

/* The cases share fields and build on each other: i holds 65537 for the char, long and double
   reads, then takes -9.75, which the object cases work on. Reordering them changes the output. */
static void fields(JNIEnv* env, jclass cls, jobject self) {
    jfieldID b = (*env)->GetFieldID(env, cls, "b", "B");
    jfieldID i = (*env)->GetFieldID(env, cls, "i", "I");
    jfieldID d = (*env)->GetFieldID(env, cls, "d", "D");
    jfieldID nd = (*env)->GetFieldID(env, cls, "nd", "D");
    jfieldID z = (*env)->GetFieldID(env, cls, "z", "Z");
    jfieldID j = (*env)->GetFieldID(env, cls, "j", "J");
    jfieldID o = (*env)->GetFieldID(env, cls, "o", "Ljava/lang/Object;");
    jfieldID si = (*env)->GetStaticFieldID(env, cls, "si", "I");
    line("GetIntField on byte -1: %d", (*env)->GetIntField(env, self, b));
    (*env)->SetIntField(env, self, i, 65537);
    /* 65537 is 0x10001, so its low 16 bits are 1. */
    line("GetCharField on int 65537: %d", (*env)->GetCharField(env, self, i));
    /* The pair of signs separates rounding toward zero (3 and -3) from rounding down (3 and -4). */
    line("GetIntField on double 3.9 and -3.9: %d %d", (*env)->GetIntField(env, self, d), (*env)->GetIntField(env, self, nd));
    line("GetLongField on int 65537: %lld", (long long)(*env)->GetLongField(env, self, i));
    line("GetDoubleField on int 65537: %.1f", (*env)->GetDoubleField(env, self, i));
    (*env)->SetBooleanField(env, self, z, 5);
    /* 5 is neither JNI_TRUE nor JNI_FALSE; reading the field back as an int shows the number that
       was stored, not just whether it is true. */
    line("SetBooleanField(5): %d", (*env)->GetIntField(env, self, z));
    (*env)->SetIntField(env, self, b, 300);
    /* 300 is 0x12C, whose low 8 bits are 0x2C, or 44. */
    line("SetIntField(300) on byte: %d", (*env)->GetIntField(env, self, b));
    (*env)->SetIntField(env, self, j, -7);
    /* With the sign extended the long reads -7; with zeros in the upper half it would read
       4294967289. */
    line("SetIntField(-7) on long: %lld", (long long)(*env)->GetLongField(env, self, j));
    (*env)->SetDoubleField(env, self, i, -9.75);
    line("SetDoubleField(-9.75) on int: %d", (*env)->GetIntField(env, self, i));
    line("GetObjectField on int: %d", (*env)->GetObjectField(env, self, i) == NULL);
    (*env)->SetObjectField(env, self, i, self);
    /* Prints what i still holds from the SetDoubleField case, so a stored reference would show up
       as a different number. */
    line("SetObjectField on int stores nothing: %d", (*env)->GetIntField(env, self, i));
    (*env)->SetObjectField(env, self, o, self);
    line("SetObjectField on Object: %d", (*env)->IsSameObject(env, (*env)->GetObjectField(env, self, o), self));
    lineP(env, "GetIntField of a null object: %d %s", (*env)->GetIntField(env, NULL, i));
    (*env)->SetStaticLongField(env, cls, si, (jlong)1 << 35 | 12);
    /* The shift binds tighter than the |, so the value is 2^35 + 12, whose low 32 bits are 12. */
    line("SetStaticLongField on int: %d", (*env)->GetStaticIntField(env, cls, si));
}

static void objects(JNIEnv* env, jclass cls) {
    /* One constructor serves both outcomes: JNI_TRUE makes it throw, JNI_FALSE lets the object be
       built. */
    jmethodID failing = (*env)->GetMethodID(env, cls, "<init>", "(Z)V");
    jthrowable first, second;
    /* In the failure cases here the value is a comparison with NULL, so 1 means that no object
       came back; the exception name follows. */
    lineP(env, "NewObject whose constructor throws: %d %s", (*env)->NewObject(env, cls, failing, JNI_TRUE) == NULL);
    lineP(env, "NewObject: %d %s", (*env)->NewObject(env, cls, failing, JNI_FALSE) != NULL);
    lineP(env, "AllocObject of an interface: %d %s", (*env)->AllocObject(env, (*env)->FindClass(env, "java/lang/Runnable")) == NULL);
    lineP(env, "AllocObject of an abstract class: %d %s", (*env)->AllocObject(env, (*env)->FindClass(env, "java/lang/Number")) == NULL);
    lineP(env, "NewObject with a null class: %d %s", (*env)->NewObject(env, NULL, failing, JNI_FALSE) == NULL);
    lineP(env, "Throw(null): %d %s", (*env)->Throw(env, NULL));
    (*env)->ThrowNew(env, (*env)->FindClass(env, "java/lang/IllegalArgumentException"), "twice");
    /* Asking does not clear the exception, so the second call can still find it. The two results
       may be different local references, hence IsSameObject and not ==. */
    first = (*env)->ExceptionOccurred(env);
    second = (*env)->ExceptionOccurred(env);
    lineP(env, "ExceptionOccurred twice, same object: %d %s", (*env)->IsSameObject(env, first, second));
    /* The number is ThrowNew's return code, zero on success; the name shows which exception is
       pending afterwards. */
    lineP(env, "ThrowNew with a throwing constructor: %d %s",
          (*env)->ThrowNew(env, (*env)->FindClass(env, "ConversionsBadThrowable"), "message"));
    (*env)->ThrowNew(env, (*env)->FindClass(env, "java/lang/IllegalArgumentException"), "described");
    (*env)->ExceptionDescribe(env);
    lineP(env, "ExceptionDescribe leaves it pending: %d %s", (*env)->ExceptionCheck(env));
    (*env)->ThrowNew(env, (*env)->FindClass(env, "ConversionsBadPrint"), "cannot print");
    (*env)->ExceptionDescribe(env);
    /* The name tells whether the exception being described or the one thrown while printing it is
       left over. */
    lineP(env, "ExceptionDescribe whose printStackTrace throws: %d %s", (*env)->ExceptionCheck(env));
    lineP(env, "NewString of null with a length: %d %s", (*env)->NewString(env, NULL, 3) == NULL);
    lineP(env, "GetStringUTFChars of null: %d %s", (*env)->GetStringUTFChars(env, NULL, NULL) == NULL);
}

static void frames(JNIEnv* env) {
    jobject kept;
    jstring a, b;
    lineP(env, "EnsureLocalCapacity(102401): %d %s", (*env)->EnsureLocalCapacity(env, 102401));
    line("EnsureLocalCapacity(10): %d", (*env)->EnsureLocalCapacity(env, 10));
    kept = (*env)->NewStringUTF(env, "kept");
    /* Nothing in this function has pushed a frame yet. The result may be a new reference to the
       same string, so the objects are compared. */
    line("PopLocalFrame without a push: %d", (*env)->IsSameObject(env, (*env)->PopLocalFrame(env, kept), kept));
    lineP(env, "PushLocalFrame beyond the limit: %d %s", (*env)->PushLocalFrame(env, 200000));
    a = (*env)->NewStringUTF(env, "a");
    (*env)->DeleteLocalRef(env, a);
    b = (*env)->NewStringUTF(env, "b");
    line("a deleted local's slot is reused: %d", b != NULL);
    /* Hexadecimal keeps the halves apart: the major version is in the upper 16 bits, the minor in
       the lower. */
    line("GetVersion: 0x%x", (*env)->GetVersion(env));
}

/* A static native method gets the class as its second parameter, so the instance the cases work on
   is passed in as self. */
JNIEXPORT jstring JNICALL Java_JNIConversions_run(JNIEnv* env, jclass cls, jobject self) {
    gOut[0] = 0;
    calls(env, cls, self);
    fields(env, cls, self);
    objects(env, cls);
    frames(env);
    return (*env)->NewStringUTF(env, gOut);
}

/* DefineClass: a class file becomes a class whose methods run; anything but a class file
 * (the packed form of the boot archives among it) is refused with ClassFormatError. */
JNIEXPORT jstring JNICALL Java_JNIConversions_define(JNIEnv* env, jclass cls, jbyteArray bytes) {
    jsize n = (*env)->GetArrayLength(env, bytes);
    /* The elements must stay valid until DefineClass has read them. They are released at the end
       with JNI_ABORT, since nothing was written that needs copying back. */
    jbyte* data = (*env)->GetByteArrayElements(env, bytes, NULL);
    /* A NULL loader stands for the bootstrap class loader. */
    jclass defined = (*env)->DefineClass(env, "ConversionsDefined", NULL, data, n);
    jbyte packed[8] = {'K', 'E', 'P', 0, 1, 2, 3, 4};
    jmethodID answer;
    (void)cls;
    gOut[0] = 0;
    if (defined == NULL) {
        /* Reports why the class was refused and clears the exception, so the DefineClass calls
           below start with none pending. */
        lineS(env, "DefineClass: %s", 0);
    } else {
        answer = (*env)->GetStaticMethodID(env, defined, "answer", "()I");
        line("DefineClass, then a static call: %d", (*env)->CallStaticIntMethod(env, defined, answer));
    }
    /* These bytes do not start with the class file magic 0xCAFEBABE. Output of 1 means no class
       was returned. */
    lineP(env, "DefineClass of the packed form: %d %s", (*env)->DefineClass(env, "Other", NULL, packed, 8) == NULL);
    lineP(env, "DefineClass of no bytes: %d %s", (*env)->DefineClass(env, "Other", NULL, NULL, 0) == NULL);
    (*env)->ReleaseByteArrayElements(env, bytes, data, JNI_ABORT);
    return (*env)->NewStringUTF(env, gOut);
}
