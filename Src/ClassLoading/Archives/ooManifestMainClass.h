// The Main-Class attribute of a manifest's main section.
#ifndef OO_MANIFEST_MAIN_CLASS_H
#define OO_MANIFEST_MAIN_CLASS_H

// The value of "Main-Class" (name compared ignoring case, continuation lines joined,
// leading spaces of the value dropped) in a new NativeAllocBuffer block, or null when the
// main section has no such attribute or memory is short.
char* ManifestMainClass(const char* text);

#endif  // OO_MANIFEST_MAIN_CLASS_H
