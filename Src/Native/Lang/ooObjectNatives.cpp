// java.lang.Object's natives: each hands over to the object model or the monitors.
#include "Native/Lang/ooLangNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace java_lang {

// The class record itself is handed to Java as the java.lang.Class object, without a separate
// mirror.
ooClass* Object_getClass(ooObject* self) { return self->Class(); }

int32_t Object_hashCode(ooObject* self) { return ooObject_HashCode(self); }

ooObject* Object_clone(ooObject* self) { return ooObject_Clone(self); }

// The second argument selects how many waiters wake: 0 here for one, 1 in Object_notifyAll for all
// of them.
void Object_notify(ooObject* self) { ooJMonitor_Notify(self, 0); }

void Object_notifyAll(ooObject* self) { ooJMonitor_Notify(self, 1); }

void Object_nativeWait(ooObject* self, int64_t millis) {
    // A negative time is refused before the monitor is touched; 0 passes, and in Java means a wait
    // without a time limit.
    if (millis < 0) ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    ooJMonitor_Wait(self, millis, 1);
}

}  // namespace java_lang

namespace {
// The casts drop the parameter types, so each signature must be matched to its function by hand:
// (J)V goes with a receiver and an int64_t.
const ooNativeMethodRow kRows[] = {
    {"getClass", "()Ljava/lang/Class;", reinterpret_cast<void*>(&java_lang::Object_getClass)},
    {"hashCode", "()I", reinterpret_cast<void*>(&java_lang::Object_hashCode)},
    {"clone", "()Ljava/lang/Object;", reinterpret_cast<void*>(&java_lang::Object_clone)},
    {"notify", "()V", reinterpret_cast<void*>(&java_lang::Object_notify)},
    {"notifyAll", "()V", reinterpret_cast<void*>(&java_lang::Object_notifyAll)},
    {"nativeWait", "(J)V", reinterpret_cast<void*>(&java_lang::Object_nativeWait)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_Object = {"java/lang/Object", kRows, nullptr, nullptr};
