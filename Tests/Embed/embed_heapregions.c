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
    int freed = 0;
    for (int i = 0; i < 200; i++) freed += VarneFree(blocks[i]) == 0;
    printf("freed: %d\n", freed);
    printf("second free refused: %d\n", VarneFree(blocks[7]));
    printf("free of another pointer refused: %d\n", VarneFree(&freed));
    printf("free of null: %d\n", VarneFree(NULL));
    /* The largest block again: the freed blocks have merged into one stretch, which serves
     * it. (A small block may land in a gap that start-up left before them.) */
    char* again = VarneAlloc(100 + 20 * 199);
    char* low = blocks[0];
    char* high = blocks[199];
    for (int i = 0; i < 200; i++) {
        if ((char*)blocks[i] < low) low = blocks[i];
        if ((char*)blocks[i] > high) high = blocks[i];
    }
    printf("space is used again: %s\n", again >= low && again <= high ? "yes" : "no");
    return 0;
}
