/*
 * Keeps one process-wide table of engine entry points as a function-local static created on first
 * use, and fills its fields by exported name from the two engine libraries, using the same macro
 * lists that declare the fields.
 */
#include "EngineEntryPoints.h"

namespace vox {

EngineEntryPoints& engineEntryPoints() {
  static EngineEntryPoints table;
  return table;
}

namespace {
template <typename Fn>
void lookUp(HMODULE module, const char* name, Fn& slot) {
  slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

void fillEngineEntryPoints(HMODULE smapi, HMODULE dmapi) {
  EngineEntryPoints& table = engineEntryPoints();
#define VOX_LOOK_UP_SMAPI(name, params) lookUp(smapi, #name, table.name);
#define VOX_LOOK_UP_DMAPI(name, params) lookUp(dmapi, #name, table.name);
  VOX_SMAPI_SESSION_CALLS(VOX_LOOK_UP_SMAPI)
  VOX_DMAPI_CALLS(VOX_LOOK_UP_DMAPI)
  VOX_DMAPI_RELEASE_CALLS(VOX_LOOK_UP_DMAPI)
#undef VOX_LOOK_UP_SMAPI
#undef VOX_LOOK_UP_DMAPI
}

}  // namespace vox
