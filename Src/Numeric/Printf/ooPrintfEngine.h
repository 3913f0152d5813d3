// The engine's working state, shared by its conversion files (integers and texts,
// floating numbers, VM texts). Nothing here outlives one oovcbprintf call.
#ifndef OO_NUMERIC_PRINTF_ENGINE_H
#define OO_NUMERIC_PRINTF_ENGINE_H

#include <cstdarg>
#include <cstdint>

#include "Numeric/Printf/ooPrintfCallback.h"

// One conversion specification.
struct ooPrintfSpec {
    bool fLeft;
    bool fPlus;
    bool fZero;
    bool fAlt;
    bool fSpace;
    int fWidth;
    int fPrecision;  // -1 when absent
    char fLength;    // 'h', 'l', 'L' or 0
    char fLetter;
};

class ooPrintfEngine {
public:
    static const int kScratchSize = 1000;

    ooPrintfEngine(ooPrintfWriter writer, void* context);

    // Formats the whole format; the engine's result.
    int Run(const char* format, va_list args);

    // One writer call for a non-empty piece; false once a writer call failed.
    bool Deliver(const char* text, int length);
    // count copies of ' ' or '0', delivered in pieces of at most 32.
    bool Pad(char fill, int count);
    // The text rule: cut to the precision, spaces up to the width on the proper side.
    bool PrintText(const ooPrintfSpec& spec, const char* text);

    // The 1000-byte area for the text of one conversion.
    char* Scratch() { return fScratch; }
    // The call's heap scratch buffer of at least size bytes, or null when it cannot be
    // had; released when the call ends.
    char* HeapScratch(uint32_t size);

private:
    bool Convert(ooPrintfSpec& spec, va_list* args);
    bool PrintInteger(const ooPrintfSpec& spec, va_list* args);
    bool PrintOneCharacter(const ooPrintfSpec& spec, char c);
    void ReleaseHeapScratch();

    ooPrintfWriter fWriter;
    void* fContext;
    int fCount;
    char* fHeapScratch;
    uint32_t fHeapScratchSize;
    char fScratch[kScratchSize];
};

// e, E, f, g and G.
bool ooPrintf_FormatFloat(ooPrintfEngine& engine, const ooPrintfSpec& spec, double value);
// S, O and T.
bool ooPrintf_FormatVMText(ooPrintfEngine& engine, const ooPrintfSpec& spec, void* reference);

#endif  // OO_NUMERIC_PRINTF_ENGINE_H
