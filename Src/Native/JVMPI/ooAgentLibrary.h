// The -Xrun agent library: found, loaded and started with its JVM_OnLoad at the end of
// start-up.
#ifndef OO_AGENT_LIBRARY_H
#define OO_AGENT_LIBRARY_H

// Loads the agent named by -Xrun<name>: a name with a '/' is a path, loaded as given and
// never searched; any other name is the file lib<name>.so in a directory of
// java.library.path (the current directory only when that path names it). The library
// must export JVM_OnLoad, which is called with the -Xrun options and must return 0. On
// any failure the reason is printed and false returned: start-up then fails.
bool LoadXrunAgent(const char* name);

#endif  // OO_AGENT_LIBRARY_H
