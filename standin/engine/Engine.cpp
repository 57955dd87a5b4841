#include "Engine.h"

#include "Listener.h"

#include <cstring>
#include <iterator>

namespace standin {
namespace {

const char* attributeText(const SmAttribute& a) { return reinterpret_cast<const char*>(a.value); }

std::string textOrEmpty(const char* value) { return value ? value : ""; }

// The language whose code page is the engine's, else the first one.
std::string chooseLanguage(const EngineSettings& settings) {
  for (const std::string& language : settings.languages) {
    if (languageCodePage(language) == settings.codePage) return language;
  }
  return settings.languages.front();
}

}  // namespace

int32_t Session::item(uint32_t number) const {
  auto it = items.find(number);
  if (it != items.end()) return it->second;
  // Items never set take these defaults: threshold 5, keep-engine 1, everything else 0. A set
  // value always wins, even zero.
  switch (number) {
    case SM_ITEM_THRESHOLD: return 5;
    case SM_ITEM_KEEP_ENGINE: return 1;
    default: return 0;
  }
}

Engine& Engine::instance() {
  static Engine engine;
  return engine;
}

int32_t Engine::lookup(SmSession handle, bool needConnected, Session*& session) {
  auto it = sessions_.find(handle);
  // The order decides the code. An unknown handle beats a lost connection, which beats being
  // unconnected, so a dropped session reports connection lost even to calls that need no
  // connection.
  if (it == sessions_.end()) return SM_RC_BAD_SESSION;
  session = it->second.get();
  if (session->dropped) return SM_RC_CONNECTION_LOST;
  if (needConnected && !session->connected) return SM_RC_NOT_CONNECTED;
  return SM_RC_OK;
}

SmMessageData* Engine::addMessage(Session& session, std::unique_ptr<SmMessageData> message) {
  SmMessageData* raw = message.get();
  session.messages.push_back(std::move(message));
  live_.insert(raw);
  // Keeps the newest message plus kKeptMessages older ones. An evicted message leaves live_ at the
  // same time, so findMessage then returns null for its handle.
  while (session.messages.size() > kKeptMessages + 1) {
    live_.erase(session.messages.front().get());
    session.messages.pop_front();
  }
  return raw;
}

SmMessageData* Engine::reply(Session& session, int32_t rc, SmMessage* out) {
  auto message = std::make_unique<SmMessageData>();
  message->type = SM_MSG_REPLY;
  message->rc = rc;
  SmMessageData* raw = addMessage(session, std::move(message));
  if (out) *out = raw;
  return raw;
}

int32_t Engine::answer(Session& session, int32_t rc, SmMessage* out) {
  reply(session, rc, out);
  return rc;
}

void Engine::post(Session& session, std::unique_ptr<SmMessageData> message) {
  // Notify ids start at 0x4e01 and only grow, across all sessions. The message is stored before
  // the window is posted, so a receiveMessage prompted by the post finds it.
  message->notifyId = nextNotifyId_++;
  SmNotifyId id = message->notifyId;
  addMessage(session, std::move(message));
  if (session.window) PostMessageA(session.window, WM_COMMAND, 0, static_cast<LPARAM>(id));
}

void Engine::forgetMessages(Session& session) {
  for (auto& m : session.messages) live_.erase(m.get());
  session.messages.clear();
}

SmMessageData* Engine::findMessage(SmMessage message) {
  auto it = live_.find(message);
  return it == live_.end() ? nullptr : *it;
}

// ---- sessions -----------------------------------------------------------------------------

int32_t Engine::open(SmSession* out, uint32_t count, const SmAttribute* attributes) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Attribute problems return before a handle is taken, so a failed open uses up no handle number.
  // Unknown attribute names are ignored.
  if (!out || (count && !attributes)) return SM_RC_INVALID_ARGUMENT;
  auto session = std::make_unique<Session>();
  for (uint32_t i = 0; i < count; ++i) {
    const SmAttribute& a = attributes[i];
    if (!a.name) return SM_RC_INVALID_ARGUMENT;
    if (std::strcmp(a.name, "applicationName") == 0) {
      session->applicationName = textOrEmpty(attributeText(a));
    } else if (std::strcmp(a.name, "windowHandle") == 0) {
      session->window = reinterpret_cast<HWND>(a.value);
    }
  }
  session->handle = nextSession_++;
  session->listener = createListener(session->handle, session->applicationName);
  *out = session->handle;
  // The newest session opened on a thread becomes that thread's plain session, replacing any
  // earlier one.
  plainSessions_[GetCurrentThreadId()] = session->handle;
  sessions_[session->handle] = std::move(session);
  return SM_RC_OK;
}

