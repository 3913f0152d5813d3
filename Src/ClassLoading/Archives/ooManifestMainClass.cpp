/*
 * Fixes the attribute name; ManifestAttribute does the search and allocates the result.
 */
#include "ClassLoading/Archives/ooManifestMainClass.h"

#include "ClassLoading/Archives/ooManifest.h"

char* ManifestMainClass(const char* text) { return ManifestAttribute(text, "Main-Class"); }
