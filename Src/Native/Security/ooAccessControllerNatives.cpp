/*
 * Runs privileged actions under a mark on the thread's stack and collects the protection domains
 * and contexts that the stack yields. The four cniDoPrivileged forms all go through RunPrivileged,
 * which pushes the mark, calls the action and pops the mark again. getStackProtectionDomains later
 * finds such marks while walking frames, and they decide how far it goes. It walks twice, first to
 * size the array and then to fill it, so both walks must start at the same frame and stop by the
 * same limit.
 */
#include "Native/Security/ooAccessControllerNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"

namespace {

using ooPlatform_x86::StackTraceIterator;
// The AccessController methods are entered through a plain function pointer, with the action as
// their one argument.
typedef ooObject* (*ActionCall)(ooObject* action);

[[noreturn]] void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

// Unchecked means an instance of RuntimeException or Error, subclasses included; RunPrivileged
// passes these on unwrapped.
bool IsUnchecked(ooObject* thrown) {
    return ooObject_instanceof(thrown, WellKnownClass(ooWK_java_lang_RuntimeException)) != 0 ||
           ooObject_instanceof(thrown, WellKnownClass(ooWK_java_lang_Error)) != 0;
}

// A PrivilegedActionException made with its no-argument constructor, carrying the exception.
ooObject* Wrapped(ooObject* thrown) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The exception is held in the GC frame while the wrapper is allocated, and both objects are
    // read back from the slots afterwards.
    slots[0] = thrown;
    slots[1] = ooObject_New(WellKnownClass(ooWK_java_security_PrivilegedActionException), true);
    ooObject** field =
        static_cast<ooObject**>(WellKnownField(ooWK_java_security_PrivilegedActionException_exception, slots[1]));
    ooObject_StoreObject(slots[1], field, slots[0]);
    return ooGCFrame_Pop(&frame, slots[1]);
}

// Runs the action through its AccessController method with the privileged mark pushed;
// a throw is caught, the mark popped, and the exception thrown on (wrapped when asked).
ooObject* RunPrivileged(ooObject* action, ooObject* context, bool exceptionForm) {
    // Null is refused before the mark is pushed, so this throw leaves nothing to pop.
    if (action == nullptr) ThrowNullPointer();
    ActionCall call = reinterpret_cast<ActionCall>(exceptionForm
                                                       ? ooWK_java_security_AccessController_callPrivilegedExceptionAction
                                                       : ooWK_java_security_AccessController_callPrivilegedAction);
    ooObjectFrame mark;
    // The mark goes on before the try record and comes off after it, keeping the two in stack
    // order.
    PushPrivilegedFrame(&mark, context);
    // Both are volatile because they are written inside the try construct and read after control
    // may have come back through a throw.
    ooObject* volatile result = nullptr;
    ooObject* volatile thrown = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        result = call(action);
    } else {
        thrown = TakeCaughtException(&record);
    }
    // Normal return and throw both arrive here. The record and the mark are gone before Wrapped
    // runs or the exception is thrown on, so neither happens under the mark.
    PopInterpreterTryFrame(&record);
    PopPrivilegedFrame(&mark);
    if (thrown == nullptr) return result;
    ooObject* exception = thrown;
    // An IOException from an exception form is wrapped, while a NullPointerException passes as it
    // is; the plain action forms wrap nothing.
    if (exceptionForm && !IsUnchecked(exception)) exception = Wrapped(exception);
    ooThrowException(kThrowTagObject, exception);
}

// A mark has no Java method, only a link frame of the privileged type, so both conditions are
// tested before the type is read.
bool IsPrivilegedFrame(StackTraceIterator& frames) {
    ooILinkFrame* frame = frames.LinkFrame();
    return frames.Method() == nullptr && frame != nullptr && frame->fType == kLinkFramePrivileged;
}

// Use this only after IsPrivilegedFrame has answered true: the cast relies on the link frame being
// the ooObjectFrame that RunPrivileged pushed.
ooObject* ContextOf(StackTraceIterator& frames) {
    return PrivilegedFrameObject(reinterpret_cast<ooObjectFrame*>(frames.LinkFrame()));
}

// A null thread has no inherited context. The field is read afresh on each call, so callers can
// ask again after an allocation.
ooObject* InheritedContext(ooObject* thread) {
    if (thread == nullptr) return nullptr;
    return *static_cast<ooObject**>(WellKnownField(ooWK_java_lang_Thread_inheritedAccessControlContext, thread));
}

// The next frame the walk looks at: a Java method or a privileged mark. Native methods
// and the other link frames (GC frames, critical sections, ...) play no part.
bool NextRelevant(StackTraceIterator& frames) {
    while (frames.NextJava(false))
        if (frames.Method() != nullptr || IsPrivilegedFrame(frames)) return true;
    return false;
}

// Steps 1 and 2: the slots the walk may fill. The first frame (the Java code that called
// the native) is left out; every other frame counts one, a privileged frame with a
// context two, and after a privileged frame only two more frames are walked.
int32_t CountSlots() {
    StackTraceIterator frames(nullptr);
    if (!NextRelevant(frames)) return 0;
    int32_t count = 0;
    // -1 means no mark has been met and the walk is unlimited; a mark sets 2, and each Java frame
    // after it takes one off. Beyond the skipped caller, take frame A, a mark with a context, then
    // B, C and D: A counts 1, the mark 2, B and C 1 each, giving 5, and D is not reached. Another
    // mark met before the limit runs out sets it back to 2.
    int32_t limit = -1;
    while (limit != 0 && NextRelevant(frames)) {
        if (IsPrivilegedFrame(frames)) {
            count += ContextOf(frames) != nullptr ? 2 : 1;
            limit = 2;
            continue;
        }
        ++count;
        if (limit > 0) --limit;
    }
    return count;
}

