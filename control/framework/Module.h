// The in-process server's module: its instance handle, its file name and the counts that decide
// whether it may be unloaded. The counts change with interlocked operations because the class
// factory and DllCanUnloadNow may be reached from any thread.
#pragma once

#include <windows.h>

#include <string>

namespace com {

class Module {
public:
  static void attach(HINSTANCE instance);
  static HINSTANCE instance();
  // The module's full long path.
  static std::wstring fileName();

  // Every live object of the module (controls, class factories, enumerators) counts here.
  static void objectCreated();
  static void objectDestroyed();
  static LONG objectCount();
  // IClassFactory::LockServer.
  static void lock();
  static void unlock();
  static LONG lockCount();

  // True when no object is alive and no lock is held.
  static bool canUnload();
};

}  // namespace com
