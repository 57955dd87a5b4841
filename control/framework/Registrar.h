// Registration scripts: a small text format that describes registry keys and values, applied in
// register mode (create the keys) or unregister mode (delete them). The module keeps its script
// as a resource of type REGISTRY.
//
// Format, one entry per line; two spaces of indentation per level give the nesting, and the
// first level names a root key (HKCR, HKCU, HKLM, HKU):
//   [keep | replace] <key> [= '<default value>']
//   @<value name> = '<text>'
//   # comment
// Names are bare words or single-quoted; inside quotes a quote is written twice. A plain key is
// created on registration and deleted with its whole tree on unregistration; `replace` deletes
// the existing tree before creating the key again; `keep` is created when missing but never
// deleted (only the entries under it are). Variables %NAME% are replaced before parsing, with
// every quote of the replacement doubled; %% stands for one percent sign.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace com {

struct RegistryEntry {
  enum class Kind { Plain, Keep, Replace };
  Kind kind = Kind::Plain;
  std::wstring name;
  bool hasDefault = false;
  std::wstring defaultValue;
  std::vector<std::pair<std::wstring, std::wstring>> values;
  std::vector<RegistryEntry> children;
};

struct RegistrationScript {
  struct Root {
    HKEY key;
    std::vector<RegistryEntry> entries;
  };
  std::vector<Root> roots;
};

// Parses a script. On a syntax error answers E_INVALIDARG and the line (from 1) in errorLine.
HRESULT parseRegistrationScript(const std::wstring& text,
                                const std::map<std::wstring, std::wstring>& variables,
                                RegistrationScript& script, size_t* errorLine = nullptr);

// Applies a parsed script. Registration stops at the first failure; unregistration goes on past
// keys that are already gone.
HRESULT applyRegistrationScript(const RegistrationScript& script, bool registering);

// Loads the module's REGISTRY resource, replaces %MODULE% with the module's full long path and
// applies it.
HRESULT runModuleRegistrationScript(int resourceId, bool registering);

}  // namespace com
