// java.util.zip.Deflater over zlib's deflate.
#include "Native/Zip/ooZipNatives.h"

#include <zlib.h>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Zip/ooZipRegion.h"

using namespace ooZip;

namespace {

template <class T>
T* FieldOf(ooTransitionVector* row, ooObject* self) {
    return static_cast<T*>(WellKnownField(row, self));
}
z_stream** StreamSlot(ooObject* self) { return FieldOf<z_stream*>(ooWK_java_util_zip_Deflater_zstream, self); }
z_stream* Stream(ooObject* self) { return *StreamSlot(self); }
ooArray* InputBuffer(ooObject* self) { return *FieldOf<ooArray*>(ooWK_java_util_zip_Deflater_inputBuffer, self); }
int32_t* InputOffset(ooObject* self) { return FieldOf<int32_t>(ooWK_java_util_zip_Deflater_inputOffset, self); }
int32_t* InputLength(ooObject* self) { return FieldOf<int32_t>(ooWK_java_util_zip_Deflater_inputLength, self); }
uint8_t* Finished(ooObject* self) { return FieldOf<uint8_t>(ooWK_java_util_zip_Deflater_zFinished, self); }
uint8_t* SetParams(ooObject* self) { return FieldOf<uint8_t>(ooWK_java_util_zip_Deflater_setParams, self); }
int32_t Level(ooObject* self) { return *FieldOf<int32_t>(ooWK_java_util_zip_Deflater_compLevel, self); }
int32_t Strategy(ooObject* self) { return *FieldOf<int32_t>(ooWK_java_util_zip_Deflater_compStrategy, self); }

// A new level or strategy is applied inside the call that sees it, with the stream
// pointed at the caller's buffers: zlib compresses what it holds under the old parameters
// first, and answers Z_BUF_ERROR while that does not fit, so the change waits for the
// next call.
int RunDeflate(ooObject* self, z_stream* stream, int flush) {
    uint8_t* setParams = SetParams(self);
    if (*setParams == 0) return deflate(stream, flush);
    int result = deflateParams(stream, Level(self), Strategy(self));
    if (result == Z_OK) *setParams = 0;
    return result == Z_BUF_ERROR ? Z_OK : result;
}

}  // namespace

void ooDeflater::createZStream(ooObject* self, uint8_t nowrap) {
    z_stream* stream = static_cast<z_stream*>(NewZStream());
    if (stream == nullptr) ThrowOutOfMemory();
    int result = deflateInit2_(stream, Level(self), Z_DEFLATED, nowrap ? -MAX_WBITS : MAX_WBITS, 8, Strategy(self),
                               "1.2.3", static_cast<int>(sizeof *stream));
    if (result != Z_OK) {
        FreeZStream(stream);
        if (result == Z_MEM_ERROR) ThrowOutOfMemory();
        // The Java side checks level and strategy, so anything else is the VM's fault.
        ThrowInternalError();
    }
    *StreamSlot(self) = stream;
}

// No input yet counts as empty input, so that finishing an empty stream still writes
// the stream's header and trailer. Only the end of the stream sets zFinished: a
// Z_BUF_ERROR means no progress was possible (no output room) and the stream goes on.
int32_t ooDeflater::deflateImpl(ooObject* self, ooArray* out, int32_t off, int32_t len, int32_t flush) {
    uint8_t* output = Region(out, off, len);
    z_stream* stream = Stream(self);
    if (stream == nullptr) ThrowNullPointer();
    if (flush != Z_NO_FLUSH && flush != Z_SYNC_FLUSH && flush != Z_FULL_FLUSH && flush != Z_FINISH)
        ThrowIllegalArgument();
    ooArray* inputArray = InputBuffer(self);
    int32_t inputLength = inputArray == nullptr ? 0 : *InputLength(self);
    uint8_t* input = inputArray == nullptr ? nullptr : Region(inputArray, *InputOffset(self), inputLength);
    stream->next_in = input;
    stream->avail_in = static_cast<uInt>(inputLength);
    stream->next_out = output;
    stream->avail_out = static_cast<uInt>(len);
    uLong totalIn = stream->total_in;
    uLong totalOut = stream->total_out;
    int result = RunDeflate(self, stream, flush);
    stream->next_in = nullptr;
    stream->next_out = nullptr;
    int32_t consumed = static_cast<int32_t>(stream->total_in - totalIn);
    if (inputArray != nullptr) {
        *InputOffset(self) += consumed;
        *InputLength(self) -= consumed;
    }
    switch (result) {
        case Z_STREAM_END:
            *Finished(self) = 1;
            break;
        case Z_OK:
        case Z_BUF_ERROR:
            break;
        default:
            ThrowInternalError();
    }
    return static_cast<int32_t>(stream->total_out - totalOut);
}

void ooDeflater::setDictionaryImpl(ooObject* self, ooArray* b, int32_t off, int32_t len) {
    uint8_t* bytes = Region(b, off, len);
    z_stream* stream = Stream(self);
    if (stream == nullptr) return;
    // zlib refuses a dictionary once compression has begun; the Java side checks first.
    if (deflateSetDictionary(stream, bytes, static_cast<uInt>(len)) != Z_OK)
        ThrowIllegalArgument();
}

int32_t ooDeflater::getAdlerImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    return stream == nullptr ? 0 : static_cast<int32_t>(stream->adler);
}

int64_t ooDeflater::getTotalInImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    return stream == nullptr ? 0 : int64_t(uint32_t(stream->total_in));
}

int64_t ooDeflater::getTotalOutImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    return stream == nullptr ? 0 : int64_t(uint32_t(stream->total_out));
}

void ooDeflater::resetImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    if (stream == nullptr) ThrowNullPointer();
    *InputLength(self) = 0;
    *InputOffset(self) = 0;
    *Finished(self) = 0;
    if (deflateReset(stream) != Z_OK) ThrowInternalError();
}

void ooDeflater::endImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    if (stream == nullptr) return;
    *StreamSlot(self) = nullptr;
    deflateEnd(stream);
    FreeZStream(stream);
}

namespace {

const ooNativeMethodRow kDeflaterRows[] = {
    {"createZStream", "(Z)V", reinterpret_cast<void*>(&ooDeflater::createZStream)},
    {"deflateImpl", "([BIII)I", reinterpret_cast<void*>(&ooDeflater::deflateImpl)},
    {"setDictionaryImpl", "([BII)V", reinterpret_cast<void*>(&ooDeflater::setDictionaryImpl)},
    {"getAdlerImpl", "()I", reinterpret_cast<void*>(&ooDeflater::getAdlerImpl)},
    {"getTotalInImpl", "()J", reinterpret_cast<void*>(&ooDeflater::getTotalInImpl)},
    {"getTotalOutImpl", "()J", reinterpret_cast<void*>(&ooDeflater::getTotalOutImpl)},
    {"resetImpl", "()V", reinterpret_cast<void*>(&ooDeflater::resetImpl)},
    {"endImpl", "()V", reinterpret_cast<void*>(&ooDeflater::endImpl)},
    {nullptr, nullptr, nullptr},
};

}  // namespace

ooNativeTable kNatives_java_util_zip_Deflater = {"java/util/zip/Deflater", kDeflaterRows, nullptr, nullptr};
