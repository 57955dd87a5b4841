// vvgrammar: compiles a grammar source (UTF-8) into the compiled grammar file the engine loads.
//   vvgrammar SOURCE OUTPUT
// Errors name the source, the line and the column: "colours.gram:3:14: expected ';' ...".
#include <cstdio>
#include <string>

#include "GrammarFile.h"
#include "GrammarSource.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vvgrammar SOURCE OUTPUT\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "vvgrammar: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string source;
  char buffer[16384];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) source.append(buffer, got);
  std::fclose(in);
  // A UTF-8 byte order mark is allowed at the start.
  if (source.compare(0, 3, "\xef\xbb\xbf") == 0) source.erase(0, 3);
  grammar::Grammar g;
  grammar::SourceError error;
  if (!grammar::parseSource(source, g, error)) {
    std::fprintf(stderr, "%s:%s\n", argv[1], error.toString().c_str());
    return 1;
  }
  std::string bytes = grammar::writeCompiled(g);
  std::FILE* out = std::fopen(argv[2], "wb");
  bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (out && std::fclose(out) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "vvgrammar: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
