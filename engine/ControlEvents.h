// The four events of the control, as the engine-notification handler raises them. The COM layer
// delivers them to the connected sinks; tests record them.
#pragma once

#include <cstdint>
#include <string>

namespace vox {

class ControlEvents {
public:
  virtual void onPhraseRecognized(const std::wstring& phrase) = 0;
  virtual void onChangeMicState(bool on) = 0;
  virtual void onChangeFocusState(int32_t reason) = 0;
  virtual void onChangeAudioState(int32_t level) = 0;
  virtual ~ControlEvents() = default;
};

}  // namespace vox
