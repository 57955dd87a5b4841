// Fixture of the engine-core tests: the stand-in engine installed in the prefix, its test
// interface, and a control's recognition session with its hidden window and an event recorder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ControlEvents.h"
#include "RecognitionSession.h"
#include "support/CaseLabels.h"
#include "support/StandinClient.h"

namespace vox::test {

struct RecordedEvent {
  std::string name;
  std::wstring text;
  int32_t value = 0;
};

class EventRecorder : public ControlEvents {
public:
  void onPhraseRecognized(const std::wstring& phrase) override {
    events.push_back({"OnPhraseRecognized", phrase, 0});
  }
  void onChangeMicState(bool on) override { events.push_back({"OnChangeMicState", L"", on}); }
  void onChangeFocusState(int32_t reason) override {
    events.push_back({"OnChangeFocusState", L"", reason});
  }
  void onChangeAudioState(int32_t level) override {
    events.push_back({"OnChangeAudioState", L"", level});
  }
  std::vector<RecordedEvent> events;
};

// A control's session as the COM object makes it: constructed, then its window created.
inline std::unique_ptr<RecognitionSession> makeControl(ControlEvents* events = nullptr) {
  auto control = std::make_unique<RecognitionSession>(GetModuleHandleA(nullptr), events);
  control->createWindow();
  return control;
}

// Japanese texts can only be carried by the Japanese code page; English runs skip such tests.
#define VOX_REQUIRE_JAPANESE() \
  if (GetACP() != 932) GTEST_SKIP() << "needs code page 932"

inline std::string decimal(uint32_t value) { return std::to_string(value); }

inline std::string hexHandle(const void* handle) {
  char text[32];
  snprintf(text, sizeof text, "0x%llx",
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
  return text;
}

class ControlTest : public ::testing::Test {
protected:
  void SetUp() override {
    standin::installEngine();
    standin::resetEngineSettings();
    client = std::make_unique<standin::Client>();
    client->reset();
    control = makeControl(&recorder);
  }
  void TearDown() override {
    control.reset();
    client.reset();
    standin::resetEngineSettings();
  }

  // Initialises the control and forgets the calls made so far.
  void initialize() {
    ASSERT_EQ(0, control->initialize(nullptr));
    session = client->findSession(control->appName().ansi().c_str());
    ASSERT_NE(0u, session);
    client->clearCalls();
  }

  std::vector<std::string> argumentsOf(const std::string& entryPoint) const {
    std::vector<std::string> out;
    for (const auto& call : client->calls(entryPoint)) out.push_back(call.arguments);
    return out;
  }

  std::string prefix() const { return decimal(session) + ", "; }

  EventRecorder recorder;
  std::unique_ptr<standin::Client> client;
  std::unique_ptr<RecognitionSession> control;
  SmSession session = 0;
};

}  // namespace vox::test
