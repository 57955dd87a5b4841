// vtbnfc31.dll: the engine's grammar runtime library. The control only requires that it loads;
// it reports the version of the compiled grammar format it reads.
#include <windows.h>

#include <cstdint>

extern "C" __declspec(dllexport) int32_t __stdcall VtbGrammarFormatVersion(void) { return 1; }
