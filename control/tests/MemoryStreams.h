// Streams in memory for the persistence tests: an empty one, one holding given bytes, and the
// bytes a stream holds.
#pragma once

#include <windows.h>

#include <objidl.h>

#include <cstdint>
#include <vector>

#include "framework/ComPtr.h"

namespace streams {

using Bytes = std::vector<uint8_t>;

inline com::ComPtr<IStream> emptyStream() {
  com::ComPtr<IStream> stream;
  CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
  return stream;
}

// Positioned at its start.
inline com::ComPtr<IStream> streamOf(const Bytes& bytes) {
  com::ComPtr<IStream> stream = emptyStream();
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  return stream;
}

// Everything the stream holds; the stream is left at its start.
inline Bytes contentOf(IStream* stream) {
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  Bytes bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  return bytes;
}

}  // namespace streams
