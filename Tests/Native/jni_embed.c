/* A program that starts the VM through the invocation API: JNI_CreateJavaVM with options,
 * the main class run through CallStaticVoidMethod, native threads that attach (twice,
 * and as a daemon) and detach, GetEnv's answers, and DestroyJavaVM waiting for the
 * program's own threads.
 *
 * jni_embed run       the whole road
 * jni_embed options   more options than the command line holds: JNI_ERR
 * jni_embed version   an argument record of an unknown version: JNI_EVERSION
 * jni_embed old       the JDK 1.1 argument record: its defaults, then a VM made from it
 * jni_embed trace     -verbose:jni and -verbose:dll while a library is loaded and used;
 *                     the output is printed with addresses and this program's directory
 *                     replaced by fixed texts */
#include <jni.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* Drives the invocation API from a native program and prints each status, with one function for
   each mode that main selects. The modes share this VM pointer: JNI_CreateJavaVM fills it, and the
   native threads read it to attach themselves, because a JNIEnv is valid only on its own thread. A
   mode that gets a VM first looks up a Java class, runs it and then destroys the VM. The trace
   mode also diverts standard output to a temporary file, to rewrite the varying parts before
   printing. */
static JavaVM* gVM;

/* Looks the class and method up afresh through the caller's own env, so it works from whichever
   thread is attached. The env has to belong to the calling thread. */
static void callFromThread(JNIEnv* env, const char* text) {
    jclass cls = (*env)->FindClass(env, "EmbedMain");
    jmethodID report = (*env)->GetStaticMethodID(env, cls, "report", "(Ljava/lang/String;)V");
    (*env)->CallStaticVoidMethod(env, cls, report, (*env)->NewStringUTF(env, text));
    /* An exception left pending would make the JNI calls that follow on this thread invalid, so it
       is printed and dropped here. */
    if ((*env)->ExceptionCheck(env)) {
        (*env)->ExceptionDescribe(env);
        (*env)->ExceptionClear(env);
    }
}

/* Follows one thread from unattached to attached and back. The second attach is a no-op that
   reports the same env, so the single detach undoes both, and the last GetEnv should again answer
   JNI_EDETACHED (-2). */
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

/* Attaches with an argument record, unlike attachTwice, which passes NULL. As a daemon the thread
   would not hold up DestroyJavaVM while attached. */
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

/* Order matters throughout: the VM count is taken before and after creation, Java's main runs
   before the threads attach, and DestroyJavaVM comes last, when both native threads have detached
   and been joined. */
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

    /* The count starts at -1, so a printed 0 shows that the call stored it. */
    status = JNI_GetCreatedJavaVMs(created, 2, &count);
    printf("created before: %d count %d\n", status, count);
    /* A marker value: the version printed after the call shows whether the call wrote the field. */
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
    /* Run while the first VM is alive, with a separate env variable so that the main thread's env
       is kept for the calls below. */
    printf("create again: %d\n", JNI_CreateJavaVM(&gVM, (void**)&again, &args));

    mainClass = (*env)->FindClass(env, "EmbedMain");
    mainMethod = (*env)->GetStaticMethodID(env, mainClass, "main", "([Ljava/lang/String;)V");
    /* The elements start as NULL and both are filled before main sees the array. */
    mainArgs = (*env)->NewObjectArray(env, 2, (*env)->FindClass(env, "java/lang/String"), NULL);
    (*env)->SetObjectArrayElement(env, mainArgs, 0, (*env)->NewStringUTF(env, "one"));
    (*env)->SetObjectArrayElement(env, mainArgs, 1, (*env)->NewStringUTF(env, "two"));
    (*env)->CallStaticVoidMethod(env, mainClass, mainMethod, mainArgs);
    printf("main returned, exception pending: %d\n", (*env)->ExceptionCheck(env));

    /* Each thread is joined before the next starts, so their lines cannot mix and the output keeps
       one order. */
    pthread_create(&thread, NULL, attachTwice, NULL);
    pthread_join(thread, NULL);
    pthread_create(&thread, NULL, attachDaemon, NULL);
    pthread_join(thread, NULL);

    /* Tries to detach the thread that created the VM; the GetEnv after it shows whether that
       thread still has its env. */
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
    /* The array is larger than the 255 entries passed, so each option the VM may read is a valid
       string and only their number is unusual. */
    for (i = 0; i < 300; i++) options[i].optionString = (char*)"-Dmany=options";
    args.version = JNI_VERSION_1_4;
    args.nOptions = 255;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    printf("255 options: %d\n", JNI_CreateJavaVM(&gVM, (void**)&env, &args));
    printf("vm left unset: %d\n", env == NULL);
    return 0;
}

/* The 1.1 record is filled with defaults first and then partly overwritten, so fields not set here
   keep what the VM put there. The same record then goes to JNI_CreateJavaVM in place of
   JavaVMInitArgs; its version field, which comes first in both, tells them apart. */
static int oldRecord(void) {
    JDK1_1InitArgs old;
    JNIEnv* env = NULL;
    char* properties[3];
    jclass cls;
    jint status;
    memset(&old, 0, sizeof old);
    old.version = JNI_VERSION_1_1;
    status = JNI_GetDefaultJavaVMInitArgs(&old);
    printf("defaults: %d classpath %s debugPort %d classGC %d hooks %d\n", status, old.classpath, old.debugPort,
           old.enableClassGC, old.vfprintf != NULL && old.exit != NULL && old.abort != NULL);
    properties[0] = (char*)"embed.flag=old style";
    properties[1] = (char*)"embed.second=2";
    /* The 1.1 record carries no property count; the NULL entry ends the list. */
    properties[2] = NULL;
    old.properties = properties;
    old.classpath = (char*)"app";
    old.minHeapSize = 1048576;
    old.maxHeapSize = 33554432;
    status = JNI_CreateJavaVM(&gVM, (void**)&env, &old);
    printf("create: %d\n", status);
    if (status != JNI_OK) return 1;
    cls = (*env)->FindClass(env, "OldMain");
    (*env)->CallStaticVoidMethod(env, cls, (*env)->GetStaticMethodID(env, cls, "show", "()V"));
    printf("destroy: %d\n", (*gVM)->DestroyJavaVM(gVM));
    return 0;
}

