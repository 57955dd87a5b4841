/*
 * Loads the speech engine's libraries from folders recorded in the registry, opens and connects
 * one engine session, and forwards engine calls through gates. The constructor loads the libraries
 * and fills the shared entry-point table. connect then opens and connects the session, turns on
 * notifications and records the code page, user, task and language, which openMacros later passes
 * to the dictation-macro library. Speech-manager calls go through speech(), which skips the call
 * and returns 0 when speechGate() is false and returns kEntryPointMissing for an unexported entry
 * point. Macro calls do the same through macro() and macroGate(). disconnectAndClose and unload
 * reset the flags that the gates and later calls test.
 */
#include "EngineSession.h"

#include <cstring>

#include "AnsiText.h"

namespace vox {

namespace {

const char kDirectoriesKey[] = "SOFTWARE\\IBM\\VoiceType\\Engine\\Directories";
const char kVersionKey[] = "SOFTWARE\\IBM\\VoiceType\\Install\\Version";
// Returned by describeResult when the speech gate is closed or the engine gives no description for
// a code.
const char kEngineErrorText[] = "Engine Error Detected.";
const char kEntryPointMissingText[] = "Engine entry point not found.";

// Reads a text value into a buffer of `size` bytes. A value that is missing, not a text or too
// long for the buffer counts as not read.
bool readText(HKEY key, const char* name, char* buffer, DWORD size) {
  // bytes goes in as the buffer size and comes back as the number of bytes stored; a value larger
  // than the buffer makes the query fail, so it counts as not read.
  DWORD type = 0;
  DWORD bytes = size;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes) !=
      ERROR_SUCCESS) {
    return false;
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
  if (bytes == 0) {
    buffer[0] = '\0';
    return true;
  }
  // Registry text need not end in NUL. Example: with size 8, a 7-byte text without NUL gets one at
  // index 7, while an 8-byte text without NUL has no room and is rejected.
  if (buffer[bytes - 1] != '\0') {
    if (bytes >= size) return false;  // no room for the terminator: the text does not fit
    buffer[bytes] = '\0';
  }
  return true;
}

// Loads one engine library from the Bin folder; a path that does not fit the path buffer of the
// data model cannot be loaded.
HMODULE loadFromBin(const char* bin, const char* fileName) {
  char path[EngineSession::kBinPathSize];
  // The combined length must be at most size - 1, leaving room for the NUL that strcat writes.
  if (std::strlen(bin) + std::strlen(fileName) >= sizeof path) return nullptr;
  std::strcpy(path, bin);
  std::strcat(path, fileName);
  // This flag makes the library's own dependencies be searched from the library's folder rather
  // than from the executable's.
  return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// The handle is nulled whether or not it was loaded, so freeing twice calls FreeLibrary only once.
void freeModule(HMODULE& module) {
  if (module != nullptr) FreeLibrary(module);
  module = nullptr;
}

template <typename Fn>
Fn lookUp(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Calls an entry point that the library exports; one it lacks is never called.
template <typename Fn, typename... Args>
int32_t callIfExported(Fn fn, Args... args) {
  // describeResult maps kEntryPointMissing to its own text instead of asking the engine.
  return fn != nullptr ? fn(args...) : EngineSession::kEntryPointMissing;
}

const char* textOrEmpty(const char* text) { return (text != nullptr) ? text : ""; }
const char* nonEmptyOrEmpty(const char* text) {
  return (text != nullptr && *text != '\0') ? text : "";
}

}  // namespace

// Construction never fails on a missing engine: loadEngine just leaves loaded_ false, and connect
// then reports kNotInstalled.
EngineSession::EngineSession(HWND ownerWindow, bool audioSave)
    : ownerWindow_(ownerWindow), audioSave_(audioSave) {
  loadEngine();
}

EngineSession::~EngineSession() { unload(); }

// The three libraries are loaded only if the Bin value is read; Base and the release text are read
// independently and may be set even when the libraries are missing.
void EngineSession::loadEngine() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kDirectoriesKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    char bin[kBinPathSize];
    if (readText(key, "Bin", bin, sizeof bin)) {
      smapiModule_ = loadFromBin(bin, "\\smapi.dll");
      dmapiModule_ = loadFromBin(bin, "\\dmapi.dll");
      grammarModule_ = loadFromBin(bin, "\\vtbnfc31.dll");
    }
    char base[kBaseDirSize];
    if (readText(key, "Base", base, sizeof base)) baseDir_ = base;
    RegCloseKey(key);
  }

