// The main class: stored in internal form ('/' separators), remembered as the user
// wrote it for messages, and the plug-in main class named by the property orvo.plugin.
#include <cstring>

#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooOptionStorage.h"
#include "Runtime/Options/ooSystemProperties.h"

namespace {

// The name as given to SetMainClass, for "Exception loading class %s." and the like.
char* sUserMainClass;
// The last plug-in class name handed out by PluginMainClassName.
char* sPluginMainClass;

// A copy of name with every '.' turned into '/', or null when memory is short.
char* InternalFormCopy(const char* name) {
    char* copy = ooCmdLineArgs_CopyText(ooOptionHeap::kNative, name);
    if (copy == nullptr) return nullptr;
    for (char* p = copy; *p != '\0'; p++) {
        if (*p == '.') *p = '/';
    }
    return copy;
}

}  // namespace

bool SetMainClass(ooCmdLineArgs* options, const char* name) {
    char* internal = InternalFormCopy(name);
    char* user = ooCmdLineArgs_CopyText(ooOptionHeap::kNative, name);
    if (internal == nullptr || user == nullptr) {
        ooCmdLineArgs_Free(ooOptionHeap::kNative, internal);
        ooCmdLineArgs_Free(ooOptionHeap::kNative, user);
        return false;
    }
    ooCmdLineArgs_ClearText(&options->fMainClass);
    options->fMainClass = internal;
    ooCmdLineArgs_Free(ooOptionHeap::kNative, sUserMainClass);
    sUserMainClass = user;
    return true;
}

const char* UserClassName(const char* internalName) {
    const char* current = gCmdLineArgs.fMainClass;
    bool isMainClass = internalName != nullptr && current != nullptr &&
                       std::strcmp(internalName, current) == 0;
    return isMainClass && sUserMainClass != nullptr ? sUserMainClass : internalName;
}

const char* PluginMainClassName() {
    ooObject* value = VarneGetSystemProperty("orvo.plugin");
    if (value == nullptr) return nullptr;
    // Making the text may allocate: the string stays a root (and so in place) meanwhile.
    ooGCFrame frame;
    ooObject* slot[1] = {value};
    ooGCFrame_Push(&frame, slot, sizeof slot);
    const char* text = StringUTF8(slot[0]);
    ooCmdLineArgs_Free(ooOptionHeap::kNative, sPluginMainClass);
    sPluginMainClass = text ? InternalFormCopy(text) : nullptr;
    UnlinkGCFrame(&frame);
    return sPluginMainClass;
}
