/*
 * Implements the control's session operations on top of EngineSession, whose life is tied to the
 * hidden message window: WM_CREATE builds it from hostWindow_ and audioSave_, and WM_DESTROY
 * closes the macros, disconnects and unloads it. Engine notifications arriving as WM_COMMAND are
 * passed, with this session, to handleEngineNotification. Initialize and InitializeEx share
 * connectAndFinish, which replaces an open session, connects under the message window, reapplies a
 * stored threshold and opens the macros. Focus, recognition and termination calls return 0 and do
 * nothing without an engine, while micOn, setAudioSave and setThreshold still record their
 * setting.
 */
#include "RecognitionSession.h"

#include "AnsiText.h"
#include "NotificationHandler.h"

namespace vox {

namespace {
// Up to 10 SmSesMicOn calls in all, 32 ms apart, while the engine answers SM_RC_MIC_BUSY: 9 waits,
// about 288 ms at most.
constexpr int kMicOnAttempts = 10;
constexpr DWORD kMicOnRetryWaitMs = 32;
// threshold_ holds -1 until a threshold is set or read, so connectAndFinish leaves the engine's
// own value alone.
constexpr int32_t kThresholdNeverSet = -1;
// The value threshold() reports and stores when there is no engine.
constexpr int32_t kThresholdWithoutEngine = 5;
// Only this exact value turns alternatives on; a VARIANT_BOOL of 1 counts as off.
constexpr int16_t kVariantTrue = -1;
}  // namespace

RecognitionSession::RecognitionSession(HINSTANCE module, ControlEvents* events)
    : module_(module), events_(events) {}

// Destroying the window here runs WM_DESTROY while engine_ and the other members still exist.
RecognitionSession::~RecognitionSession() { destroyWindow(); }

void RecognitionSession::createWindow() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(module_, path, sizeof path);
  // GetModuleFileNameA returns the buffer size when the path was cut and 0 on failure; both give
  // an empty file name and so an empty folder.
  std::string file(path, length < sizeof path ? length : 0);
  const size_t slash = file.find_last_of('\\');
  // Keeps the trailing backslash: C:\dir\ctl.ocx gives C:\dir\.
  moduleDir_ = (slash == std::string::npos) ? std::string() : file.substr(0, slash + 1);

  phrase_.clearLists();
  createMessageWindow(module_, kWindowClass, this);
}

void RecognitionSession::destroyWindow() {
  // Clearing the handle makes a later call, such as the destructor's after an explicit destroy, do
  // nothing.
  if (messageWindow_ != nullptr) DestroyWindow(messageWindow_);
  messageWindow_ = nullptr;
}

LRESULT RecognitionSession::onWindowMessage(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // The first message of the window records its handle, before WM_CREATE and before any
      // connect needs it.
      messageWindow_ = window;
      break;
    case WM_CREATE:
      engine_ = std::make_unique<EngineSession>(hostWindow_, audioSave_);
      break;
    case WM_DESTROY:
      appName_.release();
      if (engine_) {
        // The macro context belongs to the session: close it with the session so that the
        // engine does not keep it for a control that is gone.
        engine_->closeMacros();
        engine_->disconnectAndClose();
        // Unloading comes last, since closing and disconnecting still call into the loaded engine.
        engine_->unload();
        engine_.reset();
      }
      break;
    case WM_COMMAND:
      handleEngineNotification(*this, lParam);
      break;
    default:
      break;
  }
  // Every message, handled or not, goes on to DefWindowProcA; for WM_NCCREATE it answers TRUE,
  // which lets creation continue.
  return DefWindowProcA(window, message, wParam, lParam);
}

// ---- error text -------------------------------------------------------------------------------

void RecognitionSession::setLastError(const char* text) {
  copyToBuffer(lastError_.data(), lastError_.size(), text);
}

void RecognitionSession::setLastErrorFromResult(int32_t rc) {
  // Without an engine there is no description to ask for, so a fixed generic text is stored.
  setLastError(engine_ ? engine_->describeResult(rc) : "Engine Error Detected.");
}

// ---- session ----------------------------------------------------------------------------------

int32_t RecognitionSession::initialize(HWND hostWindow) {
  // Only initialize sets the host window; initializeEx keeps whatever is stored.
  terminating_ = false;
  hostWindow_ = hostWindow;
  // Initialize reports the result of opening the macros; InitializeEx returns 0 even when that
  // fails.
  return connectAndFinish(nullptr, nullptr, true);
}

