/* An embedder that runs a main class (its arguments are the VM's command line), ends the
 * VM and then stays alive until its standard input ends: whatever the Java code left open
 * must have been closed by the end of the VM, not by the end of the process. */
#include <stdio.h>

#include "varne.h"

int main(int argc, char** argv) {
    VarneStartArgs args = {argc, argv, 0};
    int status = VarneInitialize(&args, NULL);
    if (status == 0) status = VarneCallMain();
    printf("terminate: %d\n", VarneTerminate(1));
    printf("main: %d\n", status);
    fflush(stdout);
    while (getchar() != EOF) {
    }
    return 0;
}