  // Cleared first so that a missing Release value leaves it empty rather than keeping an earlier
  // text.
  release_.clear();
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kVersionKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    char release[kReleaseSize];
    if (readText(key, "Release", release, sizeof release)) release_ = release;
    RegCloseKey(key);
  }

  // All three libraries must load. If any one failed, those that did load are freed, so loaded_
  // true means all three handles are held. The toolkit is only tried together with a loaded
  // engine.
  if (smapiModule_ != nullptr && dmapiModule_ != nullptr && grammarModule_ != nullptr) {
    // Refills the shared table on every load; any other session of the process stores the same
    // addresses.
    fillEngineEntryPoints(smapiModule_, dmapiModule_);
    loaded_ = true;
    loadToolkit();
  } else {
    freeModule(smapiModule_);
    freeModule(dmapiModule_);
    freeModule(grammarModule_);
    loaded_ = false;
  }
}

void EngineSession::loadToolkit() {
  // The toolkit library lives outside the engine's folder and is found by the ordinary search.
  toolkitModule_ = LoadLibraryA("VVRtkClients.dll");
  // Returns before toolkitLoaded_ is set, so the toolkit forwarding calls then return 0.
  if (toolkitModule_ == nullptr) return;
  launch_ = lookUp<VVRtkClients_Launch_fn>(toolkitModule_, "VVRtkClients_Launch");
  isClientAvailable_ =
      lookUp<VVRtkClients_IsClientAvailable_fn>(toolkitModule_, "VVRtkClients_IsClientAvailable");
  isClientRunning_ =
      lookUp<VVRtkClients_IsClientRunning_fn>(toolkitModule_, "VVRtkClients_IsClientRunning");
  toolkitLoaded_ = true;
}

// Calls no engine function, so an open session is not closed here; only the libraries are freed
// and every flag is reset.
void EngineSession::unload() {
  freeModule(smapiModule_);
  freeModule(dmapiModule_);
  freeModule(grammarModule_);
  loaded_ = false;
  opened_ = false;
  connected_ = false;
  macrosOpen_ = false;
  launch_ = nullptr;
  isClientAvailable_ = nullptr;
  isClientRunning_ = nullptr;
  toolkitLoaded_ = false;
  freeModule(toolkitModule_);
}

// ---- session ----------------------------------------------------------------------------------

