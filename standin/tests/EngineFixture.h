// Fixture of the engine's own tests: installs the stand-in engine, binds its libraries from the
// installed folder by name (as the control does) and gives each test a window that collects
// the engine's notifications.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "StandinClient.h"

namespace standin::test {

struct Smapi {
#define STANDIN_TEST_FIELD(name, params) name##_fn name = nullptr;
  VOX_SMAPI_SESSION_CALLS(STANDIN_TEST_FIELD)
  VOX_SMAPI_PLAIN_CALLS(STANDIN_TEST_FIELD)
  VOX_DMAPI_CALLS(STANDIN_TEST_FIELD)
  VOX_DMAPI_RELEASE_CALLS(STANDIN_TEST_FIELD)
  VOX_RTK_CALLS(STANDIN_TEST_FIELD)
#undef STANDIN_TEST_FIELD
};

// The notification ids (WM_COMMAND lParam) that reached a window, in order.
class NotificationWindow {
public:
  NotificationWindow();
  ~NotificationWindow();
  HWND handle() const { return window_; }
  // Pumps the thread's messages and hands out what arrived since the last call.
  std::vector<SmNotifyId> take();

private:
  static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
  HWND window_ = nullptr;
  std::vector<SmNotifyId> received_;
};

class EngineTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Opens and connects a session for `application`, posting to the fixture's window.
  SmSession connect(const char* application = "EngineTest");
  // Makes the engine speak `language` in `codePage` from the next connect on.
  void useLanguage(const char* language, DWORD codePage);
  // connect() for a Japanese engine (language ja_jp, code page 932), whatever the system's.
  SmSession connectJapanese(const char* application = "EngineTest");
  // connect() for an English engine listening for "open" and "close" (word list CMD), with the
  // focus and a recognition request pending: ready for an utterance from another process.
  SmSession connectListeningForCommands(const char* application);
  // Speaks `utterance` (UTF-8) and requests a recognition; answers the phrase message posted
  // (audio level messages are skipped), or null.
  SmMessage recognise(SmSession session, const std::string& utterance, int32_t confidence = -1);
  // The phrase message that reached the window since the last call, or null.
  SmMessage nextPhrase(SmSession session);
  std::vector<std::string> spellings(SmMessage message);  // UTF-8
  std::vector<int32_t> tagsOf(SmMessage message);
  // The names that `reader` (SmGetLanguages, SmGetVocabList, SmGetUsers...) takes from a reply,
  // as the engine gives them.
  std::vector<std::string> namesOf(SmGetLanguages_fn reader, SmMessage reply);
  // The spellings of each alternative that SmSesQueryPhraseAlternatives serves, up to and
  // including the reply flagged "no more", for at most `rounds` queries.
  std::vector<std::vector<std::string>> servedAlternatives(SmSession session, int rounds);
  int32_t defineGrammar(SmSession session, const char* name, const std::string& file);
  int32_t defineWords(SmSession session, const char* name, const std::vector<std::string>& words);
  static std::string dataFile(const std::string& name);  // compiled test grammars
  // Writes a file beside the test grammars; answers its path.
  static std::string writeDataFile(const std::string& name, const std::string& bytes);
  // Receives every notification that reached the window; answers the messages.
  std::vector<SmMessage> receive(SmSession session);
  uint32_t typeOf(SmMessage message);
  std::vector<std::string> argumentsOf(const std::string& entryPoint) const;

  Smapi api;
  std::unique_ptr<Client> client;
  std::unique_ptr<NotificationWindow> window;
  std::vector<SmSession> opened;

private:
  HMODULE smapi_ = nullptr, dmapi_ = nullptr, rtk_ = nullptr;
};

std::string s(const char* text);  // nullable text as std::string
std::string ansi(const std::string& utf8);  // code page 932
std::string utf8(const char* ansi932);
std::string readBytes(const std::string& path);  // empty when the file cannot be read

}  // namespace standin::test
