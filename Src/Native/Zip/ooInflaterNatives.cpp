// java.util.zip.Inflater over zlib's inflate.
#include "Native/Zip/ooZipNatives.h"

#include <zlib.h>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Zip/ooZipRegion.h"

using namespace ooZip;

namespace {

// The cast checks nothing, so T has to match the field's width: int32_t for the offsets and
// lengths, uint8_t for the flags. Writes through the returned pointer land directly in the object.
template <class T>
T* FieldOf(ooTransitionVector* row, ooObject* self) {
    return static_cast<T*>(WellKnownField(row, self));
}
// A null slot means there is no live stream. endImpl leaves it that way, and the methods that work
// on an existing stream test for it first.
z_stream** StreamSlot(ooObject* self) { return FieldOf<z_stream*>(ooWK_java_util_zip_Inflater_zstream, self); }
z_stream* Stream(ooObject* self) { return *StreamSlot(self); }
ooArray* InputBuffer(ooObject* self) { return *FieldOf<ooArray*>(ooWK_java_util_zip_Inflater_inputBuffer, self); }
int32_t* InputOffset(ooObject* self) { return FieldOf<int32_t>(ooWK_java_util_zip_Inflater_inputOffset, self); }
int32_t* InputLength(ooObject* self) { return FieldOf<int32_t>(ooWK_java_util_zip_Inflater_inputLength, self); }
uint8_t* NeedDict(ooObject* self) { return FieldOf<uint8_t>(ooWK_java_util_zip_Inflater_zNeedDict, self); }
uint8_t* Finished(ooObject* self) { return FieldOf<uint8_t>(ooWK_java_util_zip_Inflater_zFinish, self); }

// The input fields after a call: the offset moves past what zlib consumed.
void TakeInput(ooObject* self, z_stream* stream) {
    // What zlib consumed is the old length minus avail_in, so the offset must move before the
    // length is overwritten. With offset 20, length 100 and avail_in 30, the offset becomes 90 and
    // the length 30.
    int32_t* length = InputLength(self);
    *InputOffset(self) += *length - static_cast<int32_t>(stream->avail_in);
    *length = static_cast<int32_t>(stream->avail_in);
}

}  // namespace

// A negative window size tells zlib to expect raw deflate data without the zlib header and
// trailer; nowrap selects that. The slot is filled only once zlib has accepted the stream.
void ooInflater::createZStream(ooObject* self, uint8_t nowrap) {
    z_stream* stream = static_cast<z_stream*>(NewZStream());
    if (stream == nullptr) ThrowOutOfMemory();
    int result = inflateInit2_(stream, nowrap ? -MAX_WBITS : MAX_WBITS, "1.2.3", static_cast<int>(sizeof *stream));
    if (result != Z_OK) {
        // The throw helpers do not return and the slot does not hold the record yet, so it has to
        // be released here or it would leak.
        FreeZStream(stream);
        if (result == Z_MEM_ERROR) ThrowOutOfMemory();
        ThrowInternalError();
    }
    // The Adler-32 of no bytes is 1, so a fresh stream reports 1 through getAdlerImpl.
    stream->adler = 1;
    *StreamSlot(self) = stream;
}

