// smapi.dll: the readers that take a reply or a notification apart, and the result texts.
// A handle that names no message the engine keeps answers SM_RC_NO_MESSAGE; a message without
// the item asked for answers SM_RC_NO_DATA. Nothing is written to the outputs then.
#include <mutex>

#include "../engine/Engine.h"
#include "../engine/Exports.h"
#include "../engine/ResultText.h"

VOX_SMAPI_SESSION_CALLS(STANDIN_DECLARE_SM)

using standin::Engine;

namespace {

// Finds the message under the engine's lock and checks that it carries `item`.
class Reading {
public:
  Reading(SmMessage message, uint32_t item)
      : lock_(Engine::instance().mutex()), data_(Engine::instance().findMessage(message)) {
    if (!data_) rc_ = SM_RC_NO_MESSAGE;
    else if (item && !(data_->items & item)) rc_ = SM_RC_NO_DATA;
  }
  int32_t rc() const { return rc_; }
  SmMessageData& data() { return *data_; }

private:
  std::lock_guard<std::recursive_mutex> lock_;
  SmMessageData* data_;
  int32_t rc_ = SM_RC_OK;
};

std::string msg(SmMessage message) { return standin::hexPtr(message); }

template <typename T>
const T* firstOrNull(const std::vector<T>& values) {
  return values.empty() ? nullptr : values.data();
}

}  // namespace

