// Export declarations of the engine's libraries, generated from the entry point lists so that
// every definition is checked against the interface the control was written for.
#pragma once

#include <optional>

#include "../../engine/api/EngineApi.h"
#include "CallLog.h"

#define STANDIN_EXPORT extern "C" __declspec(dllexport)

#define STANDIN_DECLARE_SM(name, params) STANDIN_EXPORT int32_t SM_API name params;
#define STANDIN_DECLARE_VOID(name, params) STANDIN_EXPORT void SM_API name params;
#define STANDIN_DECLARE_RTK(name, params) STANDIN_EXPORT int32_t RTK_API name params;

// Logs the call and returns the forced result when a test has forced one for this entry point.
#define STANDIN_ENTER(name, arguments)                                   \
  do {                                                                   \
    if (std::optional<int32_t> forced_ = ::standin::enterCall(name, arguments)) \
      return *forced_;                                                   \
  } while (0)
