// How dmapi.dll and VVRtkClients.dll reach the call log and the forced results kept by
// smapi.dll: smapi.dll exports StandinEnterCall, which the other libraries resolve at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#define STANDIN_LINK_API __cdecl

extern "C" {
// Logs the call; answers 1 and sets *forced when a result is forced for the entry point.
typedef int32_t(STANDIN_LINK_API* StandinEnterCall_fn)(const char* name, const char* arguments,
                                                       int32_t* forced);
}

namespace standin {

// Logs a call of this library through smapi.dll (the one the process has loaded, else the one
// beside this library or in the registered Bin) and answers a forced result, if any.
std::optional<int32_t> enterSharedCall(const char* name, const std::string& arguments);

}  // namespace standin

// Enters an entry point of dmapi.dll or VVRtkClients.dll: logs the call and returns the forced
// result when a test has forced one (STANDIN_ENTER of smapi.dll's own calls, through the link).
#define STANDIN_ENTER_SHARED(name, arguments)                                          \
  do {                                                                                 \
    if (std::optional<int32_t> forced_ = ::standin::enterSharedCall(name, arguments)) \
      return *forced_;                                                                 \
  } while (0)
