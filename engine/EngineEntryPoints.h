// The process-wide table of engine entry points, filled by name from smapi.dll and dmapi.dll by
// every EngineSession that loads the engine. It is never cleared: other controls of the process
// may still hold the libraries, and every writer stores the same addresses.
#pragma once

#include <windows.h>

#include "api/EngineApi.h"

namespace vox {

struct EngineEntryPoints {
#define VOX_ENTRY_FIELD(name, params) name##_fn name = nullptr;
  VOX_SMAPI_SESSION_CALLS(VOX_ENTRY_FIELD)
  VOX_DMAPI_CALLS(VOX_ENTRY_FIELD)
  VOX_DMAPI_RELEASE_CALLS(VOX_ENTRY_FIELD)
#undef VOX_ENTRY_FIELD
};

// The one table of the process.
EngineEntryPoints& engineEntryPoints();

// Looks every smapi.dll and dmapi.dll entry point up by name into the table. A name the library
// does not export leaves a null pointer, which the forwarding operations check before calling.
void fillEngineEntryPoints(HMODULE smapi, HMODULE dmapi);

}  // namespace vox
