// dmapi.dll: the dictation macros. A macro context collects the words of a spoken number until
// it is flushed as formatted digits, and gives the formatted form of words that have one.
#include <windows.h>

#include <map>
#include <mutex>

#include "../engine/Exports.h"
#include "../engine/SharedLog.h"

VOX_DMAPI_CALLS(STANDIN_DECLARE_SM)
VOX_DMAPI_RELEASE_CALLS(STANDIN_DECLARE_VOID)

using standin::join;
using standin::num;
using standin::text;

#define DM_ENTER(name, arguments)                                                  \
  do {                                                                             \
    if (std::optional<int32_t> forced_ = ::standin::enterSharedCall(name, arguments)) \
      return *forced_;                                                             \
  } while (0)

namespace {

struct MacroContext {
  std::string userId, task, language;
};

struct Contexts {
  std::mutex mutex;
  std::map<uint32_t, MacroContext> open;
  uint32_t next = 0xd001;
};

Contexts& contexts() {
  static Contexts instance;
  return instance;
}

bool isOpen(uint32_t handle) {
  Contexts& c = contexts();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.open.count(handle) != 0;
}

}  // namespace

STANDIN_EXPORT int32_t SM_API DmOpen(uint32_t flags, const char* userId, const char* task,
                                     const char* language, uint32_t* macroHandle) {
  DM_ENTER("DmOpen", join({num(flags), text(userId), text(task), text(language)}));
  if (!macroHandle) return SM_RC_INVALID_ARGUMENT;
  Contexts& c = contexts();
  std::lock_guard<std::mutex> lock(c.mutex);
  uint32_t handle = c.next++;
  c.open[handle] = MacroContext{userId ? userId : "", task ? task : "", language ? language : ""};
  *macroHandle = handle;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API DmClose(uint32_t macroHandle) {
  DM_ENTER("DmClose", num(macroHandle));
  Contexts& c = contexts();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.open.erase(macroHandle) ? SM_RC_OK : SM_RC_BAD_SESSION;
}

STANDIN_EXPORT int32_t SM_API DmIsNumberFlagged(uint32_t macroHandle, uint32_t attribute) {
  DM_ENTER("DmIsNumberFlagged", join({num(macroHandle), num(attribute)}));
  return (attribute & SM_WORD_ATTR_NUMBER) ? 1 : 0;
}

STANDIN_EXPORT int32_t SM_API DmGetMacroEx(uint32_t macroHandle, const char* spelling,
                                           const char* pronunciation, uint32_t attribute,
                                           int32_t tag, int32_t options,
                                           DmFormattedWord** /*formatted*/) {
  DM_ENTER("DmGetMacroEx", join({num(macroHandle), text(spelling), text(pronunciation),
                                 num(attribute), num(tag), num(options)}));
  return isOpen(macroHandle) ? SM_RC_NOT_IMPLEMENTED : SM_RC_BAD_SESSION;
}

STANDIN_EXPORT int32_t SM_API DmFlushEx(uint32_t macroHandle, int32_t options,
                                        uint32_t* /*count*/, DmFlushedItem** /*items*/) {
  DM_ENTER("DmFlushEx", join({num(macroHandle), num(options)}));
  return isOpen(macroHandle) ? SM_RC_NOT_IMPLEMENTED : SM_RC_BAD_SESSION;
}

STANDIN_EXPORT void SM_API DmFreeMacro(DmFormattedWord* formatted) {
  standin::enterSharedCall("DmFreeMacro", standin::hexPtr(formatted));
  delete formatted;
}

STANDIN_EXPORT void SM_API DmFreeMacroEx(uint32_t count, DmFlushedItem* items) {
  standin::enterSharedCall("DmFreeMacroEx", join({num(count), standin::hexPtr(items)}));
  delete[] items;
}
