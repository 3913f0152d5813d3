// What start-up asks of loading: the core classes, the preloaded archive classes, the
// class-path libraries and the main class.
#ifndef OO_CORE_CLASSES_H
#define OO_CORE_CLASSES_H

void PreloadArchiveClasses(bool skip);
void LoadClassPathLibraries();
void LoadCoreClasses();
// Loads, links and initialises a class of the boot path; a missing class throws.
void* LoadMainClass(const char* internalName);
// The static main(String[]) of the class, or null.
void* FindMainMethod(void* mainClass);

#endif  // OO_CORE_CLASSES_H
