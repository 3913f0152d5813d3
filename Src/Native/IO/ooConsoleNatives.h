// The natives of java.io.Console: whether the standard streams are terminals, and the
// echo switch of standard input.
#ifndef OO_CONSOLE_NATIVES_H
#define OO_CONSOLE_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

class java_io_Console {
public:
    static int32_t hasStdInImpl();
    static int32_t hasStdOutImpl();
    // Off: the terminal's attributes are saved (on the first off only, so that a second
    // off cannot save the silent state) and echo is cleared, newlines still echoing. On:
    // the saved attributes are put back, when there are any.
    static void setEchoImpl(int32_t on);
};

extern ooNativeTable kNatives_java_io_Console;

#endif  // OO_CONSOLE_NATIVES_H
