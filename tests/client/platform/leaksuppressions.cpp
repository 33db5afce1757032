// For the sanitizer build: the whole stack is taken at each allocation, so that a leak in a
// system library's frame can be named.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
