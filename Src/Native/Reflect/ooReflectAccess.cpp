// The language's access rules as reflection applies them: may code of the accessor class
// use a member of another class?
//
// A class's own members are always usable. Otherwise the declaring class must be public or
// in the accessor's package (a nested class counts with the access the class file gives
// it: a private nested class is package-private, a protected one public). Then a public
// member is usable, a private one is not, a package-private one only from its package,
// and a protected one from its package or from a subclass; from a subclass in another
// package a protected instance member needs an object of the subclass (or below it), and
// a protected constructor is not usable at all.
#include "ClassLoading/Records/ooClass.h"

namespace {

uint16_t AccessOf(uint16_t flags) { return static_cast<uint16_t>(flags & ooACCESS_MASK); }

const uint16_t kProtectedModifier = 0x4;

// fModifiers holds a nested class's flags from its InnerClasses row, where a protected
// class (public in its own class file) shows as protected.
bool ClassUsable(ooClass* declaring, ooClass* accessor) {
    if (AccessOf(declaring->fFlags) == ooPUBLIC || (declaring->fModifiers & kProtectedModifier) != 0) return true;
    return ooClass::SamePackage(declaring, accessor);
}

// target: the class of the object used, null for a static member.
bool MemberUsable(ooClass* declaring, uint16_t memberFlags, ooClass* target, ooClass* accessor) {
    if (accessor == nullptr || accessor == declaring) return true;
    if (!ClassUsable(declaring, accessor)) return false;
    switch (AccessOf(memberFlags)) {
        case ooPUBLIC: return true;
        case ooPRIVATE: return false;
        case ooFRIENDLY: return ooClass::SamePackage(declaring, accessor);
        case ooPROTECTED:
            if (ooClass::SamePackage(declaring, accessor)) return true;
            if (!ooClass::IsSubclassOf(accessor, declaring)) return false;
            return target == nullptr || target == accessor || ooClass::IsAssignableFrom(accessor, target);
    }
    return false;
}

}  // namespace

bool ooClass::CanAccessMethod(ooClass* target, ooMethod* method, ooClass* accessor) {
    ooClass* declaring = method->fClass;
    // A constructor is used on its own class: from a subclass elsewhere it stays closed.
    if (method->IsConstructor()) target = declaring;
    else if ((method->fFlags & ooSTATIC) != 0) target = nullptr;
    return MemberUsable(declaring, method->fFlags, target, accessor);
}

bool ooClass::CanAccessField(ooClass* target, ooField* field, ooClass* accessor) {
    if ((field->fFlags & ooSTATIC) != 0) target = nullptr;
    return MemberUsable(field->fClass, field->fFlags, target, accessor);
}
