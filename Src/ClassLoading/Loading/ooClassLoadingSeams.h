// What loading asks of parts of the VM built elsewhere: the well-known members and the
// native-library loader.
#ifndef OO_CLASS_LOADING_SEAMS_H
#define OO_CLASS_LOADING_SEAMS_H



// Binds the well-known members the collector and the thread system read (the fields of
// java/lang/ref/Reference, ClassLoader, Thread and Runtime, and java/lang/ThreadDeath).
void BindCoreWellKnownMembers();
// Loads a native library by its path; false when it cannot be loaded.
bool LoadLibraryByName(const char* name, const char* path, const char* directory);

#endif  // OO_CLASS_LOADING_SEAMS_H
