// Synthesised audio of recognised words, written as a PCM WAV file (16-bit mono, 11025 Hz):
// each word is a tone whose pitch follows its spelling and whose length follows the word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct AudioPiece {
  std::string spelling;
  uint32_t durationMs;
};

constexpr uint32_t kSampleRate = 11025;

// The samples of the pieces, with `gapMs` of silence between two pieces.
std::vector<int16_t> synthesise(const std::vector<AudioPiece>& pieces, uint32_t gapMs);
// The bytes of a WAV file holding the samples.
std::string waveFile(const std::vector<int16_t>& samples);

}  // namespace standin
