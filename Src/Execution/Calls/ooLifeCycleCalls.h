// The Java calls of start-up: java.lang.System's start-up methods, the main method, the
// restart at exit and the parameter-passing self-test.
#ifndef OO_LIFE_CYCLE_CALLS_H
#define OO_LIFE_CYCLE_CALLS_H

struct ooCmdLineArgs;

// Calls a static "()V" method of java.lang.System through its well-known vector.
void CallSystemInitializeSystem();
void CallSystemBootstrapComplete();
// Runs the static main(String[]) of the class with the program arguments.
void InvokeMain(void* mainMethod, ooCmdLineArgs* options);
// Calls exit(code) of the object java.lang.Runtime.getRuntime returns: the orderly end
// an interrupt signal asks for.
void ExitThroughRuntime(int code);
// Starts the VM again as a new process with the command line (argc entries of argv, the
// program name first) through an orvo.lang.UnixProcess, for an exit that asks for a
// restart. Whatever the start throws is reported on standard error and goes no further:
// the caller is ending the process either way.
void StartNewVMProcess(int argc, char** argv);
// The parameter-passing self-test: the result of the named VMSupport method (42 = pass).
int ParameterPassingFromNative();
int ParameterPassingToNative();

#endif  // OO_LIFE_CYCLE_CALLS_H
