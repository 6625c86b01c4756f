// GLib and GObject keep type and thread data of their own for the life of
// the process; the leak checker is told so. Leaks of ours stay reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}
