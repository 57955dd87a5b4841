// One control's binding to the speech engine: finds the installed engine through the registry,
// loads its libraries from the engine's own folder, fills the process-wide entry point table,
// keeps the state of the control's engine session and offers one forwarding operation per engine
// entry point. Every engine call of the control goes through here.
//
// The gate: a speech-manager operation calls the engine only while the libraries are loaded and
// the session is connected; a dictation-macro operation (other than DmOpen) only while loaded and
// the macro context is open; DmOpen only while loaded; a toolkit operation only while the toolkit
// library is loaded. Otherwise the operation does nothing, leaves its outputs untouched and
// answers 0. An entry point that a loaded library does not export is never called: the operation
// answers kEntryPointMissing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "EngineEntryPoints.h"
#include "api/EngineApi.h"

namespace vox {

class EngineSession {
public:
  static constexpr uint32_t kConnectionId = 64251;
  static constexpr int32_t kNotInstalled = -30000;
  static constexpr int32_t kEntryPointMissing = -30001;

  // Field sizes of the data model, terminator included.
  static constexpr size_t kBinPathSize = 261;
  static constexpr size_t kBaseDirSize = 260;
  static constexpr size_t kReleaseSize = 64;
  static constexpr size_t kUserIdSize = 9;
  static constexpr size_t kTaskSize = 11;
  static constexpr size_t kLanguageSize = 9;
  static constexpr size_t kAudioHostSize = 259;

  // Runs the load sequence; its outcome shows in loaded().
  EngineSession(HWND ownerWindow, bool audioSave);
  // Unloads (the owner closes the session first).
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  // ---- state ------------------------------------------------------------------------------
  bool loaded() const { return loaded_; }
  bool opened() const { return opened_; }
  bool connected() const { return connected_; }
  bool macrosOpen() const { return macrosOpen_; }
  bool toolkitLoaded() const { return toolkitLoaded_; }
  bool audioSave() const { return audioSave_; }
  void setAudioSave(bool on) { audioSave_ = on; }

  uint32_t codePage() const { return codePage_; }
  std::string baseDir() const { return baseDir_; }
  std::string release() const { return release_; }
  std::string userId() const { return userId_; }
  std::string task() const { return task_; }
  std::string language() const { return language_; }
  std::string audioHost() const { return audioHost_; }

  // ---- session ----------------------------------------------------------------------------
  // Opens and connects the session (texts ANSI, each possibly null). Answers 0, the engine's
  // result of the step that failed, or kNotInstalled.
  int32_t connect(HWND window, const char* applicationName, const char* audioHost,
                  const char* userId, const char* enrollId);
  // Disconnects and closes whatever is open; the session counts as closed afterwards whatever
  // the engine answered. Answers the result of the last engine call.
  int32_t disconnectAndClose();
  // Opens the dictation-macro context (DmOpen with the session's user, task and language).
  // macrosOpen() is set whatever the result.
  int32_t openMacros();
  // Closes the macro context when it is open; answers DmClose's result, or 0.
  int32_t closeMacros();
  // Frees the engine libraries and the toolkit library.
  void unload();

  // The engine's text for a result code while loaded and connected; otherwise the fixed text
  // "Engine Error Detected.". The text is static or owned by the engine: copy it at once.
  const char* describeResult(int32_t rc) const;

  // ---- forwarding operations (speech manager) ---------------------------------------------
  int32_t SmSesSet(uint32_t item, int32_t value, SmMessage* reply);
  int32_t SmSesQuery(uint32_t item, SmMessage* reply);
  int32_t SmSesQueryDefault(uint32_t selector, SmMessage* reply);
  int32_t SmSesQueryLanguages(SmMessage* reply);
  int32_t SmSesQuerySessions(SmMessage* reply);
  int32_t SmSesRequestFocus(SmMessage* reply);
  int32_t SmSesReleaseFocus(SmMessage* reply);
  int32_t SmSesMicOn(SmMessage* reply);
  int32_t SmSesMicOff(SmMessage* reply);
  int32_t SmSesRecognizeNextWord(SmMessage* reply);
  int32_t SmSesHaltRecognizer(SmMessage* reply);
  int32_t SmSesReceiveMsg(SmNotifyId id, SmMessage* message);
  int32_t SmSesQueryAlternates(uint32_t tagCount, const int32_t* tags, SmMessage* reply);
  int32_t SmSesQueryPhraseAlternatives(uint32_t which, SmMessage* reply);
  int32_t SmSesDefineGrammar(const char* vocab, const char* path, uint32_t flags,
                             SmMessage* reply);
  int32_t SmSesDefineVocab(const char* vocab, uint32_t wordCount, EngineWord* const* words,
                           SmMessage* reply);
  int32_t SmSesUndefineVocab(const char* vocab, SmMessage* reply);
  int32_t SmSesEnableVocab(const char* vocab, SmMessage* reply);
  int32_t SmSesDisableVocab(const char* vocab, SmMessage* reply);
  int32_t SmSesQueryVocabs(SmMessage* reply);
  int32_t SmSesAddToVocab(const char* vocab, uint32_t wordCount, EngineWord* const* words,
                          SmMessage* reply);
  int32_t SmSesRemoveFromVocab(const char* vocab, uint32_t wordCount, EngineWord* const* words,
                               SmMessage* reply);
  int32_t SmSesAddPronunciation(const char* word, const char* pronunciation, int32_t reserved,
                                int32_t pool, int32_t kind, SmMessage* reply);
  int32_t SmSesPlayWords(uint32_t tagCount, const int32_t* tags, uint32_t options,
                         SmMessage* reply);
  int32_t SmSesDiscardData(SmMessage* reply);
  int32_t SmSesSetDirectory(uint32_t which, const char* fileName, SmMessage* reply);
  int32_t SmSesSetBinary(uint32_t item, uint32_t byteCount, const void* bytes, SmMessage* reply);
  int32_t SmSesQueryUsers(SmMessage* reply);
  int32_t SmWordCorrection(uint32_t tagCount, const int32_t* tags, uint32_t spellingCount,
                           const char* const* spellings, const char* const* pronunciations,
                           int32_t newPronunciation, SmMessage* reply);

