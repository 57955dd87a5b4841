// The four events as dispatch sinks receive them: DISPIDs, the variant types of their arguments,
// the call itself, delivery to every sink, and callbacks into the control from a handler.
#include <gtest/gtest.h>
#include <ocidl.h>

#include "EngineHost.h"

namespace {

using host::ReceivedEvent;

// Connects one event sink and then initializes, so every message posted in a test can reach that
// sink.
class EventsTest : public host::EngineHostTest {
protected:
  void SetUp() override {
    EngineHostTest::SetUp();
    sink = host::EventSink::make();
    cookie = host::connectEvents(control.get(), sink.get());
    ASSERT_NE(0u, cookie);
    initialize();
  }
  void TearDown() override {
    // The sink is disconnected before the base TearDown releases the control.
    host::disconnectEvents(control.get(), cookie);
    sink.reset();
    EngineHostTest::TearDown();
  }

  static StandinMessageSpec microphone(int32_t state) {
    StandinMessageSpec message{};
    message.type = SM_MSG_MIC_STATE;
    message.micState = state;
    return message;
  }

  host::ComPtr<host::EventSink> sink;
  DWORD cookie = 0;
};

TEST_F(EventsTest, MicrophoneStateArrivesAsATwoByteInteger) {
  // Microphone on arrives as -1 and off as 0, each as a VT_I2 value under DISPID 2.
  post(microphone(SM_MIC_ON));
  post(microphone(SM_MIC_OFF));
  ASSERT_EQ(2u, sink->events.size());
  for (const ReceivedEvent& event : sink->events) {
    EXPECT_EQ(2, event.id);
    EXPECT_EQ(std::vector<VARTYPE>{VT_I2}, event.types);
  }
  EXPECT_EQ(L"-1", sink->events[0].values[0]);
  EXPECT_EQ(L"0", sink->events[1].values[0]);
}

// Each event uses IID_NULL, the user-default locale and DISPATCH_METHOD, with no named arguments.
TEST_F(EventsTest, EventsAreMethodCallsWithOnePositionalArgument) {
  post(microphone(SM_MIC_ON));
  ASSERT_EQ(1u, sink->events.size());
  const ReceivedEvent& event = sink->events[0];
  EXPECT_TRUE(IsEqualIID(IID_NULL, event.iid));
  EXPECT_EQ(static_cast<LCID>(LOCALE_USER_DEFAULT), event.locale);
  EXPECT_EQ(DISPATCH_METHOD, event.flags);
  EXPECT_EQ(0u, event.namedArguments);
}

TEST_F(EventsTest, FocusAndAudioLevelArriveAsLongs) {
  StandinMessageSpec focus{};
  focus.type = SM_MSG_FOCUS_STATE;
  focus.focusState = 3;
  // The focus message names an application as ANSI text, and the string lives until the message
  // has been handled.
  const std::string name = standin::toAnsi("TalvikVoxlet3");
  focus.application = name.c_str();
  post(focus);
  StandinMessageSpec level{};
  level.type = SM_MSG_AUDIO_LEVEL;
  level.audioLevel = 7;
  post(level);

  ASSERT_EQ(2u, sink->events.size());
  // Focus arrives under DISPID 3 and the audio level under DISPID 4, both as VT_I4.
  EXPECT_EQ(3, sink->events[0].id);
  EXPECT_EQ(std::vector<VARTYPE>{VT_I4}, sink->events[0].types);
  EXPECT_EQ(L"3", sink->events[0].values[0]);
  EXPECT_EQ(4, sink->events[1].id);
  EXPECT_EQ(std::vector<VARTYPE>{VT_I4}, sink->events[1].types);
  EXPECT_EQ(L"7", sink->events[1].values[0]);
}

TEST_F(EventsTest, APhraseArrivesAsAStringWithItsResultsAlreadyStored) {
  std::vector<std::wstring> wordsSeen;
  std::wstring vocabularySeen;
  // The handler calls back into the control during the phrase event. The words and the vocabulary
  // must already be readable, and ContReco must work from inside the handler.
  sink->handler = [&](const ReceivedEvent&) {
    host::Variant words;
    control->ParsePhrase(words.put());
    wordsSeen = host::stringsOf(*words.get());
    host::Bstr vocabulary;
    control->PhraseVocabName(vocabulary.put());
    vocabularySeen = host::text(vocabulary.get());
    LONG result = -1;
    control->ContReco(&result);  // the next utterance, asked for from inside the handler
  };
  const char* first = localText("赤", "red");
  const char* second = localText("い", "dish");
  post(phrase(SM_MSG_PHRASE, {{first, "COLOR", 7}, {second, "COLOR", 8}}));

  ASSERT_EQ(1u, sink->events.size());
  EXPECT_EQ(1, sink->events[0].id);
  EXPECT_EQ(std::vector<VARTYPE>{VT_BSTR}, sink->events[0].types);
  // The event's string is the spellings joined with no separator; the word list keeps them apart.
  EXPECT_EQ(standin::widen(first) + standin::widen(second), sink->events[0].values[0]);
  EXPECT_EQ((std::vector<std::wstring>{standin::widen(first), standin::widen(second)}), wordsSeen);
  EXPECT_EQ(L"COLOR", vocabularySeen);
  // The ContReco in the handler produced exactly one request for the next word from the engine.
  EXPECT_EQ(1u, argumentsOf("SmSesRecognizeNextWord").size());
}

TEST_F(EventsTest, EverySinkGetsTheEventWhenAnotherFails) {
  // The first sink answers with a failure, yet the second sink must still get the same event.
  sink->answer = E_FAIL;
  auto second = host::EventSink::make();
  const DWORD secondCookie = host::connectEvents(control.get(), second.get());
  ASSERT_NE(0u, secondCookie);
  post(microphone(SM_MIC_ON));
  EXPECT_EQ(1u, sink->events.size());
  EXPECT_EQ(1u, second->events.size());

  // After disconnecting, the second sink gets no more events while the first keeps receiving them.
  host::disconnectEvents(control.get(), secondCookie);
  post(microphone(SM_MIC_OFF));
  EXPECT_EQ(2u, sink->events.size());
  EXPECT_EQ(1u, second->events.size());
}

TEST_F(EventsTest, AHostMayReleaseTheControlFromItsHandler) {
  auto second = host::EventSink::make();
  const DWORD secondCookie = host::connectEvents(control.get(), second.get());
  ASSERT_NE(0u, secondCookie);
  // The handler drops the test's last reference to the control. Delivery must still reach the
  // second sink afterward.
  sink->handler = [&](const ReceivedEvent&) { control.reset(); };
  post(microphone(SM_MIC_ON));
  EXPECT_EQ(nullptr, control.get());
  EXPECT_EQ(1u, sink->events.size());
  EXPECT_EQ(1u, second->events.size());
}

TEST_F(EventsTest, FrozenEventsAreDeliveredAnyway) {
  auto oleControl = host::query<IOleControl>(control.get(), IID_IOleControl);
  // FreezeEvents does not hold back the event: it is delivered while events are frozen.
  oleControl->FreezeEvents(TRUE);
  post(microphone(SM_MIC_ON));
  oleControl->FreezeEvents(FALSE);
  EXPECT_EQ(1u, sink->events.size());
}

TEST_F(EventsTest, ASinkMayDisconnectFromItsOwnHandler) {
  auto leaving = host::EventSink::make();
  const DWORD leavingCookie = host::connectEvents(control.get(), leaving.get());
  // The sink disconnects during its own first event and receives no events after that.
  leaving->handler = [&](const ReceivedEvent&) {
    host::disconnectEvents(control.get(), leavingCookie);
  };
  post(microphone(SM_MIC_ON));
  post(microphone(SM_MIC_OFF));
  EXPECT_EQ(1u, leaving->events.size());
  EXPECT_EQ(2u, sink->events.size());
}

TEST_F(EventsTest, MessagesStillQueuedAtTerminateRaiseNoEvents) {
  // Posted directly without pumping, so the message is still queued when Terminate runs. The later
  // pumping must raise no event from it.
  ASSERT_EQ(0, client->postMessage(session, microphone(SM_MIC_ON)));
  LONG result = -1;
  control->Terminate(&result);
  standin::pumpMessages();
  EXPECT_TRUE(sink->events.empty());
}

}  // namespace
