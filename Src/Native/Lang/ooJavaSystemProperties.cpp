// The Java side of the system properties: java.lang.System's Properties object, which
// holds every property once start-up has handed the command-line list over to it.
#include "Native/Lang/ooJavaSystemProperties.h"

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {
typedef ooObject* (*PutCall)(ooObject* table, ooObject* key, ooObject* value);
typedef ooObject* (*GetPropertyCall)(ooObject* properties, ooObject* key);

// Interned names carry only their UTF-8 form; the table's Java code hashes and compares
// keys through the char[] form, so it is made here, with the string held in the slot.
ooString* InternForJava(ooNameSpace* space, const char* text, ooObject** slot) {
    *slot = space->Intern(text, -1);
    ooString::EnsureUnicode(static_cast<ooString*>(*slot));
    return static_cast<ooString*>(*slot);
}

}  // namespace

ooObject* JavaSystemPropertyLookup(const char* name) {
    ooObject* properties = *static_cast<ooObject**>(WellKnownStaticField(ooWK_java_lang_System_properties));
    if (properties == nullptr || name == nullptr) return nullptr;
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = properties;
    InternForJava(ooObject_NameSpace(properties), name, &slots[1]);
    ooObject* value =
        reinterpret_cast<GetPropertyCall>(ooWK_java_util_Properties_getProperty)(slots[0], slots[1]);
    return ooGCFrame_Pop(&frame, value);
}

// Both texts are interned in the table's name space; the frame holds the table and both
// strings while the others are made. Without a table there is nothing to put into.
void JavaPropertiesPut(ooObject* properties, const char* key, const char* value) {
    if (properties == nullptr) return;
    ooGCFrame frame;
    ooObject* slots[3];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = properties;
    ooNameSpace* space = ooObject_NameSpace(properties);
    InternForJava(space, key, &slots[1]);
    InternForJava(space, value, &slots[2]);
    reinterpret_cast<PutCall>(ooWK_java_util_Hashtable_put)(slots[0], slots[1], slots[2]);
    UnlinkGCFrame(&frame);
}