int32_t RecognitionSession::initializeEx(const char* userId, const char* enrollId) {
  terminating_ = false;
  return connectAndFinish(userId, enrollId, false);
}

int32_t RecognitionSession::connectAndFinish(const char* userId, const char* enrollId,
                                             bool reportMacroResult) {
  if (!engine_ || !engine_->loaded()) {
    // Without the hidden window there is no engine binding either: the engine is unusable.
    setLastError(kNotInstalledText);
    return EngineSession::kNotInstalled;
  }
  // A second Initialize replaces the session instead of leaving the first one open in the
  // engine, where nothing could close it any more.
  if (engine_->opened()) {
    engine_->closeMacros();
    engine_->disconnectAndClose();
  }

  const std::string audioHost = toAnsi(audioHost_);
  const std::string applicationName = appName_.ansi();
  // Connecting under the message window makes the engine's notifications arrive there as
  // WM_COMMAND.
  const int32_t rc = engine_->connect(messageWindow_, applicationName.c_str(), audioHost.c_str(),
                                      userId, enrollId);
  if (rc != 0) {
    if (rc == EngineSession::kNotInstalled) {
      setLastError(kNotInstalledText);
    } else {
      setLastErrorFromResult(rc);
    }
    // Closes whatever the failed connect left open before reporting rc.
    engine_->disconnectAndClose();
    return rc;
  }

  // A threshold set or read earlier is sent to each new session.
  if (threshold_ != kThresholdNeverSet) {
    SmMessage reply = nullptr;
    const int32_t thresholdRc =
        engine_->SmSesSet(SM_ITEM_THRESHOLD, static_cast<int16_t>(threshold_), &reply);
    // A failed threshold or macro open is only recorded in lastError; the connection stays.
    if (thresholdRc != 0) setLastErrorFromResult(thresholdRc);
  }
  const int32_t macroRc = engine_->openMacros();
  if (macroRc != 0) setLastErrorFromResult(macroRc);
  terminating_ = false;
  // Each new session starts outside dictation mode.
  dictMode_ = false;
  return reportMacroResult ? macroRc : 0;
}

int32_t RecognitionSession::terminate() {
  // Set first, even without an engine, so notifications handled from here on see the session as
  // closing.
  terminating_ = true;
  if (!engine_) return 0;
  const int32_t macroRc = engine_->closeMacros();
  if (macroRc != 0) setLastErrorFromResult(macroRc);
  const int32_t rc = engine_->disconnectAndClose();
  // A failed disconnect gets a fixed text rather than the engine's description.
  if (rc != 0) setLastError(kDisconnectErrorText);
  return rc;
}

int32_t RecognitionSession::terminateImmediately() {
  terminating_ = true;
  if (engine_) {
    SmMessage reply = nullptr;
    // Asks the engine to stop with this session; the answer is ignored and the normal terminate
    // follows.
    engine_->SmSesSet(SM_ITEM_KEEP_ENGINE, 0, &reply);
  }
  return terminate();
}

int32_t RecognitionSession::micOn(bool on) {
  SmMessage reply = nullptr;
  int32_t rc = 0;
  if (on) {
    if (engine_) {
      rc = engine_->SmSesMicOn(&reply);
      for (int calls = 1; rc == SM_RC_MIC_BUSY && calls < kMicOnAttempts; ++calls) {
        Sleep(kMicOnRetryWaitMs);
        rc = engine_->SmSesMicOn(&reply);
      }
      // Still busy after 10 calls: micOn_ keeps its value and lastError is left unchanged.
      if (rc == SM_RC_MIC_BUSY) return rc;
    }
    // Without an engine the microphone is recorded as on and 0 is returned.
    micOn_ = true;
  } else {
    if (engine_) rc = engine_->SmSesMicOff(&reply);
    // Off is recorded even when SmSesMicOff fails.
    micOn_ = false;
  }
  if (rc != 0) setLastErrorFromResult(rc);
  return rc;
}

int32_t RecognitionSession::focusOn(bool on) {
  if (!engine_) return 0;
  SmMessage reply = nullptr;
  const int32_t rc = on ? engine_->SmSesRequestFocus(&reply) : engine_->SmSesReleaseFocus(&reply);
  if (rc != 0) setLastErrorFromResult(rc);
  return rc;
}

