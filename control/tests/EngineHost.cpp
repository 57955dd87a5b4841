#include "EngineHost.h"

#include "AnsiText.h"

namespace host {

void EngineHostTest::SetUp() {
  standin::installEngine();
  standin::resetEngineSettings();
  client = std::make_unique<standin::Client>();
  client->reset();
  ASSERT_NO_FATAL_FAILURE(ControlTest::SetUp());
}

void EngineHostTest::TearDown() {
  // The control is released and its remaining messages are pumped while the client still exists.
  control.reset();
  standin::pumpMessages();
  client.reset();
  standin::resetEngineSettings();
}

void EngineHostTest::initialize() {
  LONG result = -1;
  ASSERT_EQ(S_OK, control->Initialize(&result));
  ASSERT_EQ(0, result);
  // The session is found by the control's current name converted to ANSI, so initialize must run
  // after any renaming the test wants.
  session = client->findSession(vox::toAnsi(appName()).c_str());
  ASSERT_NE(0u, session);
  // Clears the calls made so far, so that later checks see only calls made after initialization.
  client->clearCalls();
}

void EngineHostTest::post(const StandinMessageSpec& message) {
  ASSERT_EQ(0, client->postMessage(session, message));
  standin::pumpMessages();
}

StandinMessageSpec EngineHostTest::phrase(uint32_t type, std::initializer_list<Word> words) {
  // Each phrase gets its own word list, and the message points into that list.
  auto& list = wordLists_.emplace_back();
  for (const Word& word : words) {
    list.push_back(
        StandinWordSpec{ansi(word.spelling), -1, ansi(word.vocab), -1, word.tag, 0, nullptr});
  }
  StandinMessageSpec message{};
  message.type = type;
  message.wordCount = static_cast<uint32_t>(list.size());
  message.words = list.data();
  return message;
}

const char* EngineHostTest::localText(const char* japanese, const char* english) {
  return GetACP() == 932 ? japanese : english;
}

const char* EngineHostTest::ansi(const char* utf8) {
  return texts_.emplace_back(standin::toAnsi(utf8)).c_str();
}

std::vector<std::string> EngineHostTest::argumentsOf(const char* entryPoint) const {
  std::vector<std::string> out;
  for (const auto& call : client->calls(entryPoint)) out.push_back(call.arguments);
  return out;
}

std::wstring EngineHostTest::appName() {
  Bstr name;
  control->get_AppName(name.put());
  return text(name.get());
}

}  // namespace host
