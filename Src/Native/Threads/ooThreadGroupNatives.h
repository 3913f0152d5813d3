// The natives of java.lang.ThreadGroup: the group's native record (its lists of subgroups
// and threads, for the VM's own use) hangs from the group's nativeRef field.
#ifndef OO_THREAD_GROUP_NATIVES_H
#define OO_THREAD_GROUP_NATIVES_H

struct ooObject;
struct ooNativeTable;

class java_lang_ThreadGroup {
public:
    static void nativeInit(ooObject* self);
    static void nativeAddThreadGroup(ooObject* self, ooObject* group);
    static void nativeRemoveThreadGroup(ooObject* self, ooObject* group);
    static void nativeAddThread(ooObject* self, ooObject* thread);
    static void nativeRemoveThread(ooObject* self, ooObject* thread);
    static void nativeFinalize(ooObject* self);
};

extern ooNativeTable kNatives_java_lang_ThreadGroup;

#endif  // OO_THREAD_GROUP_NATIVES_H