int32_t Engine::connect(SmSession handle, uint32_t count, const SmAttribute* attributes,
                        SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  // No connection is needed, so a connected session can connect again. Settings are reread each
  // time, and the user, task and language are replaced.
  if (int32_t rc = lookup(handle, false, s)) return rc;
  if (count && !attributes) return SM_RC_INVALID_ARGUMENT;
  // Only the user and the task change what this engine does; the other attributes (enrollId,
  // recognize, navigator, audioHost) are taken as given.
  std::string userId, task;
  for (uint32_t i = 0; i < count; ++i) {
    const SmAttribute& a = attributes[i];
    if (!a.name) return SM_RC_INVALID_ARGUMENT;
    if (std::strcmp(a.name, "userId") == 0) userId = textOrEmpty(attributeText(a));
    else if (std::strcmp(a.name, "task") == 0) task = textOrEmpty(attributeText(a));
  }
  EngineSettings settings = readSettings();
  // A user without a folder under Users is accepted; it simply has no personal pool yet.
  s->userId = userId.empty() ? settings.defaultUser : userId;
  s->task = task.empty() ? settings.defaultTask : task;
  s->codePage = settings.codePage;
  s->language = chooseLanguage(settings);
  s->connected = true;
  s->pool.load(s->language, s->userId);
  // The dictation vocabulary is added only when missing, so reconnecting does not duplicate it.
  if (!s->vocabulary("text")) {
    // The built-in dictation vocabulary; like every vocabulary it starts disabled.
    Vocabulary dictation;
    dictation.name = "text";
    dictation.kind = VocabKind::Dictation;
    s->vocabularies.push_back(std::move(dictation));
  }
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  r->items = kItemCodePage | kItemUserId | kItemTask;
  r->codePage = s->codePage;
  r->userId = r->keep(s->userId);
  r->task = r->keep(s->task);
  return SM_RC_OK;
}

int32_t Engine::disconnect(SmSession handle) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  s->connected = false;
  s->recognitionPending = false;
  // Disconnecting drops any pending recognition and the focus, but keeps the session, its messages
  // and its vocabularies.
  if (focused_ == handle) focused_ = 0;
  return SM_RC_OK;
}

int32_t Engine::close(SmSession handle) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  int32_t rc = lookup(handle, false, s);
  if (rc == SM_RC_BAD_SESSION) return rc;
  // A dropped session is forgotten all the same; the caller learns that it had been lost.
  forgetMessages(*s);
  destroyListener(s->listener);
  if (focused_ == handle) focused_ = 0;
  // Removes the handle from every thread's plain-session entry, not only the caller's, so no
  // thread keeps a handle that is gone.
  for (auto it = plainSessions_.begin(); it != plainSessions_.end();) {
    it = it->second == handle ? plainSessions_.erase(it) : std::next(it);
  }
  sessions_.erase(handle);
  return rc;
}

int32_t Engine::set(SmSession handle, uint32_t item, int32_t value, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  s->items[item] = value;
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  r->items = kItemValue;
  r->itemNumber = item;
  r->itemValue = value;
  return SM_RC_OK;
}