// Returns the number of bytes written to out, with 0 also standing for no input, no stream, no
// progress or a dictionary request. The output region is checked first, so a bad one throws even
// when there is no input.
int32_t ooInflater::inflateImpl(ooObject* self, ooArray* out, int32_t off, int32_t len) {
    uint8_t* output = Region(out, off, len);
    ooArray* inputArray = InputBuffer(self);
    if (inputArray == nullptr) return 0;
    uint8_t* input = Region(inputArray, *InputOffset(self), *InputLength(self));
    z_stream* stream = Stream(self);
    if (stream == nullptr) return 0;
    stream->next_in = input;
    stream->avail_in = static_cast<uInt>(*InputLength(self));
    stream->next_out = output;
    stream->avail_out = static_cast<uInt>(len);
    int result = inflate(stream, Z_PARTIAL_FLUSH);
    int32_t produced = len - static_cast<int32_t>(stream->avail_out);
    // zlib keeps no pointer into the Java arrays beyond this call: the collector may move them.
    stream->next_in = nullptr;
    stream->next_out = nullptr;
    switch (result) {
        case Z_STREAM_END:
            *Finished(self) = 1;
            TakeInput(self, stream);
            return produced;
        case Z_OK:
            TakeInput(self, stream);
            return produced;
        // zlib asks for the dictionary right after the stream header, before any output, so 0 is
        // the true count. The header bytes are still taken from the input, and the next call
        // resumes behind them.
        case Z_NEED_DICT:
            *NeedDict(self) = 1;
            TakeInput(self, stream);
            return 0;
        // zlib could neither read nor write a byte, so the input fields are already right.
        case Z_BUF_ERROR:
            return 0;
        // These cases need no break because the throw helpers are [[noreturn]]. The input fields
        // keep their values from before the call.
        case Z_DATA_ERROR:
            ThrowDataFormat();
        case Z_MEM_ERROR:
            ThrowOutOfMemory();
        default:
            ThrowInternalError();
    }
}

void ooInflater::setDictionaryImpl(ooObject* self, ooArray* b, int32_t off, int32_t len) {
    uint8_t* bytes = Region(b, off, len);
    z_stream* stream = Stream(self);
    if (stream == nullptr) return;
    if (inflateSetDictionary(stream, bytes, static_cast<uInt>(len)) != Z_OK) ThrowInternalError();
    *NeedDict(self) = 0;
}

// While zlib waits for a dictionary, this field holds the Adler-32 of the dictionary it wants, not
// that of the output.
int32_t ooInflater::getAdlerImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    return stream == nullptr ? 0 : static_cast<int32_t>(stream->adler);
}

// Going through uint32_t keeps large counts positive in the Java long: 0x80000000 comes out as
// 2147483648.
int64_t ooInflater::getTotalInImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    return stream == nullptr ? 0 : int64_t(uint32_t(stream->total_in));
}

int64_t ooInflater::getTotalOutImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    return stream == nullptr ? 0 : int64_t(uint32_t(stream->total_out));
}

// Keeps the zlib stream and its window mode but drops pending input and both flags, so the object
// can start on new data. Unlike the getters, it throws when the stream has ended.
void ooInflater::resetImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    if (stream == nullptr) ThrowNullPointer();
    stream->adler = 1;
    *InputLength(self) = 0;
    *InputOffset(self) = 0;
    *NeedDict(self) = 0;
    *Finished(self) = 0;
    if (inflateReset(stream) != Z_OK) ThrowInternalError();
}

void ooInflater::endImpl(ooObject* self) {
    z_stream* stream = Stream(self);
    if (stream == nullptr) return;
    *StreamSlot(self) = nullptr;
    // inflateEnd frees zlib's internal state through the hooks stored in the record, so the record
    // itself goes last. With the slot already null, a second call returns early.
    inflateEnd(stream);
    FreeZStream(stream);
}

namespace {

const ooNativeMethodRow kInflaterRows[] = {
    {"createZStream", "(Z)V", reinterpret_cast<void*>(&ooInflater::createZStream)},
    {"inflateImpl", "([BII)I", reinterpret_cast<void*>(&ooInflater::inflateImpl)},
    {"setDictionaryImpl", "([BII)V", reinterpret_cast<void*>(&ooInflater::setDictionaryImpl)},
    {"getAdlerImpl", "()I", reinterpret_cast<void*>(&ooInflater::getAdlerImpl)},
    {"getTotalInImpl", "()J", reinterpret_cast<void*>(&ooInflater::getTotalInImpl)},
    {"getTotalOutImpl", "()J", reinterpret_cast<void*>(&ooInflater::getTotalOutImpl)},
    {"resetImpl", "()V", reinterpret_cast<void*>(&ooInflater::resetImpl)},
    {"endImpl", "()V", reinterpret_cast<void*>(&ooInflater::endImpl)},
    {nullptr, nullptr, nullptr},
};

}  // namespace

ooNativeTable kNatives_java_util_zip_Inflater = {"java/util/zip/Inflater", kInflaterRows, nullptr, nullptr};
