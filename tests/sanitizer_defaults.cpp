// The sanitizers' settings, built into every program of the sanitizer build (NIMBREL_SANITIZE), so that they hold
// also where a test starts a program with an environment of its own: a report ends the program with a failure; a
// freed block is held back from reuse up to 4 MiB in all (the default, 256 MiB, would look like growth to the test
// that a paste leaves the memory bounded); the leaks of the font library's caches, which it never frees, are not ours,
// and are passed over without a word on standard error, which the tests read.
extern "C" const char* __asan_default_options() { return "abort_on_error=1:detect_leaks=1:quarantine_size_mb=4"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
