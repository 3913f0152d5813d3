// What loading asks of parts of the VM not built yet: the bytecode verifier's class entry
// and the native-library loader (stand-ins in ooLifeCycleAbsent.cpp).
#ifndef OO_CLASS_LOADING_SEAMS_H
#define OO_CLASS_LOADING_SEAMS_H


struct ooClass;
struct ooNameSpace;

// Verifies the class's methods; throws VerifyError out of preparation on a failure.
void VerifyClassMethods(ooClass* cls, ooNameSpace* nameSpace);
// Loads a native library by its path; false when it cannot be loaded.
bool LoadLibraryByName(const char* name, const char* path, const char* directory);

#endif  // OO_CLASS_LOADING_SEAMS_H