STANDIN_EXPORT int32_t SM_API SmGetItemValue(SmMessage reply, uint32_t* item, int32_t* value) {
  STANDIN_ENTER("SmGetItemValue", msg(reply));
  Reading r(reply, standin::kItemValue);
  if (r.rc()) return r.rc();
  if (!value) return SM_RC_INVALID_ARGUMENT;
  if (item) *item = r.data().itemNumber;
  *value = r.data().itemValue;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetUserId(SmMessage reply, const char** userId) {
  STANDIN_ENTER("SmGetUserId", msg(reply));
  Reading r(reply, standin::kItemUserId);
  if (r.rc()) return r.rc();
  if (!userId) return SM_RC_INVALID_ARGUMENT;
  *userId = r.data().userId;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetTask(SmMessage reply, const char** task) {
  STANDIN_ENTER("SmGetTask", msg(reply));
  Reading r(reply, standin::kItemTask);
  if (r.rc()) return r.rc();
  if (!task) return SM_RC_INVALID_ARGUMENT;
  *task = r.data().task;
  return SM_RC_OK;
}

namespace {
int32_t readNames(SmMessage reply, uint32_t item, uint32_t* count, const char* const** names,
                  bool ids = false) {
  Reading r(reply, item);
  if (r.rc()) return r.rc();
  if (!count || !names) return SM_RC_INVALID_ARGUMENT;
  const auto& list = ids ? r.data().ids : r.data().names;
  *count = static_cast<uint32_t>(list.size());
  *names = firstOrNull(list);
  return SM_RC_OK;
}
}  // namespace

STANDIN_EXPORT int32_t SM_API SmGetLanguages(SmMessage reply, uint32_t* count,
                                             const char* const** languages) {
  STANDIN_ENTER("SmGetLanguages", msg(reply));
  return readNames(reply, standin::kItemLanguages, count, languages);
}

STANDIN_EXPORT int32_t SM_API SmGetCodepage(SmMessage reply, uint32_t* codePage) {
  STANDIN_ENTER("SmGetCodepage", msg(reply));
  Reading r(reply, standin::kItemCodePage);
  if (r.rc()) return r.rc();
  if (!codePage) return SM_RC_INVALID_ARGUMENT;
  *codePage = r.data().codePage;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmReturnRcDescription(int32_t rc, const char** description) {
  STANDIN_ENTER("SmReturnRcDescription", standin::num(rc));
  if (!description) return SM_RC_INVALID_ARGUMENT;
  *description = standin::resultText(rc);
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetMsgType(SmMessage message, uint32_t* type) {
  STANDIN_ENTER("SmGetMsgType", msg(message));
  Reading r(message, 0);
  if (r.rc()) return r.rc();
  if (!type) return SM_RC_INVALID_ARGUMENT;
  *type = r.data().type;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetRc(SmMessage message, int32_t* rc) {
  STANDIN_ENTER("SmGetRc", msg(message));
  Reading r(message, 0);
  if (r.rc()) return r.rc();
  if (!rc) return SM_RC_INVALID_ARGUMENT;
  *rc = r.data().rc;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetPhraseState(SmMessage message, uint32_t* state) {
  STANDIN_ENTER("SmGetPhraseState", msg(message));
  Reading r(message, standin::kItemPhrase);
  if (r.rc()) return r.rc();
  if (!state) return SM_RC_INVALID_ARGUMENT;
  *state = r.data().phraseState;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetFirmWords(SmMessage message, uint32_t* count,
                                             SmPhraseWord** words) {
  STANDIN_ENTER("SmGetFirmWords", msg(message));
  Reading r(message, standin::kItemPhrase);
  if (r.rc()) return r.rc();
  if (!count || !words) return SM_RC_INVALID_ARGUMENT;
  *count = static_cast<uint32_t>(r.data().words.size());
  *words = r.data().words.empty() ? nullptr : r.data().words.data();
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetAnnotations(SmMessage message, uint32_t* count,
                                               SmAnnotation** annotations) {
  STANDIN_ENTER("SmGetAnnotations", msg(message));
  Reading r(message, standin::kItemAnnotations);
  if (r.rc()) return r.rc();
  if (!count || !annotations) return SM_RC_INVALID_ARGUMENT;
  *count = static_cast<uint32_t>(r.data().annotations.size());
  *annotations = r.data().annotations.empty() ? nullptr : r.data().annotations.data();
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetPronunciations(SmMessage message, uint32_t* count,
                                                  const char* const** pronunciations) {
  STANDIN_ENTER("SmGetPronunciations", msg(message));
  Reading r(message, standin::kItemPhrase);
  if (r.rc()) return r.rc();
  if (r.data().pronunciationsRc) return r.data().pronunciationsRc;
  if (!count || !pronunciations) return SM_RC_INVALID_ARGUMENT;
  *count = static_cast<uint32_t>(r.data().pronunciations.size());
  *pronunciations = firstOrNull(r.data().pronunciations);
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetAudioLevel(SmMessage message, int16_t* level) {
  STANDIN_ENTER("SmGetAudioLevel", msg(message));
  Reading r(message, standin::kItemAudioLevel);
  if (r.rc()) return r.rc();
  if (!level) return SM_RC_INVALID_ARGUMENT;
  *level = r.data().audioLevel;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetMicState(SmMessage message, int32_t* state) {
  STANDIN_ENTER("SmGetMicState", msg(message));
  Reading r(message, standin::kItemMicState);
  if (r.rc()) return r.rc();
  if (!state) return SM_RC_INVALID_ARGUMENT;
  *state = r.data().micState;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetFocusState(SmMessage message, int32_t* reason) {
  STANDIN_ENTER("SmGetFocusState", msg(message));
  Reading r(message, standin::kItemFocus);
  if (r.rc()) return r.rc();
  if (!reason) return SM_RC_INVALID_ARGUMENT;
  *reason = r.data().focusState;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetApplication(SmMessage message, const char** application) {
  STANDIN_ENTER("SmGetApplication", msg(message));
  Reading r(message, standin::kItemFocus);
  if (r.rc()) return r.rc();
  if (!application) return SM_RC_INVALID_ARGUMENT;
  *application = r.data().application;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetApplications(SmMessage reply, uint32_t* count,
                                                const char* const** applications) {
  STANDIN_ENTER("SmGetApplications", msg(reply));
  return readNames(reply, standin::kItemApplications, count, applications);
}

STANDIN_EXPORT int32_t SM_API SmGetAlternates(SmMessage reply, uint32_t* count,
                                              SmPhraseWord** words) {
  STANDIN_ENTER("SmGetAlternates", msg(reply));
  Reading r(reply, standin::kItemAlternates);
  if (r.rc()) return r.rc();
  if (!count || !words) return SM_RC_INVALID_ARGUMENT;
  *count = static_cast<uint32_t>(r.data().words.size());
  *words = r.data().words.empty() ? nullptr : r.data().words.data();
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetFlags(SmMessage reply, uint32_t* flags) {
  STANDIN_ENTER("SmGetFlags", msg(reply));
  Reading r(reply, 0);
  if (r.rc()) return r.rc();
  if (!flags) return SM_RC_INVALID_ARGUMENT;
  *flags = r.data().flags;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetVocabList(SmMessage reply, uint32_t* count,
                                             const char* const** vocabs) {
  STANDIN_ENTER("SmGetVocabList", msg(reply));
  return readNames(reply, standin::kItemVocabs, count, vocabs);
}

STANDIN_EXPORT int32_t SM_API SmGetVocWords(SmMessage reply, uint32_t* count,
                                            EngineWord** words) {
  STANDIN_ENTER("SmGetVocWords", msg(reply));
  Reading r(reply, standin::kItemVocWords);
  if (r.rc()) return r.rc();
  if (!count || !words) return SM_RC_INVALID_ARGUMENT;
  *count = static_cast<uint32_t>(r.data().vocWords.size());
  *words = r.data().vocWords.empty() ? nullptr : r.data().vocWords.data();
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetUsers(SmMessage reply, uint32_t* count,
                                         const char* const** names) {
  STANDIN_ENTER("SmGetUsers", msg(reply));
  return readNames(reply, standin::kItemUsers, count, names);
}

STANDIN_EXPORT int32_t SM_API SmGetUserIds(SmMessage reply, uint32_t* count,
                                           const char* const** userIds) {
  STANDIN_ENTER("SmGetUserIds", msg(reply));
  return readNames(reply, standin::kItemUsers, count, userIds, true);
}
