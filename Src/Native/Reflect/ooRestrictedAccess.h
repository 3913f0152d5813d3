// The VM's own entry points in the class library (sun.misc.Unsafe, orvo.lang.VMSupport,
// the natives of the direct buffers) serve only code of the boot class path. Their
// callers are checked here: a Java frame whose class was not read from the boot class
// path is refused with SecurityException, and reflection does not open these classes'
// members to such code.
#ifndef OO_RESTRICTED_ACCESS_H
#define OO_RESTRICTED_ACCESS_H

struct ooClass;

// Whether the Java frame reached after stepping depth frames (native methods left out;
// 1 is the newest Java frame) runs code of the boot class path; true when the stack ends
// first (a call from C).
bool CallerOnBootPath(int depth);
// SecurityException with the text unless CallerOnBootPath(depth).
void RequireBootCaller(int depth, const char* text);
// SecurityException when code outside the boot class path asks, through the reflection
// natives of java.lang.Class, for members of a class reserved to the boot class path:
// all of them (Unsafe, VMSupport, DirectByteBuffer), or its declared ones when those are
// native entry points of a public class (MappedByteBuffer). The asker is the first Java
// frame outside java.lang.Class and java.lang.reflect.
void CheckReflectionAllowed(ooClass* cls, bool declaredMembers);

#endif  // OO_RESTRICTED_ACCESS_H
