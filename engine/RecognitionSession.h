// The control's recognition session: the state of one SpeechCtrl that is not COM, its hidden
// message window (whose life bounds the EngineSession), and the operations that open and close
// the engine session and steer microphone, focus and recognition.
//
// Every operation answers the control's long result (lVal): 0 on success, otherwise the engine's
// result code or the control's own code. A failure copies a text into lastError; success never
// clears it. Texts are ANSI in the system code page; a null pointer is an absent text.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationName.h"
#include "EngineSession.h"
#include "MessageWindow.h"
#include "PhraseResult.h"

namespace vox {

class ControlEvents;

class RecognitionSession final : public MessageTarget {
public:
  static constexpr size_t kLastErrorSize = 512;
  static constexpr const char* kNotInstalledText = "ViaVoice is not installed yet.";
  static constexpr const char* kDisconnectErrorText = "disconnect error";
  static constexpr const char* kVersion = "3.3.2.1047";
  static constexpr const char* kWindowClass = "TalvikSRWndClass";

  // module: the instance whose file is the control (its folder is recorded, the window class is
  // registered with it). events may be null (no one listens).
  RecognitionSession(HINSTANCE module, ControlEvents* events);
  ~RecognitionSession() override;
  RecognitionSession(const RecognitionSession&) = delete;
  RecognitionSession& operator=(const RecognitionSession&) = delete;

  // Window creation: records the module folder, empties the result lists and creates the hidden
  // window, whose WM_CREATE makes the EngineSession (which loads the engine). Run once, right
  // after construction. The outcome is not reported; without a window there is no engine.
  void createWindow();
  // Destroys the hidden window: frees the name atom, closes the session, unloads the engine.
  void destroyWindow();

  // ---- session ----------------------------------------------------------------------------
  // hostWindow: the window of the hosting container (none when the host has no in-place site).
  int32_t initialize(HWND hostWindow);
  int32_t initializeEx(const char* userId, const char* enrollId);
  int32_t terminate();
  int32_t terminateImmediately();
  int32_t micOn(bool on);
  int32_t focusOn(bool on);
  int32_t startReco();
  int32_t contReco();
  int32_t endReco();
  int32_t delay(int32_t milliseconds);
  int32_t setDictMode(int32_t mode);
  int32_t setUseAlternatives(int16_t use);  // on only for exactly VARIANT_TRUE (-1)
  // The engine's alternatives for the given word tags (their spellings); a failing engine call
  // sets lastError and yields none.
  std::vector<std::wstring> textAlternates(const std::vector<int32_t>& tags);

  // ---- properties -------------------------------------------------------------------------
  bool micStatus() const { return micOn_; }
  bool audioSave() const { return audioSave_; }
  void setAudioSave(bool on);
  int32_t threshold();  // queries the engine (5 without a session) and stores the answer
  void setThreshold(int32_t value);
  bool rejection() const { return rejection_; }
  void setRejection(bool on) { rejection_ = on; }
  std::string vvVersion() const;  // the engine's release text, empty without one
  const std::wstring& audioHost() const { return audioHost_; }
  void setAudioHost(const std::wstring& host) { audioHost_ = host; }
  // The settings a new, unsaved control starts from: AudioSave off, Rejection on, Threshold
  // never set, no AudioHost. Only the stored values change; the engine is not told.
  void resetSettings();
  ApplicationName& appName() { return appName_; }
  const ApplicationName& appName() const { return appName_; }

  // ---- error text -------------------------------------------------------------------------
  const char* lastError() const { return lastError_.data(); }
  void setLastError(const char* text);
  void setLastErrorFromResult(int32_t rc);  // the engine's description of rc

  // ---- state used by the notification handler, results and later operations ----------------
  HWND messageWindow() const { return messageWindow_; }
  EngineSession* engine() { return engine_.get(); }
  const EngineSession* engine() const { return engine_.get(); }
  const std::string& moduleDir() const { return moduleDir_; }
  PhraseResult& phrase() { return phrase_; }
  const PhraseResult& phrase() const { return phrase_; }
  ControlEvents* events() const { return events_; }
  bool terminating() const { return terminating_; }
  bool dictMode() const { return dictMode_; }
  bool useAlternatives() const { return useAlternatives_; }
  int32_t audioLevel() const { return audioLevel_; }
  void setAudioLevel(int32_t level) { audioLevel_ = level; }
  void setMicOn(bool on) { micOn_ = on; }

  // The hidden window's message operation; engine notifications arrive as WM_COMMAND.
  LRESULT onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  int32_t connectAndFinish(const char* userId, const char* enrollId, bool reportMacroResult);

  HINSTANCE module_;
  ControlEvents* events_;
  std::unique_ptr<EngineSession> engine_;

  ApplicationName appName_;
  std::wstring audioHost_;
  bool micOn_ = false;
  bool audioSave_ = false;
  bool rejection_ = true;
  int32_t threshold_ = -1;
  bool dictMode_ = false;
  bool useAlternatives_ = true;
  bool terminating_ = false;
  std::array<char, kLastErrorSize> lastError_{};
  HWND hostWindow_ = nullptr;
  HWND messageWindow_ = nullptr;
  int32_t audioLevel_ = 0;
  std::string moduleDir_;
  PhraseResult phrase_;
};

}  // namespace vox
