// Brackets the definition of a class that implements COM interfaces. Interfaces have no virtual
// destructor by design (an object is destroyed by its own Release, never through an interface
// pointer), which -Wnon-virtual-dtor would report for every implementing class.
#pragma once

#define COM_IMPLEMENTATION_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wnon-virtual-dtor\"")
#define COM_IMPLEMENTATION_END _Pragma("GCC diagnostic pop")
