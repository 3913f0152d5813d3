/* An embedder that hands the VM fixed memory for its heaps before start-up and then uses
 * the native heap through the exported calls. The first argument names the regions:
 * "object" (one region for the object heap, which is then also the native heap) or
 * "native" (a separate region for the native heap as well). */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "varne.h"

static uint32_t sObjectMemory[1048576 / 4];
/* Room for what a failed start-up leaves in the native heap (the class records of the
 * boot archive it read) and the 200 blocks of the "native" case, about 420 KB. */
static uint32_t sNativeMemory[4194304 / 4];

static int Inside(const void* p, const void* start, size_t size) {
    return (const char*)p >= (const char*)start && (const char*)p < (const char*)start + size;
}

int main(int argc, char** argv) {
    VarneHeapRegion objectRegion = {sObjectMemory, sizeof sObjectMemory};
    VarneHeapRegion nativeRegion = {sNativeMemory, sizeof sNativeMemory};
    int separate = argc > 1 && strcmp(argv[1], "native") == 0;
    VarneInitHeaps(1, &objectRegion);
    if (separate) VarneInitNativeHeaps(1, &nativeRegion);

    char* vmArgv[] = {argv[0], "Hello", NULL};
    VarneStartArgs args = {2, vmArgv, 0};
    printf("initialize: %d\n", VarneInitialize(&args, NULL));

    void* blocks[200];
    int inObject = 0, inNative = 0;
    for (int i = 0; i < 200; i++) {
        blocks[i] = VarneAlloc(100 + 20 * i);
        memset(blocks[i], i, 100 + 20 * i);
        inObject += Inside(blocks[i], sObjectMemory, sizeof sObjectMemory);
        inNative += Inside(blocks[i], sNativeMemory, sizeof sNativeMemory);
    }
    printf("blocks in the object region: %d\n", inObject);
    printf("blocks in the native region: %d\n", inNative);
    const char* freedEnd = NULL; /* the end of the highest block, taken while they are live */
    for (int i = 0; i < 200; i++)
        if ((const char*)blocks[i] + 100 + 20 * i > freedEnd) freedEnd = (const char*)blocks[i] + 100 + 20 * i;
    int freed = 0;
    for (int i = 0; i < 200; i++) freed += VarneFree(blocks[i]) == 0;
    printf("freed: %d\n", freed);
    printf("second free refused: %d\n", VarneFree(blocks[7]));
    printf("free of another pointer refused: %d\n", VarneFree(&freed));
    printf("free of null: %d\n", VarneFree(NULL));
    /* The heap serves a new block from freed space: it lies below the end of the freed
     * blocks (in them, or in a hole start-up left before them), not in space past them.
     * Where start-up leaves such holes depends on what it loads, so the block need not be
     * blocks[0] itself. */
    void* again = VarneAlloc(120);
    int reused = again != NULL && (const char*)again < freedEnd &&
                 Inside(again, separate ? (void*)sNativeMemory : (void*)sObjectMemory,
                        separate ? sizeof sNativeMemory : sizeof sObjectMemory);
    printf("space is used again: %s\n", reused ? "yes" : "no");
    return 0;
}
