/* An embedder that drives the three life-cycle calls itself and prints each status.
 * Its arguments are the VM's command line. */
#include <stdio.h>

#include "varne.h"

int main(int argc, char** argv) {
    VarneStartArgs args = {argc, argv, 0};
    printf("bad record: %d\n", VarneInitialize(NULL, NULL));
    fflush(stdout);
    int status = VarneInitialize(&args, NULL);
    printf("initialize: %d\n", status);
    fflush(stdout);
    printf("second initialize: %d\n", VarneInitialize(&args, NULL));
    fflush(stdout);
    if (status == 0) {
        printf("call main: %d\n", VarneCallMain());
        fflush(stdout);
    }
    printf("terminate: %d\n", VarneTerminate(1));
    return 0;
}
