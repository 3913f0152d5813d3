/* An embedder that calls the diagnostic entry points, or aborts, on a VM it started.
 * The first argument picks what it does; the rest is the VM's command line. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "varne.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const char* what = argv[1];
    argv[1] = argv[0];
    VarneStartArgs args = {argc - 1, argv + 1, 0};
    if (strcmp(what, "before") == 0) {
        /* Nothing runs yet: the dumps print nothing. */
        VarneCrashStateDump(NULL);
        ooThread_DumpThreadStackInfo();
        printf("before start-up: nothing printed\n");
        return 0;
    }
    int status = VarneInitialize(&args, NULL);
    printf("initialize: %d\n", status);
    fflush(stdout);
    if (status != 0) return 1;
    if (strcmp(what, "abort") == 0) abort();
    if (strcmp(what, "state") == 0) VarneCrashStateDump(NULL);
    if (strcmp(what, "statefile") == 0) VarneCrashStateDump("state.txt");
    printf("terminate: %d\n", VarneTerminate(1));
    return 0;
}
