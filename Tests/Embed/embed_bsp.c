/* An embedder that installs a board-support record through VarneInitialize and reports
 * which of its hooks the VM called, then exercises the other exported calls. Its
 * arguments are the VM's command line. What start-up itself prints is left out, so the
 * report stays the same however far start-up gets. The record's version word is 575:
 * only the plug-in loader checks it. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "varne.h"

static char sOrder[64];
static int sAllocs;
static int sArchiveCalls;
static int sTimeCalls;

static void Mark(const char* what) {
    if (strlen(sOrder) + strlen(what) + 2 < sizeof sOrder) {
        if (sOrder[0] != '\0') strcat(sOrder, " ");
        strcat(sOrder, what);
    }
}

static void AfterSignals(BSP* bsp) {
    (void)bsp;
    Mark("signals");
}

static void AfterThreads(BSP* bsp) {
    (void)bsp;
    Mark("threads");
}

static int Alloc(BSP* bsp, void** result, uint32_t size) {
    (void)bsp;
    sAllocs++;
    *result = malloc(size);
    return *result != NULL ? 0 : 1;
}

static void Free(BSP* bsp, void* block) {
    (void)bsp;
    free(block);
}

static void GetTime(BSP* bsp, int64_t* result) {
    (void)bsp;
    sTimeCalls++;
    *result = 1234567890123LL;
}

/* One archive in memory: an empty ZIP archive (its end record alone). */
static const char sArchive[22] = {'P', 'K', 5, 6};

static const char* NextArchive(BSP* bsp, int* cursor, int* length, const char** name) {
    (void)bsp;
    sArchiveCalls++;
    if (*cursor > 0) return NULL;
    ++*cursor;
    *length = (int)sizeof sArchive;
    *name = "board.jar";
    return sArchive;
}

static int Initialize(VarneStartArgs* args, BSP* board) {
    fflush(stdout);
    int saved = dup(1);
    int null = open("/dev/null", O_WRONLY);
    if (saved < 0 || null < 0 || dup2(null, 1) < 0) exit(10);
    int status = VarneInitialize(args, board);
    fflush(stdout);
    if (dup2(saved, 1) < 0) exit(11);
    close(null);
    close(saved);
    return status;
}

int main(int argc, char** argv) {
    BSP board;
    memset(&board, 0, sizeof board);
    board.version = VARNE_BSP_VERSION - 1;
    board.AfterSignalsInit = AfterSignals;
    board.AfterThreadsInit = AfterThreads;
    board.SystemAlloc = Alloc;
    board.SystemFree = Free;
    board.GetTimeMillis = GetTime;
    board.NextROMArchive = NextArchive;

    printf("name space before start-up: %s\n", VarneNameSpace() != NULL ? "yes" : "none");
    VarneStartArgs args = {argc, argv, 0};
    Initialize(&args, &board);

    printf("start-up hooks: %s\n", sOrder);
    printf("system blocks from the board: %s\n", sAllocs > 0 ? "yes" : "no");
    printf("archive hook calls: %d\n", sArchiveCalls);
    int before = sTimeCalls;
    printf("time: %lld\n", (long long)VarneCurrentTimeMillis());
    printf("clock hook calls for it: %d\n", sTimeCalls - before);

    printf("name space after start-up: %s\n", VarneNameSpace() != NULL ? "yes" : "none");
    struct ooString* first = ooJString_UniqueUTFString("board/Unique");
    struct ooString* second = ooJString_UniqueUTFString("board/Unique");
    struct ooString* other = ooJString_UniqueUTFString("board/Other");
    printf("interned: %s, same text same string: %s, other text other string: %s\n",
           first != NULL ? "yes" : "no", first == second ? "yes" : "no",
           other != first ? "yes" : "no");

    /* Until the VM can make Java objects, every code gives null. */
    printf("exceptions:");
    for (int code = 0; code <= 12; code++) {
        printf(" %d=%s", code, VarneNewException(code) != NULL ? "object" : "null");
    }
    printf("\n");
    printf("preallocated OutOfMemoryError the same twice: %s\n",
           VarneNewException(3) == VarneNewException(3) ? "yes" : "no");

    printf("set16: %d\n", VarneSet16Support());
    VarneRegisterBuiltin();
    VarnePushClassPath(NULL, NULL);
    fflush(stdout);
    PrintVMError("%s %d%c\n", "code", 42, '!');

    VarneSetBSP(NULL);
    before = sTimeCalls;
    int64_t now = VarneCurrentTimeMillis();
    printf("without the record: the host clock (%s), no hook call (%d)\n",
           now > 1234567890123LL ? "later" : "not later", sTimeCalls - before);
    return 0;
}
