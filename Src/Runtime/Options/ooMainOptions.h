// The state of one main option pass and the option table it consults.
#ifndef OO_MAIN_OPTIONS_H
#define OO_MAIN_OPTIONS_H

#include "Runtime/Options/ooCmdLineArgs.h"

// What the pass does after an argument.
enum class ooPassStep { kNext, kStop, kBadJar, kNoMemory };

struct ooMainPass {
    ooCmdLineArgs* fOptions;
    int fArgc;
    char** fArgv;  // the caller's vector: fJarFile points into it
    int fProgramArgCapacity;  // entries allocated for fProgramArgs
    bool fNextIsClassPath;
    bool fNextIsBootClassPath;
    bool fNextIsSecureClassPath;
    bool fJarSeen;
    bool fNoCommandLineError;
};

// Applies the first rule of the option table that matches arg (which begins with '-').
ooPassStep ApplyMainOption(ooMainPass& pass, const char* arg);

#endif  // OO_MAIN_OPTIONS_H
