/* Bad JNI calls under -verify:jni, one per argument: each must end the VM with one line
 * naming the function and the fault, then FatalError's panic line. "good" makes the same
 * calls soundly and must run to its end. */
#include <jni.h>
#include <stdio.h>
#include <string.h>

/* Starts a VM with JNI checking on, prepares a set of valid classes, objects and IDs, then makes
   the one call that the first argument selects. Each bad case combines these valid pieces wrongly,
   so a single argument is at fault. This array serves as the pointer that refers to no Java
   object. The line after the branches prints when the selected call comes back, which for a bad
   case means that the VM did not stop. */
static int gNotAnObject[4];

int main(int argc, char** argv) {
    JavaVM* vm;
    JNIEnv* env;
    JavaVMInitArgs args;
    JavaVMOption options[1];
    const char* which = argc > 1 ? argv[1] : "good";
    jclass string, integer, system;
    jobject text, boxed;
    jintArray ints;
    jbyteArray bytes;
    jfieldID value;
    jmethodID length, gc, valueOf, stringValueOf;
    /* Eight elements hold both the 4 that the good case reads and the 5 that region-too-long asks
       for, so in that case only the array's range is exceeded. The foreign-elements case passes
       this buffer as a pointer that GetIntArrayElements did not hand out. */
    jint buffer[8];
    jint* elements;
    const char* utf;

    /* Without buffering, text already printed is not lost when the VM ends the process in the
       middle of a call. */
    setvbuf(stdout, NULL, _IONBF, 0);
    options[0].optionString = (char*)"-verify:jni";
    args.version = JNI_VERSION_1_4;
    args.nOptions = 1;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    /* Status 2 keeps a failed start-up apart from the normal status 0. */
    if (JNI_CreateJavaVM(&vm, (void**)&env, &args) != JNI_OK) return 2;

    string = (*env)->FindClass(env, "java/lang/String");
    integer = (*env)->FindClass(env, "java/lang/Integer");
    system = (*env)->FindClass(env, "java/lang/System");
    text = (*env)->NewStringUTF(env, "checked");
    valueOf = (*env)->GetStaticMethodID(env, integer, "valueOf", "(I)Ljava/lang/Integer;");
    boxed = (*env)->CallStaticObjectMethod(env, integer, valueOf, 7);
    value = (*env)->GetFieldID(env, integer, "value", "I");
    length = (*env)->GetMethodID(env, string, "length", "()I");
    gc = (*env)->GetStaticMethodID(env, system, "gc", "()V");
    /* A static method of String: calling it on a String instance gets the class right and only the
       kind of call wrong. */
    stringValueOf = (*env)->GetStaticMethodID(env, string, "valueOf", "(I)Ljava/lang/String;");
    /* Four elements, so a region of 5 from index 2 would end at 7, past the length. */
    ints = (*env)->NewIntArray(env, 4);
    bytes = (*env)->NewByteArray(env, 4);

    if (strcmp(which, "good") == 0) {
        (*env)->GetIntArrayRegion(env, ints, 0, 4, buffer);
        elements = (*env)->GetIntArrayElements(env, ints, NULL);
        (*env)->ReleaseIntArrayElements(env, ints, elements, 0);
        utf = (*env)->GetStringUTFChars(env, text, NULL);
        (*env)->ReleaseStringUTFChars(env, text, utf);
        (*env)->CallStaticVoidMethod(env, system, gc);
        printf("good: length %d value %d class %d\n", (*env)->CallIntMethod(env, text, length),
               (*env)->GetIntField(env, boxed, value), (*env)->IsInstanceOf(env, text, string));
    } else if (strcmp(which, "not-an-object") == 0) {
        (*env)->GetObjectClass(env, (jobject)gNotAnObject);
    } else if (strcmp(which, "string-as-class") == 0) {
        (*env)->GetMethodID(env, (jclass)text, "length", "()I");
    } else if (strcmp(which, "foreign-field") == 0) {
        (*env)->GetIntField(env, text, value);
    } else if (strcmp(which, "static-id-in-instance-call") == 0) {
        (*env)->CallIntMethod(env, text, stringValueOf, 1);
    } else if (strcmp(which, "method-of-another-class") == 0) {
        (*env)->CallVoidMethod(env, text, gc);
    } else if (strcmp(which, "instance-id-in-static-call") == 0) {
        (*env)->CallStaticIntMethod(env, string, length);
    } else if (strcmp(which, "null-method-id") == 0) {
        (*env)->CallStaticVoidMethod(env, system, NULL);
    } else if (strcmp(which, "region-too-long") == 0) {
        (*env)->GetIntArrayRegion(env, ints, 2, 5, buffer);
    } else if (strcmp(which, "wrong-element-type") == 0) {
        (*env)->GetIntArrayElements(env, bytes, NULL);
    } else if (strcmp(which, "foreign-elements") == 0) {
        (*env)->ReleaseIntArrayElements(env, ints, buffer, 0);
    } else if (strcmp(which, "elements-of-another-array") == 0) {
        /* The pointer itself is valid here; the array passed with it is a fresh one of the same
           type and length, so only the pairing is wrong. */
        elements = (*env)->GetIntArrayElements(env, ints, NULL);
        (*env)->ReleaseIntArrayElements(env, (*env)->NewIntArray(env, 4), elements, 0);
    } else if (strcmp(which, "foreign-utf") == 0) {
        (*env)->ReleaseStringUTFChars(env, text, "not handed out");
    } else if (strcmp(which, "released-twice") == 0) {
        /* The first release is correct and ends the pointer's life, which leaves the second one as
           the fault. */
        utf = (*env)->GetStringUTFChars(env, text, NULL);
        (*env)->ReleaseStringUTFChars(env, text, utf);
        (*env)->ReleaseStringUTFChars(env, text, utf);
    } else if (strcmp(which, "array-as-string") == 0) {
        (*env)->GetStringUTFLength(env, (jstring)ints);
    }
    printf("%s: returned\n", which);
    (*vm)->DestroyJavaVM(vm);
    return 0;
}
