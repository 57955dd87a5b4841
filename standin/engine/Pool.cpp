/*
 * Builds the pronunciation pool as a map keyed by spelling. load reads every pool file in the
 * language folder, in directory-listing order, and then the personal file; each parsed line
 * replaces any earlier word with the same spelling. reorder then rebuilds a list of pointers into
 * the map, sorted longest spelling first. addPersonal appends one line to the personal file and
 * adds the word in memory only after a complete write. find and homophones read the map.
 */
#include "Pool.h"

#include <windows.h>

#include <algorithm>

#include "Settings.h"
#include "TextFile.h"

namespace standin {
namespace {

// Empty parts are kept: "a\t\tb" gives "a", "", "b". A string with no separator gives one part, so
// parts[0] always exists.
std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = line.find(separator, start);
    parts.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// A line whose first field is empty, because it starts with a tab, is skipped. Fields past the
// fourth are ignored, and a fourth field containing "number" anywhere marks a number word.
bool parseLine(const std::string& line, PoolWord& word) {
  if (line.empty() || line[0] == '#') return false;
  std::vector<std::string> fields = split(line, '\t');
  if (fields[0].empty()) return false;
  word = PoolWord();
  word.spelling = fields[0];
  if (fields.size() > 1) word.reading = fields[1];
  if (fields.size() > 2) word.phonemes = fields[2];
  if (fields.size() > 3) word.number = fields[3].find("number") != std::string::npos;
  return true;
}

}  // namespace

// A later word with the same spelling replaces the earlier one in place. std::map does not move
// its elements, so pointers already in ordered_ stay valid.
void Pool::add(const PoolWord& word) { words_[word.spelling] = word; }

void Pool::addFile(const std::string& path) {
  std::string content;
  if (!readWholeFile(path, content)) return;
  for (const std::string& line : splitLines(content)) {
    PoolWord word;
    if (parseLine(line, word)) add(word);
  }
}

// stable_sort keeps spellings of equal length in the map's byte order.
void Pool::reorder() {
  ordered_.clear();
  for (const auto& entry : words_) ordered_.push_back(&entry.second);
  std::stable_sort(ordered_.begin(), ordered_.end(), [](const PoolWord* a, const PoolWord* b) {
    return a->spelling.size() > b->spelling.size();
  });
}

void Pool::load(const std::string& language, const std::string& userId) {
  // Clearing makes a reload replace the pool rather than merge into it.
  words_.clear();
  std::string folder = poolFolder(language);
  if (!folder.empty()) {
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "\\*.pol").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
          addFile(folder + "\\" + entry.cFileName);
        }
      } while (FindNextFileA(find, &entry));
      FindClose(find);
    }
  }
  std::string user = userFolder(userId);
  // Because the personal file is read last, its lines override language words with the same
  // spelling. An empty user folder leaves personalFile_ empty, and addPersonal then refuses.
  personalFile_ = user.empty() ? std::string() : user + "\\cstpool.pol";
  if (!personalFile_.empty()) addFile(personalFile_);
  reorder();
}

const PoolWord* Pool::find(const std::string& spelling) const {
  auto it = words_.find(spelling);
  return it == words_.end() ? nullptr : &it->second;
}

std::vector<const PoolWord*> Pool::homophones(const std::string& spelling) const {
  std::vector<const PoolWord*> out;
  const PoolWord* word = find(spelling);
  // An unknown spelling, or one with an empty reading, gets no homophones; otherwise every other
  // entry with an equal reading is returned in spelling order.
  if (!word || word->reading.empty()) return out;
  for (const auto& entry : words_) {
    if (entry.second.reading == word->reading && entry.first != spelling) {
      out.push_back(&entry.second);
    }
  }
  return out;
}

bool Pool::addPersonal(const std::string& spelling, const std::string& pronunciation) {
  if (spelling.empty() || personalFile_.empty()) return false;
  PoolWord word;
  word.spelling = spelling;
  // "~sounds/xyz~ph" gives reading "sounds" and phonemes "ph"; a plain "abc" becomes the reading,
  // with no phonemes.
  if (!pronunciation.empty() && pronunciation[0] == '~') {
    std::vector<std::string> parts = split(pronunciation.substr(1), '~');
    word.reading = parts[0].substr(0, parts[0].find('/'));
    if (parts.size() > 1) word.phonemes = parts[1];
  } else {
    word.reading = pronunciation;
  }
  // Tabs and line ends would break the file's lines.
  for (std::string* field : {&word.spelling, &word.reading, &word.phonemes}) {
    for (char& c : *field) {
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
  }
  size_t slash = personalFile_.find_last_of('\\');
  // The result is ignored because the folder usually exists already; if it is still missing, the
  // open below fails.
  CreateDirectoryA(personalFile_.substr(0, slash).c_str(), nullptr);
  // FILE_APPEND_DATA with OPEN_ALWAYS creates the file when it is absent and writes at its end.
  HANDLE file = CreateFileA(personalFile_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string line = word.spelling + "\t" + word.reading + "\t" + word.phonemes + "\r\n";
  DWORD written = 0;
  bool ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
            written == line.size();
  CloseHandle(file);
  if (!ok) return false;
  add(word);
  // Rebuilt so that bySpellingLength includes the new word.
  reorder();
  return true;
}

}  // namespace standin
