// What the address sanitizer must be told about memory the VM handles on its own terms.
// In a build without the sanitizer everything here compiles to nothing.
//
// - The conservative root scan reads every word of another thread's stack, including the
//   red zones the sanitizer keeps around that thread's locals. The function that does the
//   raw reads is marked OO_NO_ADDRESS_SANITIZER.
// - The VM's own long jump (VMLongJmp) leaves the frames between the throw and the catch
//   record without returning through them, so their poisoned red zones would stay behind
//   on stack memory that later calls reuse. OO_FORGET_SKIPPED_FRAMES clears them.
// - The heaps are regions the VM takes from system memory in large chunks and carves
//   itself; the sanitizer sees one allocation per region and checks only its bounds.
#ifndef OO_SANITIZER_H
#define OO_SANITIZER_H

#if defined(__SANITIZE_ADDRESS__)
#define OO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OO_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(OO_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define OO_NO_ADDRESS_SANITIZER __attribute__((no_sanitize("address")))
#define OO_FORGET_SKIPPED_FRAMES() __asan_handle_no_return()
#else
#define OO_NO_ADDRESS_SANITIZER
#define OO_FORGET_SKIPPED_FRAMES() ((void)0)
#endif

#endif  // OO_SANITIZER_H
