// The message of the interpreter's stand-in handlers (InterpreterHandlersAbsent.S).
#include <cstdio>
#include <cstdlib>

namespace {
const char* const kHandlerNames[] = {"an opcode handler", "the debug-event handler",
                                     "the suspend-check handler"};
}

// which: 0 an opcode handler, 1 the debug-event handler, 2 the suspend-check handler.
extern "C" [[noreturn]] void ooInterpreterHandlerAbsent(int which) {
    const char* name = which >= 0 && which <= 2 ? kHandlerNames[which] : "a handler";
    std::fprintf(stderr, "FATAL ERROR: dispatch reached %s, but the bytecode interpreter is not built\n",
                 name);
    std::fflush(nullptr);
    std::abort();
}
