/*
 * Turns words into tone audio. synthesise hashes each spelling to pick a sine tone's pitch, writes
 * that tone for the piece's duration, and puts silence between pieces. waveFile then wraps the
 * 16-bit samples in a 44-byte RIFF/WAVE header.
 */
#include "WaveFile.h"

#include <cmath>

namespace standin {
namespace {

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

}  // namespace

std::vector<int16_t> synthesise(const std::vector<AudioPiece>& pieces, uint32_t gapMs) {
  std::vector<int16_t> samples;
  const double pi = 3.14159265358979323846;
  for (size_t p = 0; p < pieces.size(); ++p) {
    // The gap goes before every piece except the first; 100 ms gives 11025*100/1000 = 1102 zero
    // samples.
    if (p) samples.insert(samples.end(), kSampleRate * gapMs / 1000, 0);
    uint32_t hash = 2166136261u;
    for (char c : pieces[p].spelling) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // hash % 440 keeps the pitch between 220 and 659 Hz, and equal spellings always get equal
    // pitches.
    double frequency = 220.0 + hash % 440;
    size_t count = kSampleRate * pieces[p].durationMs / 1000;
    for (size_t i = 0; i < count; ++i) {
      // A short rise and fall keeps the tone from clicking.
      double edge = std::min(1.0, std::min(i, count - i) / (kSampleRate * 0.01));
      double value = 8000.0 * edge * std::sin(2 * pi * frequency * static_cast<double>(i) / kSampleRate);
      samples.push_back(static_cast<int16_t>(value));
    }
  }
  return samples;
}

std::string waveFile(const std::vector<int16_t>& samples) {
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
  // sample data.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  // Byte rate and block align for one 16-bit channel are two bytes per sample.
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace standin
