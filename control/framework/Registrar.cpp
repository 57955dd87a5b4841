/*
 * Turns a registration script into a tree of RegistryEntry values and applies it to the registry.
 * parseRegistrationScript first expands %NAME% variables over the whole text with substitute. It
 * then splits the text into lines, measures each line's indentation, and lets parseLine attach the
 * entry to its parent through a stack with one pointer per level. First-level entries must be root
 * key names, and their children become each Root's entries. applyRegistrationScript walks those
 * entries recursively, creating keys with registerEntry or deleting them with unregisterEntry.
 */
#include "Registrar.h"

#include "Module.h"

namespace com {

namespace {

// ---- parsing ----------------------------------------------------------------------------------

size_t lineAt(const std::wstring& text, size_t position) {
  // Counts the newlines before position, so a position in the first line gives 1.
  size_t line = 1;
  for (size_t i = 0; i < position && i < text.size(); ++i) {
    if (text[i] == L'\n') ++line;
  }
  return line;
}

bool substitute(const std::wstring& text, const std::map<std::wstring, std::wstring>& variables,
                std::wstring& out, size_t& errorLine) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%') {
      out += text[i];
      continue;
    }
    const size_t close = text.find(L'%', i + 1);
    if (close == std::wstring::npos) {
      errorLine = lineAt(text, i);
      return false;
    }
    // %% gives a single percent sign, so "50%%" becomes "50%".
    if (close == i + 1) {
      out += L'%';
    } else {
      // The lookup is exact and case-sensitive, so %module% does not match MODULE and fails the
      // parse.
      const auto found = variables.find(text.substr(i + 1, close - i - 1));
      if (found == variables.end()) {
        errorLine = lineAt(text, i);
        return false;
      }
      // Each quote in a replacement is doubled, so a'b becomes a''b and reads back as a'b inside
      // '...'.
      for (wchar_t c : found->second) {
        out += c;
        if (c == L'\'') out += L'\'';  // the replacement lands inside a quoted text
      }
    }
    // i moves to the closing percent, and the loop's ++i then steps past it.
    i = close;
  }
  return true;
}

// A cursor over one line body. It holds a reference, so the string must outlive the reader. Each
// read skips spaces first, so tokens may have any number of spaces between them.
class LineReader {
public:
  explicit LineReader(const std::wstring& line) : s_(line) {}

  void skipSpaces() {
    while (pos_ < s_.size() && s_[pos_] == L' ') ++pos_;
  }
  bool atEnd() {
    skipSpaces();
    return pos_ >= s_.size();
  }
  bool take(wchar_t c) {
    skipSpaces();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Reads '...' with '' standing for one quote, so 'it''s' gives it's. Without a closing quote it
  // answers false.
  bool quoted(std::wstring& out) {
    skipSpaces();
    if (pos_ >= s_.size() || s_[pos_] != L'\'') return false;
    out.clear();
    for (++pos_; pos_ < s_.size(); ++pos_) {
      if (s_[pos_] == L'\'') {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == L'\'') {
          out += L'\'';
          ++pos_;
        } else {
          ++pos_;
          return true;
        }
      } else {
        out += s_[pos_];
      }
    }
    return false;  // no closing quote
  }
  // A bare name stops at a space, '=' or quote, so key='x' needs no spaces. An empty bare name
  // fails.
  bool name(std::wstring& out) {
    skipSpaces();
    if (pos_ < s_.size() && s_[pos_] == L'\'') return quoted(out);
    out.clear();
    while (pos_ < s_.size() && s_[pos_] != L' ' && s_[pos_] != L'=' && s_[pos_] != L'\'') {
      out += s_[pos_++];
    }
    return !out.empty();
  }
  // The next bare word, without consuming it.
  std::wstring peekWord() {
    skipSpaces();
    size_t end = pos_;
    while (end < s_.size() && s_[end] != L' ' && s_[end] != L'=') ++end;
    return s_.substr(pos_, end - pos_);
  }
  // Used after peekWord, whose word length lies within the line.
  void skip(size_t n) { pos_ += n; }

private:
  const std::wstring& s_;
  size_t pos_ = 0;
};

