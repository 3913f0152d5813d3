// What linking, preparation, initialisation and teardown call in the subsystems beside
// class loading: the debugger server, the profiler interface, the compiler and the
// execution engine's well-known calls. Those that are not part of the library yet stand
// in ooLifeCycleAbsent.cpp.
#ifndef OO_LINKING_SERVICES_H
#define OO_LINKING_SERVICES_H

struct ooClass;
struct ooNameSpace;
struct ooThread;

// The debugger server's class-prepare event for a newly prepared class; nothing without a
// debugger connection.
void NotifyDebuggerClassPrepare(ooThread* thread, ooClass* cls);
// The debugger installs the breakpoints waiting for a newly prepared class; nothing
// without a debugger.
void ResolveDebuggerBreakpoints(ooClass* cls);

// The profiler interface's class-load event, posted for a newly prepared class when an
// agent asked for it.
bool JVMPIClassLoadEventEnabled();
void JVMPIPostClassLoad(ooClass* cls, int requested);

// The compiler: compiles the class's methods named in its precompile list (after every
// initialisation), and frees the compiled code of a class that is being destroyed.
void PrecompileListedMethods(ooNameSpace* nameSpace, ooClass* cls);
void FreeCompiledCodeOfClass(ooNameSpace* nameSpace, ooClass* cls);

// Runs java/lang/Class.createProtectionDomain()V non-virtually on the class object
// through the execution engine's well-known vector; the Java method stores the domain.
void CallCreateProtectionDomain(ooClass* cls);

#endif  // OO_LINKING_SERVICES_H
