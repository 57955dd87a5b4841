// The pronunciation pool: the words the engine knows, with their readings. It is made of the
// language's pool files (every *.pol file in the language's data folder) and the user's
// personal pool (Users\<id>\cstpool.pol). Pool file format, one word a line, in the language's
// code page:
//   spelling <TAB> reading [<TAB> phonemes] [<TAB> flags]
// Empty lines and lines starting with '#' are skipped; flags "number" marks number words.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace standin {

struct PoolWord {
  std::string spelling;
  std::string reading;
  std::string phonemes;
  bool number = false;
};

class Pool {
public:
  // Loads the language's pool files and the user's personal pool.
  void load(const std::string& language, const std::string& userId);

  const PoolWord* find(const std::string& spelling) const;
  bool contains(const std::string& spelling) const { return find(spelling) != nullptr; }
  // Every word, longest spelling first (for splitting dictated text).
  const std::vector<const PoolWord*>& bySpellingLength() const { return ordered_; }
  // Words with the same reading as `spelling` but another spelling.
  std::vector<const PoolWord*> homophones(const std::string& spelling) const;

  // Adds a word to the user's personal pool file and to this pool. `pronunciation` is
  // "~sounds-like~baseform" (the reading is the sounds-like text before any '/') or a reading.
  bool addPersonal(const std::string& spelling, const std::string& pronunciation);

private:
  void add(const PoolWord& word);
  void addFile(const std::string& path);
  void reorder();

  std::string personalFile_;
  std::map<std::string, PoolWord> words_;
  std::vector<const PoolWord*> ordered_;
};

}  // namespace standin