// Accepts the short and full names, matched exactly and case-sensitively. Any other name answers
// false and leaves key untouched.
bool rootKey(const std::wstring& name, HKEY& key) {
  static const struct {
    const wchar_t* name;
    HKEY key;
  } roots[] = {{L"HKCR", HKEY_CLASSES_ROOT},  {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
               {L"HKCU", HKEY_CURRENT_USER},  {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
               {L"HKLM", HKEY_LOCAL_MACHINE}, {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
               {L"HKU", HKEY_USERS},          {L"HKEY_USERS", HKEY_USERS}};
  for (const auto& root : roots) {
    if (name == root.name) {
      key = root.key;
      return true;
    }
  }
  return false;
}

// Parses the text after the indentation of one line into stack[level]; false on a syntax error.
bool parseLine(const std::wstring& body, size_t level, std::vector<RegistryEntry*>& stack,
               std::vector<RegistryEntry>& tops) {
  LineReader reader(body);
  // A line may be at most one level below the entry before it. After a level-1 key the stack holds
  // two pointers, so a level-3 line fails.
  if (level > stack.size()) return false;  // deeper than one level below its parent
  // Drops the pointers of deeper entries, so stack[level - 1] is this line's parent.
  stack.resize(level);

  if (reader.take(L'@')) {
    // A value at level 1 would go to a root key, which takes no values.
    if (level < 2) return false;  // a value belongs to a key below a root
    std::wstring name, value;
    if (!reader.name(name) || !reader.take(L'=') || !reader.quoted(value) || !reader.atEnd()) {
      return false;
    }
    stack[level - 1]->values.emplace_back(name, value);
    return true;
  }

  RegistryEntry entry;
  const std::wstring word = reader.peekWord();
  // keep and replace count as keywords only when followed by a space, '=' or the line's end. A key
  // literally named keep must be quoted, because a bare one leaves no name after the keyword.
  if (word == L"keep" || word == L"replace") {
    entry.kind = word == L"keep" ? RegistryEntry::Kind::Keep : RegistryEntry::Kind::Replace;
    reader.skip(word.size());
  }
  if (!reader.name(entry.name)) return false;
  if (reader.take(L'=')) {
    if (!reader.quoted(entry.defaultValue)) return false;
    entry.hasDefault = true;
  }
  if (!reader.atEnd()) return false;

  if (level == 0) {
    HKEY key;
    // A root takes no keyword or default value and must be one of rootKey's names.
    if (entry.kind != RegistryEntry::Kind::Plain || entry.hasDefault || !rootKey(entry.name, key)) {
      return false;
    }
    tops.push_back(std::move(entry));
    // The resize above cut the stack to nothing, so if tops reallocates, no pointer on the stack
    // is left stale.
    stack.push_back(&tops.back());
  } else {
    // Only the entries on the stack are pointed to, and a parent's siblings never grow while
    // the parent is on it, so this push moves nothing the stack holds.
    std::vector<RegistryEntry>& siblings = stack[level - 1]->children;
    siblings.push_back(std::move(entry));
    stack.push_back(&siblings.back());
  }
  return true;
}

// ---- applying ---------------------------------------------------------------------------------

class Key {
public:
  // Owns one open registry key and closes it on destruction. put hands out the slot for the Reg*Ex
  // calls on a fresh Key.
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  HKEY get() const { return key_; }
  HKEY* put() { return &key_; }

private:
  HKEY key_ = nullptr;
};

// A second RegDeleteKeyW covers the key itself. A key missing at either step counts as success, so
// deleting an absent tree answers ERROR_SUCCESS, and any other error is returned.
LSTATUS deleteTree(HKEY parent, const std::wstring& name) {
  LSTATUS status = RegDeleteTreeW(parent, name.c_str());
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) {
    const LSTATUS keyStatus = RegDeleteKeyW(parent, name.c_str());
    if (keyStatus != ERROR_FILE_NOT_FOUND) status = keyStatus;
    if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
  }
  return status;
}

// The size includes the terminator, so "abc" writes 8 bytes. A null name sets the key's default
// value.
LSTATUS setText(HKEY key, const wchar_t* name, const std::wstring& value) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

LSTATUS registerEntry(HKEY parent, const RegistryEntry& entry) {
  // replace removes the existing tree first, so values that are not in the script disappear.
  if (entry.kind == RegistryEntry::Kind::Replace) {
    const LSTATUS status = deleteTree(parent, entry.name);
    if (status != ERROR_SUCCESS) return status;
  }
  Key key;
  // RegCreateKeyExW also opens a key that already exists, so keep and plain keys reuse it.
  LSTATUS status = RegCreateKeyExW(parent, entry.name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                   nullptr, key.put(), nullptr);
  if (status != ERROR_SUCCESS) return status;
  if (entry.hasDefault) {
    status = setText(key.get(), nullptr, entry.defaultValue);
    if (status != ERROR_SUCCESS) return status;
  }
  for (const auto& value : entry.values) {
    status = setText(key.get(), value.first.c_str(), value.second);
    if (status != ERROR_SUCCESS) return status;
  }
  for (const RegistryEntry& child : entry.children) {
    status = registerEntry(key.get(), child);
    if (status != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}

LSTATUS unregisterEntry(HKEY parent, const RegistryEntry& entry) {
  // Plain and replace entries go with their whole tree. Only keep entries are opened and cleaned
  // entry by entry.
  if (entry.kind != RegistryEntry::Kind::Keep) return deleteTree(parent, entry.name);
  Key key;
  LSTATUS status = RegOpenKeyExW(parent, entry.name.c_str(), 0, KEY_READ | KEY_WRITE, key.put());
  // A keep key that is already gone has nothing left under it to remove.
  if (status == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (status != ERROR_SUCCESS) return status;
  LSTATUS first = ERROR_SUCCESS;
  for (const auto& value : entry.values) {
    status = RegDeleteValueW(key.get(), value.first.c_str());
    // A value already absent is no failure. The first real failure is kept while deletion goes on.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND && first == ERROR_SUCCESS) {
      first = status;
    }
  }
  for (const RegistryEntry& child : entry.children) {
    status = unregisterEntry(key.get(), child);
    if (status != ERROR_SUCCESS && first == ERROR_SUCCESS) first = status;
  }
  return first;
}

}  // namespace

HRESULT parseRegistrationScript(const std::wstring& text,
                                const std::map<std::wstring, std::wstring>& variables,
                                RegistrationScript& script, size_t* errorLine) {
  script.roots.clear();
  size_t badLine = 0;
  std::wstring expanded;
  if (!substitute(text, variables, expanded, badLine)) {
    if (errorLine != nullptr) *errorLine = badLine;
    return E_INVALIDARG;
  }

  std::vector<RegistryEntry> tops;
  std::vector<RegistryEntry*> stack;
  size_t lineNumber = 0;
  size_t start = 0;
  // The <= reads the text after the last newline as a final line, even when it is empty.
  while (start <= expanded.size()) {
    size_t end = expanded.find(L'\n', start);
    if (end == std::wstring::npos) end = expanded.size();
    std::wstring line = expanded.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    while (!line.empty() && (line.back() == L'\r' || line.back() == L' ')) line.pop_back();
    size_t indent = 0;
    while (indent < line.size() && line[indent] == L' ') ++indent;
    if (indent == line.size() || line[indent] == L'#') continue;
    // Indentation is two spaces per level, so 3 spaces fail, and so does a tab after the spaces.
    if (indent % 2 != 0 || line[indent] == L'\t' ||
        !parseLine(line.substr(indent), indent / 2, stack, tops)) {
      if (errorLine != nullptr) *errorLine = lineNumber;
      return E_INVALIDARG;
    }
  }

  for (RegistryEntry& top : tops) {
    RegistrationScript::Root root{};
    // This cannot fail, because parseLine accepted only names rootKey knows. A root named twice
    // gives two Root entries.
    rootKey(top.name, root.key);
    root.entries = std::move(top.children);
    script.roots.push_back(std::move(root));
  }
  return S_OK;
}

HRESULT applyRegistrationScript(const RegistrationScript& script, bool registering) {
  LSTATUS first = ERROR_SUCCESS;
  for (const auto& root : script.roots) {
    for (const RegistryEntry& entry : root.entries) {
      const LSTATUS status =
          registering ? registerEntry(root.key, entry) : unregisterEntry(root.key, entry);
      if (status == ERROR_SUCCESS) continue;
      // Registration stops at the first failure and keeps the keys made so far. Unregistration
      // records the first failure and goes on.
      if (registering) return HRESULT_FROM_WIN32(status);
      if (first == ERROR_SUCCESS) first = status;
    }
  }
  return first == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(first);
}

HRESULT runModuleRegistrationScript(int resourceId, bool registering) {
  HINSTANCE module = Module::instance();
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), L"REGISTRY");
  if (found == nullptr) return HRESULT_FROM_WIN32(GetLastError());
  HGLOBAL loaded = LoadResource(module, found);
  const DWORD size = SizeofResource(module, found);
  // The resource is not NUL-terminated, so its size is passed to the conversion explicitly.
  const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (bytes == nullptr) return E_FAIL;

  // The script is UTF-8.
  const int length = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), nullptr, 0);
  // A length of 0, from an empty or unconvertible resource, gives an empty text that parses to an
  // empty script.
  std::wstring text(static_cast<size_t>(length), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), &text[0], length);
  }

  RegistrationScript script;
  // Only MODULE is defined, so any other %NAME% in the script makes parsing fail.
  const HRESULT hr = parseRegistrationScript(text, {{L"MODULE", Module::fileName()}}, script);
  if (FAILED(hr)) return hr;
  return applyRegistrationScript(script, registering);
}

}  // namespace com