int32_t Engine::query(SmSession handle, uint32_t item, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  static const uint32_t kKnownItems[] = {SM_ITEM_SAVE_AUDIO, SM_ITEM_THRESHOLD,
                                         SM_ITEM_NOTIFY_AUDIO_LEVEL, SM_ITEM_NOTIFY_MIC,
                                         SM_ITEM_NOTIFY_FOCUS, SM_ITEM_KEEP_ENGINE};
  // An item counts as known when it was set or is one of the built-in items. Any other item gets a
  // reply carrying SM_RC_NO_SUCH_ITEM, and that code is also returned.
  bool known = s->items.count(item) != 0;
  for (uint32_t k : kKnownItems) known = known || k == item;
  if (!known) return answer(*s, SM_RC_NO_SUCH_ITEM, out);
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  r->items = kItemValue;
  r->itemNumber = item;
  r->itemValue = s->item(item);
  return SM_RC_OK;
}

int32_t Engine::queryDefault(SmSession handle, uint32_t selector, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (selector != SM_DEFAULT_USER && selector != SM_DEFAULT_TASK) {
    return answer(*s, SM_RC_INVALID_ARGUMENT, out);
  }
  EngineSettings settings = readSettings();
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  if (selector == SM_DEFAULT_USER) {
    r->items = kItemUserId;
    r->userId = r->keep(settings.defaultUser);
  } else {
    r->items = kItemTask;
    r->task = r->keep(settings.defaultTask);
  }
  return SM_RC_OK;
}

int32_t Engine::queryLanguages(SmSession handle, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  r->items = kItemLanguages;
  r->setNames(readSettings().languages);
  return SM_RC_OK;
}

int32_t Engine::querySessions(SmSession handle, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  std::vector<std::string> applications;
  for (auto& entry : sessions_) {
    // Lists the application names of every session not dropped, connected or not, the caller's
    // included. Names may repeat.
    if (!entry.second->dropped) applications.push_back(entry.second->applicationName);
  }
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  r->items = kItemApplications;
  r->setNames(applications);
  return SM_RC_OK;
}

void Engine::postFocus(SmSession handle, int32_t reason) {
  auto it = sessions_.find(handle);
  if (it == sessions_.end()) return;
  Session& s = *it->second;
  // Only connected, undropped sessions that turned on SM_ITEM_NOTIFY_FOCUS get focus
  // notifications; for the others the focus changes silently.
  if (!s.connected || s.dropped || !s.item(SM_ITEM_NOTIFY_FOCUS)) return;
  auto message = std::make_unique<SmMessageData>();
  message->type = SM_MSG_FOCUS_STATE;
  message->items = kItemFocus;
  message->focusState = reason;
  message->application = message->keep(s.applicationName);
  post(s, std::move(message));
}

int32_t Engine::requestFocus(SmSession handle, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  SmSession previous = focused_;
  focused_ = handle;
  // The reply is made before the notifications, so it is older than them in the session's queue.
  // The previous holder hears of its release before the new holder hears of the grant.
  reply(*s, SM_RC_OK, out);
  if (previous && previous != handle) postFocus(previous, SM_FOCUS_RELEASED);
  postFocus(handle, SM_FOCUS_GRANTED);
  return SM_RC_OK;
}

int32_t Engine::releaseFocus(SmSession handle, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  reply(*s, SM_RC_OK, out);
  // A release by a session that does not hold the focus succeeds but changes nothing and posts
  // nothing.
  if (focused_ == handle) {
    focused_ = 0;
    postFocus(handle, SM_FOCUS_RELEASED);
  }
  return SM_RC_OK;
}

void Engine::postMicState(int32_t state) {
  // Every session that asked for microphone notifications hears of the change, whichever session
  // switched it.
  for (auto& entry : sessions_) {
    Session& s = *entry.second;
    if (!s.connected || s.dropped || !s.item(SM_ITEM_NOTIFY_MIC)) continue;
    auto message = std::make_unique<SmMessageData>();
    message->type = SM_MSG_MIC_STATE;
    message->items = kItemMicState;
    message->micState = state;
    post(s, std::move(message));
  }
}

