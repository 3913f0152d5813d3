// System properties before java.lang.System exists: the command-line property list, the
// -D text form, the default properties, and the hand-over to the Java Properties object.
// Once the VM is up the Java object is the only store and the lookups go through it.
#ifndef OO_SYSTEM_PROPERTIES_H
#define OO_SYSTEM_PROPERTIES_H

#include <cstdint>

#include "Runtime/Options/ooCmdLineArgs.h"
#include "varne.h"

// The file separator, '/' unless a definition of "file.separator" changed it.
extern char gFileSeparator;

// Sets key to a copy of value; a null key counts as "" and an empty key fails. A null
// value is "" for a new key and leaves an existing value unchanged. False only for an
// empty key or when memory is short.
bool SetProperty(const char* key, const char* value);
// The list's value for the key (exact match), or null.
const char* GetProperty(const char* key);
// Takes the key out of the list; false when it was not there.
bool RemoveProperty(const char* key);
// key = old value + separator (":" when null) + text, or text when key is new.
bool AppendProperty(const char* key, const char* text, const char* separator);
// A definition in the text form "[-D]key[=value]"; also updates the option record for
// java.home, java.class.path and file.separator.
bool DefineProperty(const char* text);
// The default properties of a start.
void DefineDefaultProperties(ooCmdLineArgs* options);

// From the list while the VM is not up, from java.lang.System's properties after.
bool HasSystemProperty(const char* name);
// True only for a value of exactly "true" in any letter case.
bool IsSystemPropertyTrue(const char* name);
// The value as text, from the same place as HasSystemProperty; null when there is none.
const char* SystemPropertyValue(const char* name);

// Moves the list into the Properties object, then the class-path properties of the
// option record, which are released.
void InitializeProperties(ooCmdLineArgs* options, ooObject* properties);

// The newest node of the list, or null when it is empty.
ooCmdLineArgs::CmdLineProperty* CmdLinePropertyList();

// Reads an unsigned 32-bit number in base 10 or 16 ("0x" allowed); false for an empty
// text, a character that is not a digit, a number beyond 32 bits or another base.
bool ParsePropertyInt(const char* text, uint32_t* value, int base);

#endif  // OO_SYSTEM_PROPERTIES_H
