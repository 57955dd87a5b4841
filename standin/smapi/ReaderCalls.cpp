// smapi.dll: the readers that take a reply or a notification apart, and the result texts.
// A handle that names no message the engine keeps answers SM_RC_NO_MESSAGE; a message without
// the item asked for answers SM_RC_NO_DATA. Nothing is written to the outputs then.
#include <mutex>

#include "../engine/Engine.h"
#include "../engine/Exports.h"
#include "../engine/ResultText.h"

// Answers the readers of replies and notifications from the message data the engine keeps. Each
// reader builds a Reading, which takes the engine's recursive mutex, looks up the handle and
// checks the required item bit. The reader then copies out a value through readValue, or a count
// and a pointer into the message's own vector through readList. Outputs are written while the
// Reading, and so the lock, is alive. Pointers handed out point into engine-held data, not into
// copies.
VOX_SMAPI_SESSION_CALLS(STANDIN_DECLARE_SM)

using standin::Engine;

namespace {

// Finds the message under the engine's lock and checks that it carries `item`.
class Reading {
public:
  // lock_ is declared before data_, and members are built in declaration order, so findMessage
  // runs with the lock held; swapping the two declarations would look the message up unlocked. The
  // item test is a bit test: item 0 skips it, and a message whose items share no bit with item
  // gives SM_RC_NO_DATA.
  Reading(SmMessage message, uint32_t item)
      : lock_(Engine::instance().mutex()), data_(Engine::instance().findMessage(message)) {
    if (!data_) rc_ = SM_RC_NO_MESSAGE;
    else if (item && !(data_->items & item)) rc_ = SM_RC_NO_DATA;
  }
  int32_t rc() const { return rc_; }
  // Only valid when rc() is SM_RC_OK; otherwise data_ may be null.
  SmMessageData& data() { return *data_; }

private:
  std::lock_guard<std::recursive_mutex> lock_;
  SmMessageData* data_;
  int32_t rc_ = SM_RC_OK;
};

std::string msg(SmMessage message) { return standin::hexPtr(message); }

template <typename T>
T* firstOrNull(std::vector<T>& values) {
  // An empty vector gives null explicitly, because data() on an empty vector need not be null.
  return values.empty() ? nullptr : values.data();
}

// A reader of one value: the message must carry `item` (0: any message will do).
template <typename T>
int32_t readValue(SmMessage message, uint32_t item, T SmMessageData::*field, T* value) {
  Reading r(message, item);
  if (r.rc()) return r.rc();
  // Lookup errors come before the null-output check: a missing message gives SM_RC_NO_MESSAGE even
  // when value is null.
  if (!value) return SM_RC_INVALID_ARGUMENT;
  *value = r.data().*field;
  return SM_RC_OK;
}

// A reader of a list: its length and its first element (null when it is empty).
template <typename T, typename Out>
int32_t readList(SmMessage message, uint32_t item, std::vector<T> SmMessageData::*field,
                 uint32_t* count, Out** list) {
  Reading r(message, item);
  if (r.rc()) return r.rc();
  if (!count || !list) return SM_RC_INVALID_ARGUMENT;
  // values is a reference into the message itself, so list ends up pointing at the engine's own
  // elements, not at a copy.
  std::vector<T>& values = r.data().*field;
  *count = static_cast<uint32_t>(values.size());
  *list = firstOrNull(values);
  return SM_RC_OK;
}

}  // namespace

