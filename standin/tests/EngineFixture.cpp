/*
 * Builds the fixture that every EngineTest case shares, plus a few text helpers. SetUp installs
 * and resets the engine and starts a Client. It loads smapi.dll and dmapi.dll from the installed
 * bin folder and VVRtkClients.dll by the usual search, fills every field of `api` by exported
 * name, and opens a NotificationWindow. The engine posts each notification to that window as a
 * WM_COMMAND whose lParam is the id: take() collects them, receive() turns them into messages with
 * SmSesReceiveMsg, and recognise() speaks through the Client before picking the phrase out.
 * TearDown closes every session connect() recorded, then frees the window, the client and the
 * libraries.
 */
#include "EngineFixture.h"

#include "../engine/TextFile.h"
#include "Installer.h"

namespace standin::test {
namespace {

// Looks up `name` in `module` and stores the result as the field's own function type, converting
// through void*. A missing export leaves the field null.
template <typename Fn>
void bind(HMODULE module, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

constexpr const char* kWindowClass = "StandinEngineTestWindow";

}  // namespace

// Null becomes "<null>" so that expectations can print and compare it.
std::string s(const char* text) { return text ? text : "<null>"; }
std::string ansi(const std::string& utf8Text) { return toAnsi(utf8Text, 932); }
std::string readBytes(const std::string& path) {
  std::string out;
  readWholeFile(path, out);
  return out;
}

std::string utf8(const char* ansi932) { return ansi932 ? fromAnsi(ansi932, 932) : "<null>"; }

NotificationWindow::NotificationWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &NotificationWindow::procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kWindowClass;
  // RegisterClassA fails when an earlier fixture has already registered the class, but the class
  // stays registered, so creating the window still works.
  RegisterClassA(&wc);
  // `this` goes in as the creation parameter so that procedure can find the object.
  window_ = CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            wc.hInstance, this);
}

NotificationWindow::~NotificationWindow() {
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK NotificationWindow::procedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  // WM_NCCREATE is where the creation parameter first arrives, and it is kept as the "owner"
  // property. Messages that come before it find no owner and go to DefWindowProcA.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetPropA(window, "owner", create->lpCreateParams);
  }
  auto* self = static_cast<NotificationWindow*>(GetPropA(window, "owner"));
  if (message == WM_COMMAND && self) {
    // Each notification id is kept in arrival order until take() hands it out.
    self->received_.push_back(static_cast<SmNotifyId>(lParam));
    return 0;
  }
  // The property is removed on the window's last message, so the handle holds no pointer to the
  // object once it is gone.
  if (message == WM_NCDESTROY) RemovePropA(window, "owner");
  return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<SmNotifyId> NotificationWindow::take() {
  // Pumping first dispatches notifications already posted to this thread, so they are included.
  // The swap leaves the list empty for the next call.
  pumpMessages();
  std::vector<SmNotifyId> out;
  out.swap(received_);
  return out;
}

