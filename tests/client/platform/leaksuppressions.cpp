// For the sanitizer build: libspeechd keeps a few strings it made when it cannot reach
// speech-dispatcher (the speech test makes it fail on purpose). They are its own, not ours;
// the whole stack is taken at each allocation, so that the library's frame can be named.
extern "C" const char* __lsan_default_suppressions() { return "leak:libspeechd.so\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