STANDIN_EXPORT int32_t SM_API SmGetItemValue(SmMessage reply, uint32_t* item, int32_t* value) {
  STANDIN_ENTER("SmGetItemValue", msg(reply));
  Reading r(reply, standin::kItemValue);
  if (r.rc()) return r.rc();
  if (!value) return SM_RC_INVALID_ARGUMENT;
  // item is optional but value is not: passing null for item still yields the value.
  if (item) *item = r.data().itemNumber;
  *value = r.data().itemValue;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetUserId(SmMessage reply, const char** userId) {
  STANDIN_ENTER("SmGetUserId", msg(reply));
  return readValue(reply, standin::kItemUserId, &SmMessageData::userId, userId);
}

STANDIN_EXPORT int32_t SM_API SmGetTask(SmMessage reply, const char** task) {
  STANDIN_ENTER("SmGetTask", msg(reply));
  return readValue(reply, standin::kItemTask, &SmMessageData::task, task);
}

STANDIN_EXPORT int32_t SM_API SmGetLanguages(SmMessage reply, uint32_t* count,
                                             const char* const** languages) {
  STANDIN_ENTER("SmGetLanguages", msg(reply));
  // SmGetLanguages, SmGetApplications, SmGetVocabList and SmGetUsers all read the same names
  // vector. Only the required item bit tells which kind of list a message carries.
  return readList(reply, standin::kItemLanguages, &SmMessageData::names, count, languages);
}

STANDIN_EXPORT int32_t SM_API SmGetCodepage(SmMessage reply, uint32_t* codePage) {
  STANDIN_ENTER("SmGetCodepage", msg(reply));
  return readValue(reply, standin::kItemCodePage, &SmMessageData::codePage, codePage);
}

STANDIN_EXPORT int32_t SM_API SmReturnRcDescription(int32_t rc, const char** description) {
  STANDIN_ENTER("SmReturnRcDescription", standin::num(rc));
  if (!description) return SM_RC_INVALID_ARGUMENT;
  *description = standin::resultText(rc);
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetMsgType(SmMessage message, uint32_t* type) {
  STANDIN_ENTER("SmGetMsgType", msg(message));
  // Item 0 lets the message-type, rc and flags readers accept any message the engine keeps.
  return readValue(message, 0, &SmMessageData::type, type);
}

STANDIN_EXPORT int32_t SM_API SmGetRc(SmMessage message, int32_t* rc) {
  STANDIN_ENTER("SmGetRc", msg(message));
  return readValue(message, 0, &SmMessageData::rc, rc);
}

STANDIN_EXPORT int32_t SM_API SmGetPhraseState(SmMessage message, uint32_t* state) {
  STANDIN_ENTER("SmGetPhraseState", msg(message));
  return readValue(message, standin::kItemPhrase, &SmMessageData::phraseState, state);
}

STANDIN_EXPORT int32_t SM_API SmGetFirmWords(SmMessage message, uint32_t* count,
                                             SmPhraseWord** words) {
  STANDIN_ENTER("SmGetFirmWords", msg(message));
  // The firm words and SmGetAlternates read the same words vector, under different item bits.
  return readList(message, standin::kItemPhrase, &SmMessageData::words, count, words);
}

STANDIN_EXPORT int32_t SM_API SmGetAnnotations(SmMessage message, uint32_t* count,
                                               SmAnnotation** annotations) {
  STANDIN_ENTER("SmGetAnnotations", msg(message));
  return readList(message, standin::kItemAnnotations, &SmMessageData::annotations, count,
                  annotations);
}

STANDIN_EXPORT int32_t SM_API SmGetPronunciations(SmMessage message, uint32_t* count,
                                                  const char* const** pronunciations) {
  STANDIN_ENTER("SmGetPronunciations", msg(message));
  Reading r(message, standin::kItemPhrase);
  if (r.rc()) return r.rc();
  // A nonzero pronunciationsRc becomes the reader's result before the outputs are checked. A
  // phrase whose pronunciations failed therefore answers with that code even when count or
  // pronunciations is null.
  if (r.data().pronunciationsRc) return r.data().pronunciationsRc;
  if (!count || !pronunciations) return SM_RC_INVALID_ARGUMENT;
  *count = static_cast<uint32_t>(r.data().pronunciations.size());
  *pronunciations = firstOrNull(r.data().pronunciations);
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t SM_API SmGetAudioLevel(SmMessage message, int16_t* level) {
  STANDIN_ENTER("SmGetAudioLevel", msg(message));
  return readValue(message, standin::kItemAudioLevel, &SmMessageData::audioLevel, level);
}

STANDIN_EXPORT int32_t SM_API SmGetMicState(SmMessage message, int32_t* state) {
  STANDIN_ENTER("SmGetMicState", msg(message));
  return readValue(message, standin::kItemMicState, &SmMessageData::micState, state);
}

STANDIN_EXPORT int32_t SM_API SmGetFocusState(SmMessage message, int32_t* reason) {
  STANDIN_ENTER("SmGetFocusState", msg(message));
  return readValue(message, standin::kItemFocus, &SmMessageData::focusState, reason);
}

STANDIN_EXPORT int32_t SM_API SmGetApplication(SmMessage message, const char** application) {
  STANDIN_ENTER("SmGetApplication", msg(message));
  // The focus state and the application share kItemFocus, so one focus notification serves both
  // readers.
  return readValue(message, standin::kItemFocus, &SmMessageData::application, application);
}

STANDIN_EXPORT int32_t SM_API SmGetApplications(SmMessage reply, uint32_t* count,
                                                const char* const** applications) {
  STANDIN_ENTER("SmGetApplications", msg(reply));
  return readList(reply, standin::kItemApplications, &SmMessageData::names, count, applications);
}

STANDIN_EXPORT int32_t SM_API SmGetAlternates(SmMessage reply, uint32_t* count,
                                              SmPhraseWord** words) {
  STANDIN_ENTER("SmGetAlternates", msg(reply));
  return readList(reply, standin::kItemAlternates, &SmMessageData::words, count, words);
}

STANDIN_EXPORT int32_t SM_API SmGetFlags(SmMessage reply, uint32_t* flags) {
  STANDIN_ENTER("SmGetFlags", msg(reply));
  return readValue(reply, 0, &SmMessageData::flags, flags);
}

STANDIN_EXPORT int32_t SM_API SmGetVocabList(SmMessage reply, uint32_t* count,
                                             const char* const** vocabs) {
  STANDIN_ENTER("SmGetVocabList", msg(reply));
  return readList(reply, standin::kItemVocabs, &SmMessageData::names, count, vocabs);
}

STANDIN_EXPORT int32_t SM_API SmGetVocWords(SmMessage reply, uint32_t* count,
                                            EngineWord** words) {
  STANDIN_ENTER("SmGetVocWords", msg(reply));
  return readList(reply, standin::kItemVocWords, &SmMessageData::vocWords, count, words);
}

STANDIN_EXPORT int32_t SM_API SmGetUsers(SmMessage reply, uint32_t* count,
                                         const char* const** names) {
  STANDIN_ENTER("SmGetUsers", msg(reply));
  return readList(reply, standin::kItemUsers, &SmMessageData::names, count, names);
}

STANDIN_EXPORT int32_t SM_API SmGetUserIds(SmMessage reply, uint32_t* count,
                                           const char* const** userIds) {
  STANDIN_ENTER("SmGetUserIds", msg(reply));
  // This reader uses the same item bit as SmGetUsers but reads the ids vector instead of names, so
  // one users reply serves both.
  return readList(reply, standin::kItemUsers, &SmMessageData::ids, count, userIds);
}
