// Filling the system name space's class search stack at start-up.
//
// SetUpClassSearchPath (declared with the start-up services) pushes, in this order: the
// boot class path; the built-in archives and the board's archives; the archives of the
// installation's Libraries directory; the archives of the extension directories;
// VARNECLASSPATH; the user class path (-cp, else CLASSPATH, else "."). Everything up to
// VARNECLASSPATH carries the boot flag. Its steps are declared here so that tests can run
// them one by one.
//
// Missing files and directories are skipped without a word: nothing here stops start-up.
#ifndef OO_CLASS_PATH_SETUP_H
#define OO_CLASS_PATH_SETUP_H

#include <cstdint>

struct ooCmdLineArgs;
struct ooNameSpace;

// The text buffer one directory scan (or one '*' element) fills, and the most archive
// names taken from one directory.
const uint32_t kArchiveListSize = 10000;
const uint32_t kMaxArchivesPerDirectory = 100;

// Pushes fBootClassPath as boot entries when it is set.
void PushBootClassPath(ooCmdLineArgs* options, ooNameSpace* nameSpace);
// <installation>/Libraries/: its archives become boot entries and are appended to
// fBootClassPath.
void PushLibrariesDirectory(ooCmdLineArgs* options, ooNameSpace* nameSpace);
// The directories of the command-line property "java.ext.dirs", else
// <installation>/Libraries/ext/: their archives, as for the Libraries directory.
void PushExtensionDirectories(ooCmdLineArgs* options, ooNameSpace* nameSpace);
// VARNECLASSPATH as boot entries, then the user class path. With a secure class path the
// user class path is only what the options gave; without one it defaults to CLASSPATH
// (when not empty) and then to ".". '*' elements are expanded first.
void PushUserClassPath(ooCmdLineArgs* options, ooNameSpace* nameSpace);

// Appends "<directory><name>:" to the NUL-terminated text in buffer for every entry of the
// directory whose name ends in ".zip", ".jar", ".kep", ".dex" or ".jef" (letter case
// counts), sorted by strcmp. At most kMaxArchivesPerDirectory names are taken, in the
// order the directory lists them, and a name that would not fit into size bytes is left
// out. The directory is used as given, so it normally ends in '/'. True when at least one
// name matched, taken or not; false for a directory that cannot be opened.
bool ScanArchiveDirectory(const char* directory, char* buffer, uint32_t size);

// Replaces every element "dir/*" (or "dir\*") of the ':'-separated text in *field by the
// archives of that directory; an element whose directory holds none disappears, so a
// text of such elements alone becomes "". Empty elements are dropped. The field is a
// text of the option record; it is replaced only when it holds a '*' element. False when
// memory ran short (the field is then unchanged).
bool ExpandWildcards(char** field);

// The installation directory (java.home, else $VARNEHOME) cut to size - 1 characters;
// an empty text when there is none.
void getJavaHomeInto(ooCmdLineArgs* options, char* buffer, uint32_t size);

// Start-up: fills the class search stack of the system name space.
bool SetUpClassSearchPath();

#endif  // OO_CLASS_PATH_SETUP_H