int32_t Engine::microphone(SmSession handle, bool on, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  reply(*s, SM_RC_OK, out);
  postMicState(on ? SM_MIC_ON : SM_MIC_OFF);
  return SM_RC_OK;
}

int32_t Engine::recognizeNextWord(SmSession handle, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  s->recognitionPending = true;
  reply(*s, SM_RC_OK, out);
  // The reply is queued first, so any messages that process posts come after it.
  process(*s);
  return SM_RC_OK;
}

int32_t Engine::haltRecognizer(SmSession handle, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  s->recognitionPending = false;
  return answer(*s, SM_RC_OK, out);
}

int32_t Engine::receiveMessage(SmSession handle, SmNotifyId id, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, false, s)) return rc;
  if (!out) return SM_RC_INVALID_ARGUMENT;
  for (auto& m : s->messages) {
    // An id of 0 matches no message. Receiving an annotated phrase makes its alternatives the ones
    // queryPhraseAlternatives serves, starting again from the first.
    if (m->notifyId != id || id == 0) continue;
    if (m->type == SM_MSG_ANNOTATED_PHRASE) {
      s->alternatives = m->alternatives;
      s->alternativeCursor = 0;
      s->endlessAlternatives = m->endlessAlternatives;
    }
    *out = m.get();
    return SM_RC_OK;
  }
  return SM_RC_NO_MESSAGE;
}

int32_t Engine::queryPhraseAlternatives(SmSession handle, uint32_t /*which*/, SmMessage* out) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  r->items = kItemPhrase;
  size_t count = s->alternatives.size();
  // Example with two alternatives: the first and second queries get them in turn. With endless
  // alternatives, a third query gets the first again (2 % 2 = 0); otherwise it is flagged
  // SM_FLAG_NO_MORE.
  if (s->alternativeCursor < count) {
    r->setWords(s->alternatives[s->alternativeCursor++]);
  } else if (s->endlessAlternatives) {
    // Never says "no more": serves the alternatives again, or empty ones when there are none.
    if (count) r->setWords(s->alternatives[s->alternativeCursor++ % count]);
  } else {
    r->flags = SM_FLAG_NO_MORE;
  }
  return SM_RC_OK;
}

void Engine::shutdown() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (auto& entry : sessions_) {
    HWND listener = entry.second->listener;
    // Only windows owned by the calling thread are destroyed here; the others keep their handle.
    if (listener && GetWindowThreadProcessId(listener, nullptr) == GetCurrentThreadId()) {
      DestroyWindow(listener);
      entry.second->listener = nullptr;
    }
  }
  unregisterListenerClass();
}

SmSession Engine::plainSession() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto it = plainSessions_.find(GetCurrentThreadId());
  return it == plainSessions_.end() ? 0 : it->second;
}

// ---- test interface -------------------------------------------------------------------------

SmSession Engine::findSession(const char* applicationName) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Handles grow with every open, so the highest matching handle is the most recent session.
  for (auto it = sessions_.rbegin(); it != sessions_.rend(); ++it) {
    // A null name matches any session, dropped ones included, so it finds the newest session.
    if (!applicationName || it->second->applicationName == applicationName) return it->first;
  }
  return 0;
}

void Engine::dropConnection(SmSession handle) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto it = sessions_.find(handle);
  if (it == sessions_.end()) return;
  // Marks the session lost instead of removing it. Later calls get SM_RC_CONNECTION_LOST until
  // close forgets it.
  it->second->dropped = true;
  it->second->recognitionPending = false;
  if (focused_ == handle) focused_ = 0;
}

int32_t Engine::postRaw(SmSession handle, std::unique_ptr<SmMessageData> message) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, false, s)) return rc;
  // Unconnected sessions are accepted, but a session without a window gets SM_RC_INVALID_ARGUMENT
  // and nothing is stored.
  if (!s->window) return SM_RC_INVALID_ARGUMENT;
  post(*s, std::move(message));
  return SM_RC_OK;
}

}  // namespace standin
