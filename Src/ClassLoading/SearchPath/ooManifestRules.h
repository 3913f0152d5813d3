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

struct ooNameSpace;

// Applies the manifest text to the option record and the name space; returns Main-Class
// in a new NativeAllocBuffer block, or null.
char* ApplyManifest(const char* text, ooNameSpace* nameSpace);

#endif  // OO_MANIFEST_RULES_H
