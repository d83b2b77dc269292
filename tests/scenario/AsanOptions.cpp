// Under the sanitizer build, any single allocation sized from an unchecked
// count in a crafted file aborts the test program, and leaks are reported.
// Without the sanitizer nothing reads this.

extern "C" const char* __asan_default_options() { return "detect_leaks=1:max_allocation_size_mb=64"; }