// Compares by identity over the filled part of the array only, so that a domain shared by several
// frames is stored once.
bool Holds(ooArray* array, int32_t used, ooObject* object) {
    for (int32_t i = 0; i < used; ++i)
        if (array->fObject[i] == object) return true;
    return false;
}

}  // namespace

ooObject* java_security_AccessController::cniDoPrivilegedAction(ooObject* action) {
    return RunPrivileged(action, nullptr, false);
}

ooObject* java_security_AccessController::cniDoPrivilegedActionIn(ooObject* action, ooObject* context) {
    return RunPrivileged(action, context, false);
}

ooObject* java_security_AccessController::cniDoPrivilegedExceptionAction(ooObject* action) {
    return RunPrivileged(action, nullptr, true);
}

ooObject* java_security_AccessController::cniDoPrivilegedExceptionActionIn(ooObject* action, ooObject* context) {
    return RunPrivileged(action, context, true);
}

// Step 3 walks again from the same start; only frames with a Java method count towards
// the two-frame limit there, and no more entries are stored than were counted.
ooArray* java_security_AccessController::getStackProtectionDomains(ooObject* thread) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The thread is kept in a slot because the array and the domains are allocated below; its
    // inherited context is read again from there.
    slots[0] = thread;
    ooObject* inherited = InheritedContext(thread);
    int32_t count = CountSlots() + (inherited != nullptr ? 1 : 0);
    ooArray* result = ooArrayOf_New(WellKnownClass(ooWK_java_lang_Object), count);
    slots[1] = result;
    // One slot is held back for the inherited context, so the walk cannot use it up. With 5
    // counted slots and an inherited context, count is 6 and capacity 5.
    int32_t capacity = count - (InheritedContext(slots[0]) != nullptr ? 1 : 0);
    int32_t used = 0;
    StackTraceIterator frames(nullptr);
    // Leaves out the same first frame as CountSlots; starting elsewhere would make the count and
    // the fill disagree.
    bool more = NextRelevant(frames);
    int32_t limit = -1;
    while (more && limit != 0 && used < capacity && NextRelevant(frames)) {
        if (IsPrivilegedFrame(frames)) {
            ooObject* context = ContextOf(frames);
            // A mark without a context stores nothing, yet it still starts the two-frame limit
            // below.
            if (context != nullptr) ooArray_StoreObject(static_cast<ooArray*>(slots[1]), used++, context);
            limit = 2;
            continue;
        }
        ooObject* domain = ooClass::ProtectionDomain(frames.Class(), true);
        result = static_cast<ooArray*>(slots[1]);  // making a domain may have allocated
        // A null or repeated domain takes no slot, but its frame still counts towards the limit.
        if (domain != nullptr && !Holds(result, used, domain)) ooArray_StoreObject(result, used++, domain);
        if (limit > 0) --limit;
    }
    result = static_cast<ooArray*>(slots[1]);
    inherited = InheritedContext(slots[0]);
    // The inherited context goes directly after the last stored entry, so unused slots are left
    // together at the end as nulls.
    if (inherited != nullptr && used < count) ooArray_StoreObject(result, used, inherited);
    return static_cast<ooArray*>(ooGCFrame_Pop(&frame, result));
}

ooObject* java_security_AccessController::getSystemProtectionDomain() {
    return *static_cast<ooObject**>(WellKnownStaticField(ooWK_java_lang_Class_systemDomain));
}

ooObject* java_security_AccessController::getClassProtectionDomain(ooClass* cls) {
    if (cls == nullptr) ThrowNullPointer();
    return ooClass::ProtectionDomain(cls, true);
}

namespace {

#define ROW(name, signature, function) \
    {name, signature, reinterpret_cast<void*>(&java_security_AccessController::function)}
// Four rows share the Java name cniDoPrivileged and are told apart by signature alone, so each
// signature must stay paired with the function taking those arguments. The table carries no count;
// the all-null row closes it.
const ooNativeMethodRow kRows[] = {
    ROW("cniDoPrivileged", "(Ljava/security/PrivilegedAction;)Ljava/lang/Object;", cniDoPrivilegedAction),
    ROW("cniDoPrivileged", "(Ljava/security/PrivilegedAction;Ljava/security/AccessControlContext;)Ljava/lang/Object;",
        cniDoPrivilegedActionIn),
    ROW("cniDoPrivileged", "(Ljava/security/PrivilegedExceptionAction;)Ljava/lang/Object;",
        cniDoPrivilegedExceptionAction),
    ROW("cniDoPrivileged",
        "(Ljava/security/PrivilegedExceptionAction;Ljava/security/AccessControlContext;)Ljava/lang/Object;",
        cniDoPrivilegedExceptionActionIn),
    ROW("getStackProtectionDomains", "(Ljava/lang/Thread;)[Ljava/lang/Object;", getStackProtectionDomains),
    ROW("getSystemProtectionDomain", "()Ljava/security/ProtectionDomain;", getSystemProtectionDomain),
    ROW("getClassProtectionDomain", "(Ljava/lang/Class;)Ljava/security/ProtectionDomain;", getClassProtectionDomain),
    {nullptr, nullptr, nullptr},
};
#undef ROW

}  // namespace

ooNativeTable kNatives_java_security_AccessController = {"java/security/AccessController", kRows, nullptr, nullptr};
