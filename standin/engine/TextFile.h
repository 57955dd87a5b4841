// Reading and writing the engine's small files (grammars, pools, utterance lists, installed
// copies, saved audio) whole.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace standin {

// Reads the whole file; false when it cannot be opened or read, or is larger than maxBytes.
// Others may go on reading, writing or deleting it meanwhile.
bool readWholeFile(const std::string& path, std::string& content,
                   size_t maxBytes = static_cast<size_t>(64) << 20);

// Creates or replaces the file with `content`; false when it cannot be created or written.
bool writeWholeFile(const std::string& path, const std::string& content);

// Splits text at line feeds; a carriage return that ends a line is dropped.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace standin
