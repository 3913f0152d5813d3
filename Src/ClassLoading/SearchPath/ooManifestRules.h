// The manifest attributes that JAR and KEP archives honour. ooJAR::ReadManifest and
// ooKEP::ReadManifest are defined here: applying a manifest pushes class-path entries, so
// it sits with the search stack rather than with the archive readers.
//
// Main-Class is the result; without it nothing else is applied. Then:
//   Main-Class-Args    appended to the program arguments (at most 52; a warning names the
//                      number of arguments left out)
//   Class-Path         spaces read as ':' and pushed as non-boot entries of the system
//                      name space (relative elements as given, like the command line's)
//   System-Properties  "key=value" pairs separated by ',', each set as a system property
#ifndef OO_MANIFEST_RULES_H
#define OO_MANIFEST_RULES_H

struct ooCmdLineArgs;
struct ooNameSpace;

// Applies the manifest text to the option record and the name space; returns Main-Class
// in a new NativeAllocBuffer block, or null.
char* ApplyManifest(const char* text, ooNameSpace* nameSpace);

// Archive readers: the Main-Class of a JAR manifest (kep false) or of a KEP archive,
// stored with SetMainClass when the archive names one. False when the archive cannot be
// opened or is not valid.
bool ReadArchiveMainClass(ooCmdLineArgs* options, const char* path, bool kep);

#endif  // OO_MANIFEST_RULES_H
