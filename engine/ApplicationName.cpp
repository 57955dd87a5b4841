#include "ApplicationName.h"

#include <cstdio>
#include <cstring>

#include "AnsiText.h"

namespace vox {

namespace {
// Past this many candidates the search gives up and the name stays unreserved (only names that
// the atom table treats specially, such as "#123", can get this far).
constexpr int kMaxSuffix = 9999;
}  // namespace

std::string ApplicationName::ansi() const { return toAnsi(value_); }

void ApplicationName::set(const std::wstring& requested) {
  const std::string name = boundedCopy(toAnsi(requested).c_str(), kRequestedSize);
  if (name == requested_) return;
  if (name == ansi()) return;
  release();

  char work[kWorkSize];
  copyToBuffer(work, sizeof work, name.c_str());
  const size_t base = std::strlen(work);
  for (int n = 1; n <= kMaxSuffix && GlobalFindAtomA(work) != 0; ++n) {
    std::snprintf(work + base, sizeof work - base, "%02d", n);
  }
  atom_ = GlobalFindAtomA(work) == 0 ? GlobalAddAtomA(work) : 0;
  requested_ = name;
  value_ = fromAnsi(work);
}

void ApplicationName::release() {
  if (atom_ != 0) {
    GlobalDeleteAtom(atom_);
    atom_ = 0;
  }
}

}  // namespace vox
