/* Default options of the sanitizer runtimes, compiled into every program of the
 * sanitizer build (VARNE_SANITIZE), so that the programs behave the same whoever starts
 * them: ctest, the GoogleTest discovery that ctest runs before each test (outside the
 * test's own environment), the case runners (whose cases set and unset variables) or a
 * developer by hand. ASAN_OPTIONS and UBSAN_OPTIONS in the environment still override
 * single options.
 *
 * The leak checker stays off: under the user-mode emulator it hangs at process exit.
 * Locals stay on the real stack (no fake frames for use-after-return checks), because
 * the conservative root scan looks for references on the thread's own stack.
 * An allocation the system cannot give answers null, as without the sanitizer: the VM's
 * heaps fall back to smaller regions and report OutOfMemoryError on their own terms.
 * The quarantine of freed blocks is kept small: in a 32-bit address space the default
 * one, spread over the allocator's size classes, takes over a gigabyte in a program that
 * parses hundreds of thousands of cut class files.
 * The undefined-behaviour checker prints a stack trace and ends the program at the first
 * report (the build also compiles with -fno-sanitize-recover=all). */

__attribute__((visibility("default"), used)) const char* __asan_default_options(void) {
    return "detect_leaks=0:detect_stack_use_after_return=0:allocator_may_return_null=1:quarantine_size_mb=16";
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options(void) {
    return "print_stacktrace=1:halt_on_error=1";
}
