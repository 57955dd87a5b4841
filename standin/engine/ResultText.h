// The engine's description of each result code (a static text).
#pragma once

#include <cstdint>

namespace standin {
const char* resultText(int32_t rc);
}