void EngineTest::SetUp() {
  installEngine();
  resetEngineSettings();
  client = std::make_unique<Client>();
  client->reset();
  std::string bin = std::string(kInstallBase) + "\\bin\\";
  // The engine's libraries are loaded by full path from the installed bin folder;
  // LOAD_WITH_ALTERED_SEARCH_PATH makes their own dependencies resolve from that folder too.
  smapi_ = LoadLibraryExA((bin + "smapi.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  dmapi_ = LoadLibraryExA((bin + "dmapi.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  rtk_ = LoadLibraryA("VVRtkClients.dll");
  // A failed ASSERT ends SetUp early with `api` unbound, which is why TearDown checks each handle
  // before freeing it.
  ASSERT_NE(nullptr, smapi_);
  ASSERT_NE(nullptr, dmapi_);
  ASSERT_NE(nullptr, rtk_);
#define STANDIN_TEST_BIND_SM(name, params) bind(smapi_, #name, api.name);
#define STANDIN_TEST_BIND_DM(name, params) bind(dmapi_, #name, api.name);
#define STANDIN_TEST_BIND_RTK(name, params) bind(rtk_, #name, api.name);
  // Each call list expands to one bind per entry point, filling each `api` field from the library
  // that exports it.
  VOX_SMAPI_SESSION_CALLS(STANDIN_TEST_BIND_SM)
  VOX_SMAPI_PLAIN_CALLS(STANDIN_TEST_BIND_SM)
  VOX_DMAPI_CALLS(STANDIN_TEST_BIND_DM)
  VOX_DMAPI_RELEASE_CALLS(STANDIN_TEST_BIND_DM)
  VOX_RTK_CALLS(STANDIN_TEST_BIND_RTK)
  window = std::make_unique<NotificationWindow>();
  ASSERT_NE(nullptr, window->handle());
}

void EngineTest::TearDown() {
  // Each recorded session is disconnected and then closed.
  for (SmSession session : opened) {
    api.SmSesDisconnect(session, 0, nullptr);
    api.SmSesClose(session);
  }
  window.reset();
  if (client) {
    client->reset();
    client.reset();
  }
  // The libraries are freed in the reverse of their load order.
  if (rtk_) FreeLibrary(rtk_);
  if (dmapi_) FreeLibrary(dmapi_);
  if (smapi_) FreeLibrary(smapi_);
}

SmSession EngineTest::connect(const char* application) {
  // The name and the window handle travel as pointers cast to integers; the window handle is where
  // the engine posts this session's notifications.
  SmAttribute open[] = {{"applicationName", reinterpret_cast<intptr_t>(application)},
                        {"windowHandle", reinterpret_cast<intptr_t>(window->handle())},
                        {"connectionId", 64251}};
  SmSession session = 0;
  EXPECT_EQ(0, api.SmSesOpen(&session, 3, open));
  // The session is recorded before the connect, so TearDown still closes it if a later step fails.
  opened.push_back(session);
  SmAttribute attributes[] = {{"userId", reinterpret_cast<intptr_t>("")},
                              {"enrollId", reinterpret_cast<intptr_t>("")},
                              {"task", reinterpret_cast<intptr_t>("")},
                              {"recognize", 1},
                              {"navigator", 0},
                              {"audioHost", reinterpret_cast<intptr_t>("")}};
  SmMessage reply = nullptr;
  EXPECT_EQ(0, api.SmSesConnect(session, 6, attributes, &reply));
  return session;
}

void EngineTest::useLanguage(const char* language, DWORD codePage) {
  // These are written to the engine settings and take effect at the next connect.
  setEngineSetting("Languages", language);
  setEngineSetting("CodePage", codePage);
}

SmSession EngineTest::connectJapanese(const char* application) {
  useLanguage("ja_jp", 932);
  return connect(application);
}

SmSession EngineTest::connectListeningForCommands(const char* application) {
  useLanguage("en_us", 1252);
  SmSession session = connect(application);
  // The order is define, enable, take the focus, then request a recognition, so that an utterance
  // sent by another process is recognised for this session.
  EXPECT_EQ(0, defineWords(session, "CMD", {"open", "close"}));
  SmMessage reply = nullptr;
  EXPECT_EQ(0, api.SmSesEnableVocab(session, "CMD", &reply));
  EXPECT_EQ(0, api.SmSesRequestFocus(session, &reply));
  EXPECT_EQ(0, api.SmSesRecognizeNextWord(session, &reply));
  return session;
}

SmMessage EngineTest::nextPhrase(SmSession session) {
  // receive() consumes every pending notification, so anything after the first phrase, including a
  // second phrase, is dropped.
  for (SmMessage m : receive(session)) {
    uint32_t type = typeOf(m);
    if (type == SM_MSG_DICTATED_PHRASE || type == SM_MSG_PHRASE || type == SM_MSG_ANNOTATED_PHRASE) {
      return m;
    }
  }
  return nullptr;
}

SmMessage EngineTest::recognise(SmSession session, const std::string& utterance,
                                int32_t confidence) {
  // The utterance goes to the client in code page 932. Recognition is then requested, and the
  // posted phrase is picked up from the window.
  EXPECT_EQ(0, client->speak(session, ansi(utterance), confidence));
  SmMessage reply = nullptr;
  EXPECT_EQ(0, api.SmSesRecognizeNextWord(session, &reply));
  return nextPhrase(session);
}

std::vector<std::string> EngineTest::spellings(SmMessage message) {
  uint32_t count = 0;
  SmPhraseWord* words = nullptr;
  std::vector<std::string> out;
  // A failing read answers an empty list without failing the test, unlike tagsOf.
  if (api.SmGetFirmWords(message, &count, &words) != 0) return out;
  for (uint32_t i = 0; i < count; ++i) out.push_back(utf8(words[i].spelling));
  return out;
}

std::vector<int32_t> EngineTest::tagsOf(SmMessage message) {
  uint32_t count = 0;
  SmPhraseWord* words = nullptr;
  std::vector<int32_t> out;
  EXPECT_EQ(0, api.SmGetFirmWords(message, &count, &words));
  for (uint32_t i = 0; i < count; ++i) out.push_back(words[i].tag);
  return out;
}

std::vector<std::string> EngineTest::namesOf(SmGetLanguages_fn reader, SmMessage reply) {
  uint32_t count = 0;
  const char* const* names = nullptr;
  std::vector<std::string> out;
  EXPECT_EQ(0, reader(reply, &count, &names));
  for (uint32_t i = 0; i < count; ++i) out.push_back(s(names[i]));
  return out;
}

std::vector<std::vector<std::string>> EngineTest::servedAlternatives(SmSession session,
                                                                      int rounds) {
  std::vector<std::vector<std::string>> served;
  // Each round asks for the next alternative, and the reply flagged no-more is kept before the
  // loop stops. With `rounds` 5 and the flag on the second reply, two lists come back.
  for (int round = 0; round < rounds; ++round) {
    SmMessage reply = nullptr;
    EXPECT_EQ(0, api.SmSesQueryPhraseAlternatives(session, 0, &reply));
    uint32_t flags = 0, count = 0;
    SmPhraseWord* words = nullptr;
    EXPECT_EQ(0, api.SmGetFlags(reply, &flags));
    EXPECT_EQ(0, api.SmGetFirmWords(reply, &count, &words));
    served.push_back(spellings(reply));
    if (flags & SM_FLAG_NO_MORE) break;
  }
  return served;
}

int32_t EngineTest::defineGrammar(SmSession session, const char* name, const std::string& file) {
  SmMessage reply = nullptr;
  return api.SmSesDefineGrammar(session, name, file.c_str(), 0, &reply);
}

int32_t EngineTest::defineWords(SmSession session, const char* name,
                                const std::vector<std::string>& words) {
  // All texts are converted before any pointer is taken, because pushing into `texts` later could
  // move the strings and leave the records' pointers stale. For the same reason `records` is
  // complete before `pointers` is built. Each length is cut to 16 bits.
  std::vector<std::string> texts;
  for (const std::string& w : words) texts.push_back(ansi(w));
  std::vector<EngineWord> records;
  for (const std::string& t : texts) {
    records.push_back(EngineWord{0, static_cast<uint16_t>(t.size()), t.c_str()});
  }
  std::vector<EngineWord*> pointers;
  for (EngineWord& r : records) pointers.push_back(&r);
  SmMessage reply = nullptr;
  return api.SmSesDefineVocab(session, name, static_cast<uint32_t>(pointers.size()),
                              pointers.data(), &reply);
}

std::string EngineTest::dataFile(const std::string& name) {
  return executableFolder() + "\\standin\\tests\\" + name;
}

std::string EngineTest::writeDataFile(const std::string& name, const std::string& bytes) {
  std::string path = dataFile(name);
  // A failed write is reported without stopping the test, and the path is answered anyway.
  EXPECT_TRUE(writeWholeFile(path, bytes)) << path;
  return path;
}

std::vector<SmMessage> EngineTest::receive(SmSession session) {
  std::vector<SmMessage> out;
  // One message per notification id, in arrival order, all read through the given session.
  for (SmNotifyId id : window->take()) {
    SmMessage message = nullptr;
    EXPECT_EQ(0, api.SmSesReceiveMsg(session, id, &message));
    out.push_back(message);
  }
  return out;
}

uint32_t EngineTest::typeOf(SmMessage message) {
  // A failed read answers 0.
  uint32_t type = 0;
  EXPECT_EQ(0, api.SmGetMsgType(message, &type));
  return type;
}

std::vector<std::string> EngineTest::argumentsOf(const std::string& entryPoint) const {
  std::vector<std::string> out;
  // The arguments of each logged call to `entryPoint`, in the order the client gives them.
  for (const Call& call : client->calls(entryPoint)) out.push_back(call.arguments);
  return out;
}

}  // namespace standin::test
