// Linked into every program that draws through the real graphics driver under the sanitizers.
#ifdef __SANITIZE_ADDRESS__
// The graphics driver keeps a few things for good. Unloading it would make them look like leaks of
// nobody's, so it stays loaded, and leaks are still reported for all other code.
extern "C" int dlclose(void* /*library*/) { return 0; }
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libEGL_mesa.so"; }
#endif