  // Reply readers.
  int32_t SmGetItemValue(SmMessage reply, uint32_t* item, int32_t* value);
  int32_t SmGetUserId(SmMessage reply, const char** userId);
  int32_t SmGetTask(SmMessage reply, const char** task);
  int32_t SmGetLanguages(SmMessage reply, uint32_t* count, const char* const** languages);
  int32_t SmGetCodepage(SmMessage reply, uint32_t* codePage);
  int32_t SmGetMsgType(SmMessage message, uint32_t* type);
  int32_t SmGetRc(SmMessage message, int32_t* rc);
  int32_t SmGetPhraseState(SmMessage message, uint32_t* state);
  int32_t SmGetFirmWords(SmMessage message, uint32_t* count, SmPhraseWord** words);
  int32_t SmGetAnnotations(SmMessage message, uint32_t* count, SmAnnotation** annotations);
  int32_t SmGetPronunciations(SmMessage message, uint32_t* count,
                              const char* const** pronunciations);
  int32_t SmGetAudioLevel(SmMessage message, int16_t* level);
  int32_t SmGetMicState(SmMessage message, int32_t* state);
  int32_t SmGetFocusState(SmMessage message, int32_t* reason);
  int32_t SmGetApplication(SmMessage message, const char** application);
  int32_t SmGetApplications(SmMessage reply, uint32_t* count, const char* const** applications);
  int32_t SmGetAlternates(SmMessage reply, uint32_t* count, SmPhraseWord** words);
  int32_t SmGetFlags(SmMessage reply, uint32_t* flags);
  int32_t SmGetVocabList(SmMessage reply, uint32_t* count, const char* const** vocabs);
  int32_t SmGetVocWords(SmMessage reply, uint32_t* count, EngineWord** words);
  int32_t SmGetUsers(SmMessage reply, uint32_t* count, const char* const** names);
  int32_t SmGetUserIds(SmMessage reply, uint32_t* count, const char* const** userIds);

  // ---- forwarding operations (dictation macros) -------------------------------------------
  int32_t DmIsNumberFlagged(uint32_t attribute);
  int32_t DmGetMacroEx(const char* spelling, const char* pronunciation, uint32_t attribute,
                       int32_t tag, int32_t options, DmFormattedWord** formatted);
  int32_t DmFlushEx(int32_t options, uint32_t* count, DmFlushedItem** items);
  void DmFreeMacro(DmFormattedWord* formatted);
  void DmFreeMacroEx(uint32_t count, DmFlushedItem* items);

  // ---- forwarding operations (toolkit) ----------------------------------------------------
  int32_t VVRtkClients_Launch(const VVRtkLaunchRequest* request);
  int32_t VVRtkClients_IsClientAvailable(int32_t clientId);
  int32_t VVRtkClients_IsClientRunning(int32_t clientId);

private:
  void loadEngine();
  void loadToolkit();
  bool speechGate() const { return loaded_ && connected_; }
  bool macroGate() const { return loaded_ && macrosOpen_; }
  template <typename Fn, typename... Args>
  int32_t speech(Fn fn, Args... args) const;
  template <typename Fn, typename... Args>
  int32_t macro(Fn fn, Args... args) const;

  // Fields in the order of the data model.
  uint32_t connectionId_ = kConnectionId;
  HMODULE smapiModule_ = nullptr;
  HMODULE dmapiModule_ = nullptr;
  HMODULE grammarModule_ = nullptr;
  HMODULE toolkitModule_ = nullptr;
  HWND ownerWindow_ = nullptr;
  std::string baseDir_;    // at most kBaseDirSize - 1 bytes
  std::string release_;    // at most kReleaseSize - 1 bytes
  std::string userId_;     // at most kUserIdSize - 1 bytes
  std::string task_;       // at most kTaskSize - 1 bytes
  uint32_t codePage_ = 932;
  std::string language_;   // at most kLanguageSize - 1 bytes
  std::string audioHost_;  // at most kAudioHostSize - 1 bytes
  uint32_t macroHandle_ = 0;
  SmSession session_ = 0;
  bool loaded_ = false;
  bool opened_ = false;
  bool connected_ = false;
  bool macrosOpen_ = false;
  bool audioSave_ = false;
  bool toolkitLoaded_ = false;

  VVRtkClients_Launch_fn launch_ = nullptr;
  VVRtkClients_IsClientAvailable_fn isClientAvailable_ = nullptr;
  VVRtkClients_IsClientRunning_fn isClientRunning_ = nullptr;
};

}  // namespace vox