int32_t EngineSession::connect(HWND window, const char* applicationName, const char* audioHost,
                               const char* userId, const char* enrollId) {
  // Both entry points are checked before either is called, so a half-exported library never leaves
  // a session opened but unconnectable.
  if (!loaded_) return kNotInstalled;
  const EngineEntryPoints& engine = engineEntryPoints();
  if (engine.SmSesOpen == nullptr || engine.SmSesConnect == nullptr) return kEntryPointMissing;

  const SmAttribute openAttributes[] = {
      {"applicationName", reinterpret_cast<intptr_t>(applicationName)},
      {"windowHandle", reinterpret_cast<intptr_t>(window)},
      {"connectionId", static_cast<intptr_t>(connectionId_)},
  };
  SmSession session = 0;
  // session_ and opened_ are set only after a successful open, so a failed open leaves nothing for
  // disconnectAndClose to close.
  int32_t rc = engine.SmSesOpen(&session, 3, openAttributes);
  if (rc != 0) return rc;
  session_ = session;
  opened_ = true;

  // Kept in a member because the connect attributes carry a pointer to this text; it is cut to the
  // field size first.
  audioHost_ = boundedCopy(textOrEmpty(audioHost), kAudioHostSize);
  // A null or empty user or enroll id is passed as empty text, and the task is always empty at
  // connect time.
  const SmAttribute connectAttributes[] = {
      {"userId", reinterpret_cast<intptr_t>(nonEmptyOrEmpty(userId))},
      {"enrollId", reinterpret_cast<intptr_t>(nonEmptyOrEmpty(enrollId))},
      {"task", reinterpret_cast<intptr_t>("")},
      {"recognize", 1},
      {"navigator", 0},
      {"audioHost", reinterpret_cast<intptr_t>(audioHost_.c_str())},
  };
  SmMessage reply = nullptr;
  rc = engine.SmSesConnect(session_, 6, connectAttributes, &reply);
  // A failed connect returns with opened_ still true, so disconnectAndClose will still close the
  // opened session.
  if (rc != 0) return rc;
  connected_ = true;

  uint32_t codePage = codePage_;
  // codePage_ changes only if the reply yields a code page; otherwise the earlier value stays.
  if (SmGetCodepage(reply, &codePage) == 0) codePage_ = codePage;

  SmMessage ignored = nullptr;
  // These go through the gated SmSesSet wrapper, and their results and replies are ignored.
  SmSesSet(SM_ITEM_NOTIFY_AUDIO_LEVEL, 1, &ignored);
  SmSesSet(SM_ITEM_NOTIFY_MIC, 1, &ignored);
  SmSesSet(SM_ITEM_NOTIFY_FOCUS, 1, &ignored);
  if (audioSave_) SmSesSet(SM_ITEM_SAVE_AUDIO, 1, &ignored);

  // An explicit user id is kept, cut to the field size. Otherwise the engine's default user is
  // asked for; if that query fails, defaultUser stays null and boundedCopy gives an empty id.
  if (userId != nullptr && *userId != '\0') {
    userId_ = boundedCopy(userId, kUserIdSize);
  } else {
    const char* defaultUser = nullptr;
    SmMessage userReply = nullptr;
    if (SmSesQueryDefault(SM_DEFAULT_USER, &userReply) == 0) {
      SmGetUserId(userReply, &defaultUser);
    }
    userId_ = boundedCopy(defaultUser, kUserIdSize);
  }

  const char* task = nullptr;
  SmMessage taskReply = nullptr;
  if (SmSesQueryDefault(SM_DEFAULT_TASK, &taskReply) == 0) SmGetTask(taskReply, &task);
  task_ = boundedCopy(task, kTaskSize);

  uint32_t languageCount = 0;
  const char* const* languages = nullptr;
  SmMessage languageReply = nullptr;
  if (SmSesQueryLanguages(&languageReply) == 0) {
    SmGetLanguages(languageReply, &languageCount, &languages);
  }
  const char* language = "";
  // A single listed language wins, then the code page (932 gives ja_jp, 1252 gives en_us), then
  // the first listed language, and with none the text stays empty. Example: two languages under
  // code page 1252 give en_us.
  if (languageCount == 1 && languages != nullptr) {
    language = languages[0];
  } else if (codePage_ == 932) {
    language = "ja_jp";
  } else if (codePage_ == 1252) {
    language = "en_us";
  } else if (languageCount > 0 && languages != nullptr) {
    language = languages[0];
  }
  language_ = boundedCopy(language, kLanguageSize);
  return 0;
}

int32_t EngineSession::disconnectAndClose() {
  // Without the engine nothing was opened, so there is nothing to close.
  if (!loaded_) return 0;
  const EngineEntryPoints& engine = engineEntryPoints();
  int32_t rc = 0;
  if (connected_) {
    // Close runs only after a successful disconnect. Both flags are cleared below either way, so a
    // failed disconnect is not retried and its code is returned.
    rc = callIfExported(engine.SmSesDisconnect, session_, 0u, nullptr);
    if (rc == 0) rc = callIfExported(engine.SmSesClose, session_);
  } else if (opened_) {
    rc = callIfExported(engine.SmSesClose, session_);
  }
  opened_ = false;
  connected_ = false;
  return rc;
}

int32_t EngineSession::openMacros() {
  if (!loaded_) return 0;
  // macrosOpen_ is set even when DmOpen fails or is missing, so closeMacros will still try DmClose
  // through the macro gate.
  const int32_t rc = callIfExported(engineEntryPoints().DmOpen, 0u, userId_.c_str(), task_.c_str(),
                                    language_.c_str(), &macroHandle_);
  macrosOpen_ = true;
  return rc;
}

int32_t EngineSession::closeMacros() {
  if (!macrosOpen_) return 0;
  // macroHandle_ is whatever DmOpen wrote; the flag is cleared whatever DmClose returns.
  const int32_t rc = macro(engineEntryPoints().DmClose, macroHandle_);
  macrosOpen_ = false;
  return rc;
}

