// AppName through automation: the default name, the unique name that the setter reserves in the
// global atom table, within one process and across two.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ChildProcesses.h"
#include "HostSupport.h"

namespace {

using host::Bstr;
using host::ComPtr;

// Reads the name into an owned BSTR and copies it out. A failing getter is recorded as a test
// failure, and a null name comes back as "<null>".
std::wstring nameOf(ISpeechCtrl2* control) {
  Bstr name;
  EXPECT_EQ(S_OK, control->get_AppName(name.put()));
  return host::text(name.get());
}

// Wraps the requested name in a real BSTR, since the setter takes a BSTR and not a plain wide
// literal.
void ask(ISpeechCtrl2* control, const wchar_t* name) {
  Bstr requested(name);
  EXPECT_EQ(S_OK, control->put_AppName(requested.get()));
}

// The name that a control in a second process gets when it asks for `name`.
std::wstring nameInAnotherProcess(const std::wstring& name) {
  // GetTempFileNameW with 0 as its unique number creates an empty file. The child then overwrites
  // that file, and its exit code must be 0.
  wchar_t folder[MAX_PATH], file[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  GetTempFileNameW(folder, L"vox", 0, file);
  EXPECT_EQ(0u, host::runProgram(appNameChildCommand(name, file)));
  std::wstring result;
  FILE* in = _wfopen(file, L"rb");
  if (in != nullptr) {
    // At most 299 wide characters are read, so the zeroed buffer keeps room for a terminator. If
    // the file can't be opened, the result stays empty.
    wchar_t buffer[300] = {};
    result.assign(buffer, std::fread(buffer, sizeof(wchar_t), 299, in));
    std::fclose(in);
  }
  DeleteFileW(file);
  return result;
}

// The default name is not reserved: no global atom holds it while no name has been asked for.
TEST(AppNameTest, ANewControlKeepsTheDefaultNameWithoutAnAtom) {
  auto control = host::createControl();
  EXPECT_EQ(L"TalvikVoxlet3", nameOf(control.get()));
  EXPECT_EQ(0, GlobalFindAtomW(L"TalvikVoxlet3"));
}

// The first control to ask keeps the plain name. Each later one gets a two-digit suffix starting
// at 01, and asking again for its own name does not move a control to a new suffix.
TEST(AppNameTest, ControlsAskingForOneNameGetNumberedNames) {
  auto first = host::createControl();
  auto second = host::createControl();
  auto third = host::createControl();
  ask(first.get(), L"VoxShared");
  ask(first.get(), L"VoxShared");  // the same name again changes nothing
  ask(second.get(), L"VoxShared");
  ask(third.get(), L"VoxShared");
  EXPECT_EQ(L"VoxShared", nameOf(first.get()));
  EXPECT_EQ(L"VoxShared01", nameOf(second.get()));
  EXPECT_EQ(L"VoxShared02", nameOf(third.get()));

  first.reset();  // its window's destruction frees the name
  // Once the atom is gone, a new control asking for the name gets it without a suffix.
  EXPECT_EQ(0, GlobalFindAtomW(L"VoxShared"));
  auto fourth = host::createControl();
  ask(fourth.get(), L"VoxShared");
  EXPECT_EQ(L"VoxShared", nameOf(fourth.get()));
}

TEST(AppNameTest, RenamingFreesThePreviousName) {
  auto control = host::createControl();
  ask(control.get(), L"VoxBefore");
  EXPECT_NE(0, GlobalFindAtomW(L"VoxBefore"));
  ask(control.get(), L"VoxAfter");
  EXPECT_EQ(0, GlobalFindAtomW(L"VoxBefore"));
  EXPECT_NE(0, GlobalFindAtomW(L"VoxAfter"));
}

TEST(AppNameTest, JapaneseNamesRoundTripThroughTheAnsiCodePage) {
  // The name passes through the ANSI code page, so these characters only survive under code page
  // 932.
  if (GetACP() != 932) GTEST_SKIP() << "needs code page 932";
  auto first = host::createControl();
  auto second = host::createControl();
  ask(first.get(), L"\x97F3\x58F0");  // 音声
  ask(second.get(), L"\x97F3\x58F0");
  EXPECT_EQ(L"\x97F3\x58F0", nameOf(first.get()));
  EXPECT_EQ(
      L"\x97F3\x58F0"
      L"01",
      nameOf(second.get()));
}

// The atom table is global, so a child process sees the name held here and gets 01. After the
// holder is released, the child gets the plain name.
TEST(AppNameTest, NamesAreUniqueAcrossProcesses) {
  auto holder = host::createControl();
  ask(holder.get(), L"VoxAcross");
  EXPECT_EQ(L"VoxAcross01", nameInAnotherProcess(L"VoxAcross"));
  holder.reset();
  EXPECT_EQ(L"VoxAcross", nameInAnotherProcess(L"VoxAcross"));
}

}  // namespace
