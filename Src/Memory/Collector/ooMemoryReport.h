// The memory reports' parts shared by their files: the usage report's detailed listings
// and the text of a class name.
#ifndef OO_MEMORY_REPORT_H
#define OO_MEMORY_REPORT_H

#include <cstdint>

struct ooClass;
struct ooMemory;
class ooOutputStream;

// The class's internal name in modified UTF-8, made on demand; "NULL" without one.
const char* ClassNameText(ooClass* cls);
// Steps 12 to 14 of the usage report: the root objects, then every reachable object, each
// listed by the object printer while a marking-only collection runs. The heap lock is held.
void WriteObjectListings(ooMemory* heap, ooOutputStream* out, bool tagged);
// Clears the loaded-object notice (each memory profile does).
void ClearLoadedObjectNotice();

#endif  // OO_MEMORY_REPORT_H
