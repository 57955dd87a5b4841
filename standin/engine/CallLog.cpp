/*
 * Keeps a bounded, mutex-guarded log of entry-point calls and a per-entry-point queue of forced
 * results that tests set, and formats call arguments as log text. enterCall appends the call,
 * trims the oldest entry past the limit and hands out the front forced answer. forceResult,
 * clearForcedResults, clearCalls, callCount and getCall change or read the same shared state under
 * the same lock. The formatting helpers are plain functions that print null pointers as null.
 */
#include "CallLog.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace standin {
namespace {

// The log keeps the most recent calls; a long-running program must not grow without bound.
constexpr size_t kMaxLoggedCalls = 100000;

struct Forced {
  int32_t result = 0;
  // remaining counts the answers still to give. A negative count keeps the entry at the front for
  // good, so answers queued behind it are never reached.
  int32_t remaining = 0;  // < 0: until cleared
};

struct LogState {
  std::mutex mutex;
  std::deque<std::pair<std::string, std::string>> calls;
  // Per entry point, the forced answers in the order they are given out.
  std::map<std::string, std::deque<Forced>> forced;
};

LogState& state() {
  static LogState instance;
  return instance;
}

// Attribute values that are texts; the window handle is a handle; everything else a number.
bool isTextAttribute(const char* name) {
  static const char* const kTextNames[] = {"applicationName", "userId", "enrollId", "task",
                                           "audioHost"};
  for (const char* known : kTextNames) {
    if (std::strcmp(name, known) == 0) return true;
  }
  return false;
}

// A list "[a, b]" (or "{a, b}"): each element formatted, null for an absent list.
template <typename T, typename Format>
std::string listOf(uint32_t count, const T* list, Format format, const char* brackets = "[]") {
  // A null list prints null, while a non-null list of zero elements prints just the two brackets,
  // so the log tells the two apart.
  if (!list) return "null";
  std::string out(1, brackets[0]);
  for (uint32_t i = 0; i < count; ++i) {
    if (i) out += ", ";
    out += format(list[i]);
  }
  return out + brackets[1];
}

}  // namespace

std::optional<int32_t> enterCall(const char* name, const std::string& arguments) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.calls.emplace_back(name, arguments);
  // Once the limit is passed, each new call drops the oldest, so the index getCall uses for a
  // given call moves down by one.
  if (s.calls.size() > kMaxLoggedCalls) s.calls.pop_front();
  auto it = s.forced.find(name);
  if (it == s.forced.end() || it->second.empty()) return std::nullopt;
  Forced& next = it->second.front();
  int32_t result = next.result;
  // Example: forceResult(name, 5, 2) then forceResult(name, 7, -1) answers 5, 5, then 7 on every
  // later call. The map entry is erased when its queue empties.
  if (next.remaining > 0 && --next.remaining == 0) {
    it->second.pop_front();
    if (it->second.empty()) s.forced.erase(it);
  }
  return result;
}

void forceResult(const char* name, int32_t result, int32_t times) {
  if (!name) return;
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A count of zero forces nothing.
  if (times == 0) return;
  // Answers already forced for the entry point come first; the new ones queue after them.
  s.forced[name].push_back(Forced{result, times < 0 ? -1 : times});
}

void clearForcedResults() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.forced.clear();
}

void clearCalls() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.calls.clear();
}

uint32_t callCount() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return static_cast<uint32_t>(s.calls.size());
}

bool getCall(uint32_t index, std::string& name, std::string& arguments) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Indexes count from the oldest call still kept. An index past the end leaves name and arguments
  // untouched.
  if (index >= s.calls.size()) return false;
  name = s.calls[index].first;
  arguments = s.calls[index].second;
  return true;
}

std::string num(int64_t value) { return std::to_string(value); }

std::string hex(uint64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
  return buffer;
}

std::string hexPtr(const void* pointer) {
  return pointer ? hex(reinterpret_cast<uintptr_t>(pointer)) : std::string("null");
}

std::string text(const char* value) {
  if (!value) return "null";
  return std::string("\"") + value + "\"";
}

std::string attributes(uint32_t count, const SmAttribute* list) {
  auto attribute = [](const SmAttribute& a) {
    std::string out = std::string(a.name ? a.name : "null") + "=";
    if (!a.name) return out + num(a.value);
    // Text attributes carry a char pointer in their value field and print quoted. An attribute
    // with no name prints null= followed by the raw number.
    if (isTextAttribute(a.name)) return out + text(reinterpret_cast<const char*>(a.value));
    if (std::strcmp(a.name, "windowHandle") == 0) return out + hex(static_cast<uint64_t>(a.value));
    return out + num(a.value);
  };
  return listOf(count, list, attribute, "{}");
}

std::string words(uint32_t count, EngineWord* const* list) {
  return listOf(count, list, [](const EngineWord* w) {
    return w ? text(w->spelling) + "/" + num(w->length) : std::string("null");
  });
}

std::string tags(uint32_t count, const int32_t* list) {
  return listOf(count, list, [](int32_t tag) { return num(tag); });
}

std::string texts(uint32_t count, const char* const* list) { return listOf(count, list, text); }

std::string bytes(uint32_t count, const void* data) {
  if (!data) return "null";
  // Each byte becomes two lowercase hex digits, high nibble first, so bytes 0x0a and 0xff print as
  // <0aff>.
  static const char kDigits[] = "0123456789abcdef";
  const auto* p = static_cast<const unsigned char*>(data);
  std::string out = "<";
  for (uint32_t i = 0; i < count; ++i) {
    out += kDigits[p[i] >> 4];
    out += kDigits[p[i] & 15];
  }
  return out + ">";
}

std::string launchRequest(const VVRtkLaunchRequest* request) {
  if (!request) return "null";
  return "{clientId=" + num(request->clientId) + ", options=" + text(request->options) + "}";
}

std::string join(std::initializer_list<std::string> parts) {
  std::string out;
  bool first = true;
  for (const std::string& p : parts) {
    if (!first) out += ", ";
    out += p;
    first = false;
  }
  return out;
}

}  // namespace standin
