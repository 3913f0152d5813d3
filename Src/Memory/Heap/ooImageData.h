// The counters of the image-data allocator, which the VM-support natives report: bytes
// it holds now, their high-water mark and the time (milliseconds) the mark was reached.
#ifndef OO_IMAGE_DATA_H
#define OO_IMAGE_DATA_H

#include <cstdint>

struct ooImageDataStatus {
    int64_t fHeld;
    int64_t fHighWaterMark;
    int64_t fHighWaterTime;
};

ooImageDataStatus ImageDataStatus();
// Sets the mark and its time back to 0.
void ResetImageDataHighWaterMark();

#endif  // OO_IMAGE_DATA_H