const char* EngineSession::describeResult(int32_t rc) const {
  // With the speech gate closed no engine function is called at all.
  if (!speechGate()) return kEngineErrorText;
  if (rc == kEntryPointMissing) return kEntryPointMissingText;
  const EngineEntryPoints& engine = engineEntryPoints();
  const char* text = nullptr;
  // A missing description entry point, a failing call or a null text all fall back to the generic
  // error text.
  if (engine.SmReturnRcDescription == nullptr || engine.SmReturnRcDescription(rc, &text) != 0 ||
      text == nullptr) {
    return kEngineErrorText;
  }
  return text;
}

// ---- gates ------------------------------------------------------------------------------------

template <typename Fn, typename... Args>
int32_t EngineSession::speech(Fn fn, Args... args) const {
  // A closed gate makes every call report success (0) without doing anything; callers cannot tell
  // this apart from a real success.
  return speechGate() ? callIfExported(fn, args...) : 0;
}

template <typename Fn, typename... Args>
int32_t EngineSession::macro(Fn fn, Args... args) const {
  return macroGate() ? callIfExported(fn, args...) : 0;
}

// ---- speech manager ---------------------------------------------------------------------------

#define VOX_ENGINE engineEntryPoints()

// Every session wrapper passes session_ first, so these calls act on the session opened by
// connect.
int32_t EngineSession::SmSesSet(uint32_t item, int32_t value, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesSet, session_, item, value, reply);
}
int32_t EngineSession::SmSesQuery(uint32_t item, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesQuery, session_, item, reply);
}
int32_t EngineSession::SmSesQueryDefault(uint32_t selector, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesQueryDefault, session_, selector, reply);
}
int32_t EngineSession::SmSesQueryLanguages(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesQueryLanguages, session_, reply);
}
int32_t EngineSession::SmSesQuerySessions(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesQuerySessions, session_, reply);
}
int32_t EngineSession::SmSesRequestFocus(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesRequestFocus, session_, reply);
}
int32_t EngineSession::SmSesReleaseFocus(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesReleaseFocus, session_, reply);
}
int32_t EngineSession::SmSesMicOn(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesMicOn, session_, reply);
}
int32_t EngineSession::SmSesMicOff(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesMicOff, session_, reply);
}
int32_t EngineSession::SmSesRecognizeNextWord(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesRecognizeNextWord, session_, reply);
}
int32_t EngineSession::SmSesHaltRecognizer(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesHaltRecognizer, session_, reply);
}
int32_t EngineSession::SmSesReceiveMsg(SmNotifyId id, SmMessage* message) {
  return speech(VOX_ENGINE.SmSesReceiveMsg, session_, id, message);
}
int32_t EngineSession::SmSesQueryAlternates(uint32_t tagCount, const int32_t* tags,
                                            SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesQueryAlternates, session_, tagCount, tags, reply);
}
int32_t EngineSession::SmSesQueryPhraseAlternatives(uint32_t which, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesQueryPhraseAlternatives, session_, which, reply);
}
int32_t EngineSession::SmSesDefineGrammar(const char* vocab, const char* path, uint32_t flags,
                                          SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesDefineGrammar, session_, vocab, path, flags, reply);
}
int32_t EngineSession::SmSesDefineVocab(const char* vocab, uint32_t wordCount,
                                        EngineWord* const* words, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesDefineVocab, session_, vocab, wordCount, words, reply);
}
int32_t EngineSession::SmSesUndefineVocab(const char* vocab, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesUndefineVocab, session_, vocab, reply);
}
int32_t EngineSession::SmSesEnableVocab(const char* vocab, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesEnableVocab, session_, vocab, reply);
}
int32_t EngineSession::SmSesDisableVocab(const char* vocab, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesDisableVocab, session_, vocab, reply);
}
int32_t EngineSession::SmSesQueryVocabs(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesQueryVocabs, session_, reply);
}
int32_t EngineSession::SmSesAddToVocab(const char* vocab, uint32_t wordCount,
                                       EngineWord* const* words, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesAddToVocab, session_, vocab, wordCount, words, reply);
}
int32_t EngineSession::SmSesRemoveFromVocab(const char* vocab, uint32_t wordCount,
                                            EngineWord* const* words, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesRemoveFromVocab, session_, vocab, wordCount, words, reply);
}
int32_t EngineSession::SmSesAddPronunciation(const char* word, const char* pronunciation,
                                             int32_t reserved, int32_t pool, int32_t kind,
                                             SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesAddPronunciation, session_, word, pronunciation, reserved, pool,
                kind, reply);
}
int32_t EngineSession::SmSesPlayWords(uint32_t tagCount, const int32_t* tags, uint32_t options,
                                      SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesPlayWords, session_, tagCount, tags, options, reply);
}
int32_t EngineSession::SmSesDiscardData(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesDiscardData, session_, reply);
}
int32_t EngineSession::SmSesSetDirectory(uint32_t which, const char* fileName, SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesSetDirectory, session_, which, fileName, reply);
}
int32_t EngineSession::SmSesSetBinary(uint32_t item, uint32_t byteCount, const void* bytes,
                                      SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesSetBinary, session_, item, byteCount, bytes, reply);
}
int32_t EngineSession::SmSesQueryUsers(SmMessage* reply) {
  return speech(VOX_ENGINE.SmSesQueryUsers, session_, reply);
}
int32_t EngineSession::SmWordCorrection(uint32_t tagCount, const int32_t* tags,
                                        uint32_t spellingCount, const char* const* spellings,
                                        const char* const* pronunciations,
                                        int32_t newPronunciation, SmMessage* reply) {
  // Unlike the other speech-manager wrappers, word correction takes no session handle.
  return speech(VOX_ENGINE.SmWordCorrection, tagCount, tags, spellingCount, spellings,
                pronunciations, newPronunciation, reply);
}

