// The control's application name (AppName) and its reservation in the global atom table, which
// makes the name unique among all running controls of all processes: a control that asks for a
// name another one holds gets the name followed by 01, 02, ... 99, 100, ...
#pragma once

#include <windows.h>

#include <string>

namespace vox {

class ApplicationName {
public:
  static constexpr const wchar_t* kDefault = L"TalvikVoxlet3";
  static constexpr size_t kRequestedSize = 256;  // room of the requested name, NUL included
  static constexpr size_t kWorkSize = 260;

  ApplicationName() : value_(kDefault) {}
  ~ApplicationName() { release(); }
  ApplicationName(const ApplicationName&) = delete;
  ApplicationName& operator=(const ApplicationName&) = delete;

  const std::wstring& value() const { return value_; }
  // The name in the system's ANSI code page.
  std::string ansi() const;
  ATOM atom() const { return atom_; }

  // The setter: reserves a unique form of the requested name (converted to ANSI; a name longer
  // than kRequestedSize - 1 bytes is cut at a character boundary).
  void set(const std::wstring& requested);
  // Deletes the atom that reserves the name and forgets it; the name itself stays.
  void release();

private:
  std::wstring value_;
  std::string requested_;
  ATOM atom_ = 0;
};

}  // namespace vox
