// Under the thread sanitizer, calls that the JVM makes into the sanitizer's interceptors (its
// own locks, memset of its heap) are not checked: the JVM is not instrumented, so the order it
// keeps among its threads is invisible and every such report is false. Our code, the shell's
// calls in from Java threads included, is checked as everywhere else. TSAN_OPTIONS still adds
// to and overrides this.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options() {
  return "ignore_noninstrumented_modules=1";
}
#endif
