/* A program that starts the VM through the invocation API: JNI_CreateJavaVM with options,
 * the main class run through CallStaticVoidMethod, native threads that attach (twice,
 * and as a daemon) and detach, GetEnv's answers, and DestroyJavaVM waiting for the
 * program's own threads.
 *
 * jni_embed run       the whole road
 * jni_embed options   more options than the command line holds: JNI_ERR
 * jni_embed version   an argument record of an unknown version: JNI_EVERSION */
#include <jni.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>

static JavaVM* gVM;

static void callFromThread(JNIEnv* env, const char* text) {
    jclass cls = (*env)->FindClass(env, "EmbedMain");
    jmethodID report = (*env)->GetStaticMethodID(env, cls, "report", "(Ljava/lang/String;)V");
    (*env)->CallStaticVoidMethod(env, cls, report, (*env)->NewStringUTF(env, text));
    if ((*env)->ExceptionCheck(env)) {
        (*env)->ExceptionDescribe(env);
        (*env)->ExceptionClear(env);
    }
}

static void* attachTwice(void* unused) {
    JNIEnv* env = NULL;
    JNIEnv* first = NULL;
    JNIEnv* second = NULL;
    jint status;
    (void)unused;
    printf("thread GetEnv before attach: %d\n", (*gVM)->GetEnv(gVM, (void**)&env, JNI_VERSION_1_4));
    printf("thread attach: %d\n", (*gVM)->AttachCurrentThread(gVM, (void**)&first, NULL));
    status = (*gVM)->AttachCurrentThread(gVM, (void**)&second, NULL);
    printf("thread attach again: %d same env: %d\n", status, first == second);
    status = (*gVM)->GetEnv(gVM, (void**)&env, JNI_VERSION_1_4);
    printf("thread GetEnv 1.4: %d same env: %d\n", status, env == first);
    printf("thread GetEnv 0x10006: %d\n", (*gVM)->GetEnv(gVM, (void**)&env, 0x10006));
    callFromThread(first, "from an attached thread");
    printf("thread detach: %d\n", (*gVM)->DetachCurrentThread(gVM));
    printf("thread GetEnv after detach: %d\n", (*gVM)->GetEnv(gVM, (void**)&env, JNI_VERSION_1_4));
    return NULL;
}

static void* attachDaemon(void* unused) {
    JNIEnv* env = NULL;
    JavaVMAttachArgs args;
    (void)unused;
    args.version = JNI_VERSION_1_2;
    args.name = (char*)"ignored";
    args.group = NULL;
    printf("daemon attach: %d\n", (*gVM)->AttachCurrentThreadAsDaemon(gVM, (void**)&env, &args));
    callFromThread(env, "from a daemon thread");
    printf("daemon detach: %d\n", (*gVM)->DetachCurrentThread(gVM));
    return NULL;
}

static int runAll(void) {
    JavaVM* created[2];
    jsize count = -1;
    JavaVMInitArgs args;
    JavaVMOption options[3];
    JNIEnv* env = NULL;
    JNIEnv* again = NULL;
    jclass mainClass;
    jmethodID mainMethod;
    jobjectArray mainArgs;
    pthread_t thread;
    jint status;

    status = JNI_GetCreatedJavaVMs(created, 2, &count);
    printf("created before: %d count %d\n", status, count);
    args.version = 0x12345;
    status = JNI_GetDefaultJavaVMInitArgs(&args);
    printf("defaults: %d version 0x%x\n", status, args.version);
    options[0].optionString = (char*)"-Djava.class.path=app";
    options[1].optionString = (char*)"-Dembed.flag=from options";
    options[2].optionString = (char*)"-Xmx32m";
    args.version = JNI_VERSION_1_4;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    status = JNI_CreateJavaVM(&gVM, (void**)&env, &args);
    printf("create: %d\n", status);
    if (status != JNI_OK) return 1;
    status = JNI_GetCreatedJavaVMs(created, 2, &count);
    printf("created after: %d count %d same vm: %d\n", status, count, created[0] == gVM);
    printf("create again: %d\n", JNI_CreateJavaVM(&gVM, (void**)&again, &args));

    mainClass = (*env)->FindClass(env, "EmbedMain");
    mainMethod = (*env)->GetStaticMethodID(env, mainClass, "main", "([Ljava/lang/String;)V");
    mainArgs = (*env)->NewObjectArray(env, 2, (*env)->FindClass(env, "java/lang/String"), NULL);
    (*env)->SetObjectArrayElement(env, mainArgs, 0, (*env)->NewStringUTF(env, "one"));
    (*env)->SetObjectArrayElement(env, mainArgs, 1, (*env)->NewStringUTF(env, "two"));
    (*env)->CallStaticVoidMethod(env, mainClass, mainMethod, mainArgs);
    printf("main returned, exception pending: %d\n", (*env)->ExceptionCheck(env));

    pthread_create(&thread, NULL, attachTwice, NULL);
    pthread_join(thread, NULL);
    pthread_create(&thread, NULL, attachDaemon, NULL);
    pthread_join(thread, NULL);

    printf("main detach: %d\n", (*gVM)->DetachCurrentThread(gVM));
    status = (*gVM)->GetEnv(gVM, (void**)&again, JNI_VERSION_1_2);
    printf("main GetEnv: %d same env: %d\n", status, again == env);
    printf("destroy: %d\n", (*gVM)->DestroyJavaVM(gVM));
    return 0;
}

static int tooManyOptions(void) {
    static JavaVMOption options[300];
    JavaVMInitArgs args;
    JNIEnv* env = NULL;
    int i;
    for (i = 0; i < 300; i++) options[i].optionString = (char*)"-Dmany=options";
    args.version = JNI_VERSION_1_4;
    args.nOptions = 255;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    printf("255 options: %d\n", JNI_CreateJavaVM(&gVM, (void**)&env, &args));
    printf("vm left unset: %d\n", env == NULL);
    return 0;
}

static int unknownVersion(void) {
    JavaVMInitArgs args;
    JNIEnv* env = NULL;
    memset(&args, 0, sizeof args);
    args.version = 0x10009;
    printf("unknown version: %d\n", JNI_CreateJavaVM(&gVM, (void**)&env, &args));
    printf("null pointers: %d\n", JNI_CreateJavaVM(NULL, (void**)&env, &args));
    return 0;
}

int main(int argc, char** argv) {
    setvbuf(stdout, NULL, _IONBF, 0);
    if (argc > 1 && strcmp(argv[1], "options") == 0) return tooManyOptions();
    if (argc > 1 && strcmp(argv[1], "version") == 0) return unknownVersion();
    return runAll();
}
