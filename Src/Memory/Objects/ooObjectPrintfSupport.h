// The object model's side of the printf engine's %S, %O and %T conversions.
#ifndef OO_OBJECT_PRINTF_SUPPORT_H
#define OO_OBJECT_PRINTF_SUPPORT_H

// Gives the engine the object heap's object test, the texts of strings, class names and
// thread names. Installed when the VM's heaps are made: before that no reference can be a
// live object, and the engine prints its "invalid" and "unnamed" texts.
void InstallObjectPrintfSupport();

#endif  // OO_OBJECT_PRINTF_SUPPORT_H