// ---- reply readers ----------------------------------------------------------------------------

int32_t EngineSession::SmGetItemValue(SmMessage reply, uint32_t* item, int32_t* value) {
  // Reply readers take the reply message instead of the session. With the gate closed they return
  // 0 and leave their outputs unwritten, which is why connect sets codePage, task and the language
  // list up front.
  return speech(VOX_ENGINE.SmGetItemValue, reply, item, value);
}
int32_t EngineSession::SmGetUserId(SmMessage reply, const char** userId) {
  return speech(VOX_ENGINE.SmGetUserId, reply, userId);
}
int32_t EngineSession::SmGetTask(SmMessage reply, const char** task) {
  return speech(VOX_ENGINE.SmGetTask, reply, task);
}
int32_t EngineSession::SmGetLanguages(SmMessage reply, uint32_t* count,
                                      const char* const** languages) {
  return speech(VOX_ENGINE.SmGetLanguages, reply, count, languages);
}
int32_t EngineSession::SmGetCodepage(SmMessage reply, uint32_t* codePage) {
  return speech(VOX_ENGINE.SmGetCodepage, reply, codePage);
}
int32_t EngineSession::SmGetMsgType(SmMessage message, uint32_t* type) {
  return speech(VOX_ENGINE.SmGetMsgType, message, type);
}
int32_t EngineSession::SmGetRc(SmMessage message, int32_t* rc) {
  return speech(VOX_ENGINE.SmGetRc, message, rc);
}
int32_t EngineSession::SmGetPhraseState(SmMessage message, uint32_t* state) {
  return speech(VOX_ENGINE.SmGetPhraseState, message, state);
}
int32_t EngineSession::SmGetFirmWords(SmMessage message, uint32_t* count, SmPhraseWord** words) {
  return speech(VOX_ENGINE.SmGetFirmWords, message, count, words);
}
int32_t EngineSession::SmGetAnnotations(SmMessage message, uint32_t* count,
                                        SmAnnotation** annotations) {
  return speech(VOX_ENGINE.SmGetAnnotations, message, count, annotations);
}
int32_t EngineSession::SmGetPronunciations(SmMessage message, uint32_t* count,
                                           const char* const** pronunciations) {
  return speech(VOX_ENGINE.SmGetPronunciations, message, count, pronunciations);
}
int32_t EngineSession::SmGetAudioLevel(SmMessage message, int16_t* level) {
  return speech(VOX_ENGINE.SmGetAudioLevel, message, level);
}
int32_t EngineSession::SmGetMicState(SmMessage message, int32_t* state) {
  return speech(VOX_ENGINE.SmGetMicState, message, state);
}
int32_t EngineSession::SmGetFocusState(SmMessage message, int32_t* reason) {
  return speech(VOX_ENGINE.SmGetFocusState, message, reason);
}
int32_t EngineSession::SmGetApplication(SmMessage message, const char** application) {
  return speech(VOX_ENGINE.SmGetApplication, message, application);
}
int32_t EngineSession::SmGetApplications(SmMessage reply, uint32_t* count,
                                         const char* const** applications) {
  return speech(VOX_ENGINE.SmGetApplications, reply, count, applications);
}
int32_t EngineSession::SmGetAlternates(SmMessage reply, uint32_t* count, SmPhraseWord** words) {
  return speech(VOX_ENGINE.SmGetAlternates, reply, count, words);
}
int32_t EngineSession::SmGetFlags(SmMessage reply, uint32_t* flags) {
  return speech(VOX_ENGINE.SmGetFlags, reply, flags);
}
int32_t EngineSession::SmGetVocabList(SmMessage reply, uint32_t* count,
                                      const char* const** vocabs) {
  return speech(VOX_ENGINE.SmGetVocabList, reply, count, vocabs);
}
int32_t EngineSession::SmGetVocWords(SmMessage reply, uint32_t* count, EngineWord** words) {
  return speech(VOX_ENGINE.SmGetVocWords, reply, count, words);
}
int32_t EngineSession::SmGetUsers(SmMessage reply, uint32_t* count, const char* const** names) {
  return speech(VOX_ENGINE.SmGetUsers, reply, count, names);
}
int32_t EngineSession::SmGetUserIds(SmMessage reply, uint32_t* count,
                                    const char* const** userIds) {
  return speech(VOX_ENGINE.SmGetUserIds, reply, count, userIds);
}