/* Zeroing the record leaves the version as its only unusual content. The second call passes the
   same record but no place for the VM pointer. */
static int unknownVersion(void) {
    JavaVMInitArgs args;
    JNIEnv* env = NULL;
    memset(&args, 0, sizeof args);
    args.version = 0x10009;
    printf("unknown version: %d\n", JNI_CreateJavaVM(&gVM, (void**)&env, &args));
    printf("null pointers: %d\n", JNI_CreateJavaVM(NULL, (void**)&env, &args));
    return 0;
}

/* The text with every "0x" and hexadecimal digits as "0xADDR" and the directory as "<bin>". */
static void printNormalized(const char* text, const char* dir) {
    size_t dirLength = strlen(dir);
    const char* p = text;
    while (*p != 0) {
        if (p[0] == '0' && p[1] == 'x') {
            const char* q = p + 2;
            while ((*q >= '0' && *q <= '9') || (*q >= 'a' && *q <= 'f') || (*q >= 'A' && *q <= 'F')) q++;
            /* "0x%p" prints the prefix twice: "0x0xf7001234" is one address too. */
            if (q == p + 3 && p[2] == '0' && *q == 'x') {
                q++;
                while ((*q >= '0' && *q <= '9') || (*q >= 'a' && *q <= 'f') || (*q >= 'A' && *q <= 'F')) q++;
            }
            /* With at least one digit after the prefix the whole number is replaced. A bare "0x"
               falls through and is printed character by character. */
            if (q > p + 2) {
                fputs("0xADDR", stdout);
                p = q;
                continue;
            }
        }
        /* The length test matters because an empty directory would match at each position without
           moving p forward. */
        if (dirLength > 0 && strncmp(p, dir, dirLength) == 0) {
            fputs("<bin>", stdout);
            p += dirLength;
            continue;
        }
        putchar(*p++);
    }
}

static int traced(void) {
    char dir[1024];
    char libraryPath[1200];
    /* readlink writes no terminator, so one byte is held back for the zero stored at dir[n]. */
    ssize_t n = readlink("/proc/self/exe", dir, sizeof dir - 1);
    JavaVMInitArgs args;
    JavaVMOption options[4];
    JNIEnv* env = NULL;
    FILE* capture = tmpfile();
    /* Keeps a second descriptor for the real standard output, which is needed to restore it once
       the VM is gone. */
    int saved = dup(1);
    jclass traced;
    jmethodID run;
    char line[1024];
    if (n <= 0 || capture == NULL || saved < 0) return 2;
    dir[n] = 0;
    /* Cuts the program's name off at the last slash: "/a/b/prog" becomes "/a/b". */
    if (strrchr(dir, '/') != NULL) *strrchr(dir, '/') = 0;
    /* At most 1023 directory characters plus the 20 of the option and the 4 of "/jni" fit the 1200
       bytes with their terminator. */
    snprintf(libraryPath, sizeof libraryPath, "-Djava.library.path=%s/jni", dir);
    options[0].optionString = (char*)"-Djava.class.path=app";
    options[1].optionString = libraryPath;
    options[2].optionString = (char*)"-verbose:jni";
    options[3].optionString = (char*)"-verbose:dll";
    args.version = JNI_VERSION_1_2;
    args.nOptions = 4;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    fflush(stdout);
    /* Replacing descriptor 1, not the stdout stream, also catches what the VM or the loaded
       library writes straight to the descriptor. */
    dup2(fileno(capture), 1);
    if (JNI_CreateJavaVM(&gVM, (void**)&env, &args) != JNI_OK) return 3;
    traced = (*env)->FindClass(env, "Traced");
    run = (*env)->GetStaticMethodID(env, traced, "run", "()V");
    (*env)->CallStaticVoidMethod(env, traced, run);
    (*env)->UnregisterNatives(env, traced);
    (*env)->CallStaticVoidMethod(env, traced, run);
    (*env)->DeleteLocalRef(env, (jobject)traced);
    (*env)->DeleteLocalRef(env, (jobject)traced);
    (*gVM)->DestroyJavaVM(gVM);
    /* Must come before the descriptor is restored, or text still buffered would reach the real
       output without being normalized. */
    fflush(stdout);
    dup2(saved, 1);
    /* The duplicated descriptor shares its file position with the capture stream, so the position
       stands at the end of what was written. */
    rewind(capture);
    while (fgets(line, sizeof line, capture) != NULL) printNormalized(line, dir);
    return 0;
}

int main(int argc, char** argv) {
    /* Unbuffered output keeps this program's lines in order with whatever the VM writes to the
       same descriptor by its own means. */
    setvbuf(stdout, NULL, _IONBF, 0);
    if (argc > 1 && strcmp(argv[1], "options") == 0) return tooManyOptions();
    if (argc > 1 && strcmp(argv[1], "version") == 0) return unknownVersion();
    if (argc > 1 && strcmp(argv[1], "trace") == 0) return traced();
    if (argc > 1 && strcmp(argv[1], "old") == 0) return oldRecord();
    /* The word "run", no argument and an unknown word all end here. */
    return runAll();
}
