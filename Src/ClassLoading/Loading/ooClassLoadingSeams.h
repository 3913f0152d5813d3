// What loading asks of parts of the VM not built yet: the native-library loader (its
// stand-in is in ooLifeCycleAbsent.cpp).
#ifndef OO_CLASS_LOADING_SEAMS_H
#define OO_CLASS_LOADING_SEAMS_H


// Loads a native library by its path; false when it cannot be loaded.
bool LoadLibraryByName(const char* name, const char* path, const char* directory);

#endif  // OO_CLASS_LOADING_SEAMS_H