// ---- dictation macros -------------------------------------------------------------------------

int32_t EngineSession::DmIsNumberFlagged(uint32_t attribute) {
  // A missing entry point cannot flag anything: the word is then an ordinary word.
  if (!macroGate() || VOX_ENGINE.DmIsNumberFlagged == nullptr) return 0;
  // Not routed through macro(), whose missing-entry result would be returned here as if it were a
  // flag.
  return VOX_ENGINE.DmIsNumberFlagged(macroHandle_, attribute);
}
int32_t EngineSession::DmGetMacroEx(const char* spelling, const char* pronunciation,
                                    uint32_t attribute, int32_t tag, int32_t options,
                                    DmFormattedWord** formatted) {
  return macro(VOX_ENGINE.DmGetMacroEx, macroHandle_, spelling, pronunciation, attribute, tag,
               options, formatted);
}
int32_t EngineSession::DmFlushEx(int32_t options, uint32_t* count, DmFlushedItem** items) {
  return macro(VOX_ENGINE.DmFlushEx, macroHandle_, options, count, items);
}
void EngineSession::DmFreeMacro(DmFormattedWord* formatted) {
  // The free functions return nothing, so the gate and entry point are checked inline; when either
  // check fails, nothing is freed.
  if (macroGate() && VOX_ENGINE.DmFreeMacro != nullptr) VOX_ENGINE.DmFreeMacro(formatted);
}
void EngineSession::DmFreeMacroEx(uint32_t count, DmFlushedItem* items) {
  if (macroGate() && VOX_ENGINE.DmFreeMacroEx != nullptr) VOX_ENGINE.DmFreeMacroEx(count, items);
}

#undef VOX_ENGINE

// ---- toolkit ----------------------------------------------------------------------------------

int32_t EngineSession::VVRtkClients_Launch(const VVRtkLaunchRequest* request) {
  // Toolkit calls use the pointers that loadToolkit looked up rather than the shared table, and
  // each returns 0 when the toolkit or its entry point is absent. Launch passes null for its last
  // two arguments.
  return (toolkitLoaded_ && launch_ != nullptr) ? launch_(request, nullptr, nullptr) : 0;
}
int32_t EngineSession::VVRtkClients_IsClientAvailable(int32_t clientId) {
  return (toolkitLoaded_ && isClientAvailable_ != nullptr) ? isClientAvailable_(clientId) : 0;
}
int32_t EngineSession::VVRtkClients_IsClientRunning(int32_t clientId) {
  return (toolkitLoaded_ && isClientRunning_ != nullptr) ? isClientRunning_(clientId) : 0;
}

}  // namespace vox