int32_t RecognitionSession::startReco() {
  if (!engine_) return 0;
  SmMessage reply = nullptr;
  const int32_t rc = engine_->SmSesRecognizeNextWord(&reply);
  if (rc != 0) setLastErrorFromResult(rc);
  return rc;
}

// Continuing recognition asks for the next word just as starting does.
int32_t RecognitionSession::contReco() { return startReco(); }

int32_t RecognitionSession::endReco() {
  if (!engine_) return 0;
  SmMessage reply = nullptr;
  const int32_t rc = engine_->SmSesHaltRecognizer(&reply);
  if (rc != 0) setLastErrorFromResult(rc);
  return rc;
}

int32_t RecognitionSession::delay(int32_t milliseconds) {
  // A negative wait would become an endless one; it waits for nothing instead.
  Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
  return 0;
}

int32_t RecognitionSession::setDictMode(int32_t mode) {
  // Any nonzero mode turns dictation mode on.
  dictMode_ = mode != 0;
  return 0;
}

int32_t RecognitionSession::setUseAlternatives(int16_t use) {
  useAlternatives_ = use == kVariantTrue;
  return 0;
}

std::vector<std::wstring> RecognitionSession::textAlternates(const std::vector<int32_t>& tags) {
  std::vector<std::wstring> spellings;
  if (!engine_) return spellings;
  SmMessage reply = nullptr;
  // An empty tag list is passed as a count of 0.
  int32_t rc = engine_->SmSesQueryAlternates(static_cast<uint32_t>(tags.size()), tags.data(),
                                             &reply);
  if (rc != 0) {
    setLastErrorFromResult(rc);
    return spellings;
  }
  uint32_t count = 0;
  SmPhraseWord* words = nullptr;
  rc = engine_->SmGetAlternates(reply, &count, &words);
  if (rc != 0) {
    setLastErrorFromResult(rc);
    return spellings;
  }
  // A reply without a word array yields no spellings, whatever the count says.
  if (words == nullptr) return spellings;
  spellings.reserve(count);
  // Spellings keep the engine's order, converted from ANSI.
  for (uint32_t i = 0; i < count; ++i) spellings.push_back(fromAnsi(words[i].spelling));
  return spellings;
}

// ---- properties -------------------------------------------------------------------------------

void RecognitionSession::setAudioSave(bool on) {
  // Stored even without an engine; WM_CREATE hands audioSave_ to a new EngineSession.
  audioSave_ = on;
  if (!engine_) return;
  engine_->setAudioSave(on);
  SmMessage reply = nullptr;
  // The result of the engine call is ignored, so lastError is not touched.
  engine_->SmSesSet(SM_ITEM_SAVE_AUDIO, on ? 1 : 0, &reply);
}

void RecognitionSession::resetSettings() {
  audioSave_ = false;
  // EngineSession's own audio-save value is reset too, but no SmSesSet is sent.
  if (engine_) engine_->setAudioSave(false);
  rejection_ = true;
  threshold_ = kThresholdNeverSet;
  audioHost_.clear();
}

int32_t RecognitionSession::threshold() {
  // If SmSesQuery fails, 5 is returned and stored, so the next connectAndFinish sends 5 to the
  // engine.
  int32_t value = kThresholdWithoutEngine;
  if (engine_) {
    SmMessage reply = nullptr;
    int32_t rc = engine_->SmSesQuery(SM_ITEM_THRESHOLD, &reply);
    if (rc == 0) {
      // The item is passed in and may be rewritten by the reader.
      uint32_t item = SM_ITEM_THRESHOLD;
      rc = engine_->SmGetItemValue(reply, &item, &value);
    }
    if (rc != 0) setLastErrorFromResult(rc);
  }
  threshold_ = value;
  return value;
}

void RecognitionSession::setThreshold(int32_t value) {
  // Stored before the engine check so that the next connectAndFinish applies it.
  threshold_ = value;
  if (!engine_) return;
  SmMessage reply = nullptr;
  const int32_t rc = engine_->SmSesSet(SM_ITEM_THRESHOLD, static_cast<int16_t>(value), &reply);
  if (rc != 0) setLastErrorFromResult(rc);
}

std::string RecognitionSession::vvVersion() const {
  // Without an engine the version text is empty.
  return engine_ ? engine_->release() : std::string();
}

}  // namespace vox
