// dmapi.dll: the dictation macros. A macro context collects the words of a spoken number until
// it is flushed as formatted digits, and gives the formatted form of words that have one.
#include <windows.h>

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "../engine/Exports.h"
#include "../engine/SharedLog.h"
#include "NumberWords.h"

// Declares the entry points in the dmapi call lists with the result-returning signature, and the
// release calls as returning nothing.
VOX_DMAPI_CALLS(STANDIN_DECLARE_SM)
VOX_DMAPI_RELEASE_CALLS(STANDIN_DECLARE_VOID)

using standin::join;
using standin::num;
using standin::text;

namespace {

// The tag and attribute are taken from the first word of a number and copied onto the item that
// flushing produces.
struct MacroContext {
  std::vector<std::string> number;  // the words of the number being spoken
  int32_t numberTag = 0;
  uint32_t numberAttribute = 0;
};

// All open contexts are keyed by handle under one mutex; handles count up from next and are not
// reused after a close.
struct Contexts {
  std::mutex mutex;
  std::map<uint32_t, MacroContext> open;
  uint32_t next = 0xd001;
};

Contexts& contexts() {
  // A function-local static builds the table on first use, whichever entry point runs first.
  static Contexts instance;
  return instance;
}

char* copyText(const std::string& text) {
  // The copy includes the terminating null; it is released with delete[] by DmFreeMacro or
  // DmFreeMacroEx.
  char* out = new char[text.size() + 1];
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

STANDIN_EXPORT int32_t SM_API DmOpen(uint32_t flags, const char* userId, const char* task,
                                     const char* language, uint32_t* macroHandle) {
  // flags, user, task and language are only logged; each open gets a fresh handle and an empty
  // context.
  STANDIN_ENTER_SHARED("DmOpen", join({num(flags), text(userId), text(task), text(language)}));
  if (!macroHandle) return SM_RC_INVALID_ARGUMENT;
  Contexts& c = contexts();
  std::lock_guard<std::mutex> lock(c.mutex);
  uint32_t handle = c.next++;
  c.open[handle] = MacroContext();
  *macroHandle = handle;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API DmClose(uint32_t macroHandle) {
  STANDIN_ENTER_SHARED("DmClose", num(macroHandle));
  Contexts& c = contexts();
  std::lock_guard<std::mutex> lock(c.mutex);
  // Closing an unknown or already closed handle answers SM_RC_BAD_SESSION.
  return c.open.erase(macroHandle) ? SM_RC_OK : SM_RC_BAD_SESSION;
}

STANDIN_EXPORT int32_t SM_API DmIsNumberFlagged(uint32_t macroHandle, uint32_t attribute) {
  STANDIN_ENTER_SHARED("DmIsNumberFlagged", join({num(macroHandle), num(attribute)}));
  // The answer depends only on the attribute; the handle is not checked.
  return (attribute & SM_WORD_ATTR_NUMBER) ? 1 : 0;
}

STANDIN_EXPORT int32_t SM_API DmGetMacroEx(uint32_t macroHandle, const char* spelling,
                                           const char* pronunciation, uint32_t attribute,
                                           int32_t tag, int32_t options,
                                           DmFormattedWord** formatted) {
  STANDIN_ENTER_SHARED("DmGetMacroEx", join({num(macroHandle), text(spelling),
                                             text(pronunciation), num(attribute), num(tag),
                                             num(options)}));
  if (!formatted) return SM_RC_INVALID_ARGUMENT;
  Contexts& c = contexts();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = c.open.find(macroHandle);
  if (it == c.open.end()) return SM_RC_BAD_SESSION;
  *formatted = nullptr;
  std::string word = spelling ? spelling : "";
  // Number words produce no result one by one; they return OK and wait for DmFlushEx.
  if (attribute & SM_WORD_ATTR_NUMBER) {
    // Number words collect until the number is flushed.
    if (it->second.number.empty()) {
      it->second.numberTag = tag;
      it->second.numberAttribute = attribute;
    }
    it->second.number.push_back(word);
    return SM_RC_OK;
  }
  std::string form = standin::formattedWord(word);
  // Words without a formatted form return OK with a null result.
  if (form.empty()) return SM_RC_OK;
  // The caller frees this with DmFreeMacro.
  auto* result = new DmFormattedWord{};
  result->kind = 1;
  result->length = static_cast<uint32_t>(form.size());
  result->text = copyText(form);
  *formatted = result;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API DmFlushEx(uint32_t macroHandle, int32_t options, uint32_t* count,
                                        DmFlushedItem** items) {
  STANDIN_ENTER_SHARED("DmFlushEx", join({num(macroHandle), num(options)}));
  if (!count || !items) return SM_RC_INVALID_ARGUMENT;
  Contexts& c = contexts();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = c.open.find(macroHandle);
  if (it == c.open.end()) return SM_RC_BAD_SESSION;
  MacroContext& context = it->second;
  std::string digits = standin::formatNumber(context.number);
  // The collected words are emptied on every flush, even when they give no digits.
  context.number.clear();
  *count = 0;
  *items = nullptr;
  if (digits.empty()) return SM_RC_OK;
  // A single-item array, freed with DmFreeMacroEx.
  auto* list = new DmFlushedItem[1]{};
  list[0].kind = 1;
  list[0].length = static_cast<uint32_t>(digits.size());
  list[0].text = copyText(digits);
  list[0].tag = context.numberTag;
  list[0].attribute = context.numberAttribute;
  *count = 1;
  *items = list;
  return SM_RC_OK;
}

STANDIN_EXPORT void SM_API DmFreeMacro(DmFormattedWord* formatted) {
  standin::enterSharedCall("DmFreeMacro", standin::hexPtr(formatted));
  if (!formatted) return;
  delete[] formatted->text;
  delete formatted;
}

STANDIN_EXPORT void SM_API DmFreeMacroEx(uint32_t count, DmFlushedItem* items) {
  standin::enterSharedCall("DmFreeMacroEx", join({num(count), standin::hexPtr(items)}));
  if (!items) return;
  // Each item's text is freed before the array itself.
  for (uint32_t i = 0; i < count; ++i) delete[] items[i].text;
  delete[] items;
}
