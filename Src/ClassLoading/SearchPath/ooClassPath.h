// Filling the class search stack: class-path texts, archives held in memory and the
// built-in archives. ooCmdLineArgs::PushClassPath (declared with the option record),
// VarneLoadROMJAR and VarnePushClassPath (varne.h) are defined here too.
//
// A class-path element ending in ".jar" or ".zip" (any letter case) names a JAR archive,
// ".kep" a KEP archive, ".jef" a class-path native library; each of these is taken only
// when its file exists. Any other element (and any element of at most three characters)
// is a directory, taken whether it exists or not; a second "." of the same text is left
// out. Empty elements vanish. Entries with the same name and boot flag are taken once.
#ifndef OO_CLASS_PATH_H
#define OO_CLASS_PATH_H

#include <cstdint>

struct ooNameSpace;

// Pushes an archive held in memory at the back of the name space's stack.
void PushMemoryArchive(ooNameSpace* nameSpace, const uint8_t* data, uint32_t length,
                       const char* name, bool boot);
// Pushes every row of the built-in archive table as a boot entry, then every archive the
// board-support record's NextROMArchive hook yields as a non-boot entry.
void PushBuiltinArchives(ooNameSpace* nameSpace);

#endif  // OO_CLASS_PATH_H
