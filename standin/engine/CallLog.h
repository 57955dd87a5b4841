// The engine's call log and forced results, shared by every library of the engine.
//
// Each exported entry point first "enters" the log: the call is recorded with its name and its
// input arguments already formatted, and the entry answers the result a test has forced for that
// entry point, if any. Formatting helpers below produce the texts of the documented log format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "../../engine/api/EngineApi.h"

namespace standin {

// Records the call and answers a forced result when one is pending for `name`.
std::optional<int32_t> enterCall(const char* name, const std::string& arguments);

void forceResult(const char* name, int32_t result, int32_t times);
void clearForcedResults();
void clearCalls();
uint32_t callCount();
bool getCall(uint32_t index, std::string& name, std::string& arguments);

// ---- argument formatting -------------------------------------------------------------------
std::string num(int64_t value);
std::string hex(uint64_t value);
std::string hexPtr(const void* pointer);
std::string text(const char* value);
std::string attributes(uint32_t count, const SmAttribute* attributes);
std::string words(uint32_t count, EngineWord* const* words);
std::string tags(uint32_t count, const int32_t* tags);
std::string texts(uint32_t count, const char* const* values);
std::string bytes(uint32_t count, const void* data);
std::string launchRequest(const VVRtkLaunchRequest* request);
// Joins formatted arguments with ", ".
std::string join(std::initializer_list<std::string> parts);

}  // namespace standin
