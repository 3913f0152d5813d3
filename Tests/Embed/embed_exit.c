/* Exercises the exit procedures and VarneExitRuntime. The first argument picks a
 * scenario; each ends the process through VarneExitRuntime. */
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "varne.h"

static void Say(const char* text) {
    fputs(text, stdout);
    fflush(stdout);
}

static void ProcA(void) { Say("A\n"); }
static void ProcB(void) { Say("B\n"); }
static void ProcC(void) { Say("C\n"); }
static void ExitsAgain(void) {
    Say("exits again with 5\n");
    VarneExitRuntime(5, 0);
}

static pthread_barrier_t sStart;

static void* Exiter(void* code) {
    pthread_barrier_wait(&sStart);
    VarneExitRuntime((int)(long)code, 0);
}

int main(int argc, char** argv) {
    const char* scenario = argc > 1 ? argv[1] : "";
    if (strcmp(scenario, "order") == 0) {
        VarneAtExit(ProcA);
        VarneAtExit(ProcB);
        VarneAtExit(ProcA);
        VarneAtExit(ProcC);
        VarneExitRuntime(4, 0);
    }
    if (strcmp(scenario, "nested") == 0) {
        /* A second exit from inside an exit procedure keeps the first code, and every
         * procedure still runs exactly once. */
        VarneAtExit(ProcA);
        VarneAtExit(ExitsAgain);
        VarneAtExit(ProcB);
        VarneExitRuntime(3, 0);
    }
    if (strcmp(scenario, "race") == 0) {
        /* Two threads exit at once: one code wins and the procedures run once. */
        pthread_t threads[2];
        VarneAtExit(ProcA);
        pthread_barrier_init(&sStart, NULL, 3);
        pthread_create(&threads[0], NULL, Exiter, (void*)3L);
        pthread_create(&threads[1], NULL, Exiter, (void*)5L);
        pthread_barrier_wait(&sStart);
        for (;;) pause();
    }
    Say("unknown scenario\n");
    return 2;
}
