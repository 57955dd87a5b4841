// Fixture of the host tests that need the engine: the stand-in engine installed in the prefix,
// its test interface, and a control created through COM. Raw engine messages posted to the
// control's hidden window stand for the engine's notifications.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "HostSupport.h"
#include "StandinClient.h"

namespace host {

class EngineHostTest : public ControlTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Initialize through automation; finds the engine session and forgets the calls so far.
  void initialize();
  // Posts a raw engine message to the control's window and lets the control handle it.
  void post(const StandinMessageSpec& message);
  // A phrase message of the given type with words (UTF-8 texts, converted to the ANSI code page).
  struct Word {
    const char* spelling;
    const char* vocab;
    int32_t tag;
  };
  StandinMessageSpec phrase(uint32_t type, std::initializer_list<Word> words);
  // Japanese text under code page 932, the English one elsewhere (where Japanese has no ANSI
  // form).
  static const char* localText(const char* japanese, const char* english);
  // Keeps a converted text alive for the message that points to it.
  const char* ansi(const char* utf8);

  // The input arguments of every logged call of an entry point.
  std::vector<std::string> argumentsOf(const char* entryPoint) const;

  std::wstring appName();

  std::unique_ptr<standin::Client> client;
  SmSession session = 0;

private:
  std::deque<std::string> texts_;
  std::deque<std::vector<StandinWordSpec>> wordLists_;
};

}  // namespace host
