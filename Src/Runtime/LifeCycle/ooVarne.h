// The life cycle of the virtual machine: start-up in a fixed order, running the main
// class, the orderly shut-down, and the abrupt end through VarneExitRuntime.
#ifndef OO_VARNE_H
#define OO_VARNE_H

#include <cstdint>

struct ooCmdLineArgs;

// Results of Initialize.
enum ooInitStatus : int { kInitReady = 0, kInitStopQuietly = 1, kInitFailed = 2 };

class ooVarne {
public:
    // Virtual slots in the order the life cycle fixes; slot 2 is reserved.
    virtual int Initialize(int argc, char** argv);
    virtual int Terminate(bool wait);
    virtual void Reserved();
    virtual int CallMain(ooCmdLineArgs* options);
    virtual void RegisterNatives();
    virtual bool SetUpClassPath();

    // VarneStartVM's body: initialise, run the plug-in and main classes, shut down.
    int RunVM(int argc, char** argv);

private:
    int InitializeInTryFrame(int argc, char** argv);
    int FinishStartUp();
};

// The ooVarne that last got past the main option pass; VarneCallMain and
// VarneTerminate go through it.
ooVarne* ooVarne_Current();

bool IsVMRunning();
// Milliseconds since the epoch when the main option pass ended.
int64_t VarneStartTime();

// Runs and empties the exit-procedure stack, then exit(code).
[[noreturn]] void HaltRuntime(int code);
// Pops and runs exit procedures until the stack is empty.
void RunExitProcedures();

// Appends the command line to "cmdlines.txt" when VARNE_LOGCOMMANDLINE is set.
void LogCommandLine(int argc, char** argv);

#endif  // OO_VARNE_H
