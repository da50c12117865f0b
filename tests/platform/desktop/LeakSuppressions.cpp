// Under LeakSanitizer: D-Bus, which SDL opens for a real window, keeps a buffer for the
// life of the process by design.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
