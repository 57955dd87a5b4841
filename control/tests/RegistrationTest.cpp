// Registration by regsvr32: the keys of the registration script read back from the registry,
// the type library's registration, rebuilding on registration, removal on unregistration, and
// a module path with a quote in it.
#include <gtest/gtest.h>

#include <string>

#include "HostSupport.h"

namespace {

// Key paths under HKEY_CLASSES_ROOT for the control's class and for its type library.
const wchar_t kClassKey[] = L"CLSID\\{CE5D39AF-7EAA-4B97-8E5F-02CFC7FC4D0E}";
const wchar_t kTypeLibKey[] = L"TypeLib\\{C63F4724-F6E3-417E-B34D-778B2BC951F0}";

// True when the path opens for reading under HKEY_CLASSES_ROOT.
bool keyExists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// The text of a value ("" names the default value); "<missing>" when it is not there.
std::wstring valueOf(const std::wstring& path, const wchar_t* name) {
  // Up to 1024 wide characters fit. RegGetValueW takes the size in bytes, and RRF_RT_REG_SZ makes
  // a value of any other type read as missing.
  wchar_t data[1024];
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), *name ? name : nullptr, RRF_RT_REG_SZ, nullptr,
                   data, &size) != ERROR_SUCCESS) {
    return L"<missing>";
  }
  return data;
}

// GetLongPathNameW returns 0 on failure, and MAX_PATH or more when the buffer is too small. In
// either case the path comes back unchanged, so comparisons are in long form whenever it can be
// had.
std::wstring longPath(const std::wstring& path) {
  wchar_t buffer[MAX_PATH];
  const DWORD length = GetLongPathNameW(path.c_str(), buffer, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : path;
}

// One value to find in the registry after registration.
struct ExpectedValue {
  std::wstring key;  // under HKEY_CLASSES_ROOT
  const wchar_t* name;
  std::wstring data;  // %MODULE% stands for the module's long path
};

// Each entry is compared with the registry as it stands, with %MODULE% filled in. Both ProgID keys
// and the class key carry the same description text.
std::vector<ExpectedValue> expectedValues() {
  const std::wstring cls = kClassKey;
  const std::wstring description = L"Talvik Voxlet for IBM ViaVoice 3";
  return {
      {L"TKVoxlet3.SpeechCtrl.1", L"", description},
      {L"TKVoxlet3.SpeechCtrl.1\\CLSID", L"", L"{CE5D39AF-7EAA-4B97-8E5F-02CFC7FC4D0E}"},
      {L"TKVoxlet3.SpeechCtrl", L"", description},
      {L"TKVoxlet3.SpeechCtrl\\CLSID", L"", L"{CE5D39AF-7EAA-4B97-8E5F-02CFC7FC4D0E}"},
      {L"TKVoxlet3.SpeechCtrl\\CurVer", L"", L"TKVoxlet3.SpeechCtrl.1"},
      {cls, L"", description},
      {cls + L"\\ProgID", L"", L"TKVoxlet3.SpeechCtrl.1"},
      {cls + L"\\VersionIndependentProgID", L"", L"TKVoxlet3.SpeechCtrl"},
      {cls + L"\\InprocServer32", L"", L"%MODULE%"},
      {cls + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
      {cls + L"\\ToolboxBitmap32", L"", L"%MODULE%, 101"},
      {cls + L"\\MiscStatus", L"", L"0"},
      {cls + L"\\MiscStatus\\1", L"", L"132497"},
      {cls + L"\\TypeLib", L"", L"{C63F4724-F6E3-417E-B34D-778B2BC951F0}"},
      {cls + L"\\Version", L"", L"1.0"},
  };
}

// Replaces only the first %MODULE% (8 characters), since each expected text holds at most one.
std::wstring withModule(std::wstring data, const std::wstring& module) {
  const size_t at = data.find(L"%MODULE%");
  if (at != std::wstring::npos) data.replace(at, 8, module);
  return data;
}

class RegistrationTest : public ::testing::Test {
protected:
  // Every test leaves the control registered from the bin folder, as the others expect.
  void TearDown() override { EXPECT_EQ(0u, host::regsvr32(host::controlPath())); }
};

// Registers nothing itself; it reads what the last registration from controlPath left.
TEST_F(RegistrationTest, WritesEveryKeyAndValueOfTheScript) {
  const std::wstring module = longPath(host::controlPath());
  for (const ExpectedValue& expected : expectedValues()) {
    EXPECT_EQ(withModule(expected.data, module), valueOf(expected.key, expected.name))
        << expected.key << " " << expected.name;
  }
  // These keys only need to exist; their values are not checked.
  for (const wchar_t* empty : {L"\\Programmable", L"\\Control", L"\\Insertable"}) {
    EXPECT_TRUE(keyExists(std::wstring(kClassKey) + empty)) << empty;
  }
}

// The library's path is stored under its version, locale 0, and a platform key that matches the
// build's pointer size.
TEST_F(RegistrationTest, RegistersTheTypeLibraryOfTheModule) {
  const std::wstring module = longPath(host::controlPath());
#ifdef _WIN64
  const wchar_t* platform = L"\\1.0\\0\\win64";
#else
  const wchar_t* platform = L"\\1.0\\0\\win32";
#endif
  EXPECT_EQ(module, longPath(valueOf(std::wstring(kTypeLibKey) + platform, L"")));
  host::ComPtr<ITypeLib> library;
  // Loading by LIBID and version 1.0 goes through the registry, so this shows the entry is usable,
  // not merely present.
  EXPECT_EQ(S_OK, LoadRegTypeLib(LIBID_TkVoxlet3Lib, 1, 0, 0, library.put()));
}

// A key planted under the class key must vanish on re-registration, so the class key is rebuilt
// rather than merged.
TEST_F(RegistrationTest, RegistrationRebuildsTheClassKey) {
  HKEY stale = nullptr;
  ASSERT_EQ(ERROR_SUCCESS,
            RegCreateKeyExW(HKEY_CLASSES_ROOT, (std::wstring(kClassKey) + L"\\Stale").c_str(), 0,
                            nullptr, 0, KEY_WRITE, nullptr, &stale, nullptr));
  RegCloseKey(stale);
  ASSERT_EQ(0u, host::regsvr32(host::controlPath()));
  EXPECT_FALSE(keyExists(std::wstring(kClassKey) + L"\\Stale"));
  EXPECT_TRUE(keyExists(std::wstring(kClassKey) + L"\\InprocServer32"));
}

TEST_F(RegistrationTest, UnregistrationRemovesTheClassAndKeepsClsid) {
  // Another class under CLSID must survive unregistration, which shows the CLSID key itself is
  // kept. This key is removed by hand afterwards.
  const std::wstring neighbour = L"CLSID\\{5B1F0D8E-3C1A-4D55-9E60-7A2B8C9D0E1F}";
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, neighbour.c_str(), 0, nullptr, 0,
                                           KEY_WRITE, nullptr, &key, nullptr));
  RegCloseKey(key);

  ASSERT_EQ(0u, host::regsvr32(host::controlPath(), true));
  EXPECT_FALSE(keyExists(L"TKVoxlet3.SpeechCtrl.1"));
  EXPECT_FALSE(keyExists(L"TKVoxlet3.SpeechCtrl"));
  EXPECT_FALSE(keyExists(kClassKey));
  EXPECT_FALSE(keyExists(kTypeLibKey));
  EXPECT_TRUE(keyExists(neighbour));
  RegDeleteKeyW(HKEY_CLASSES_ROOT, neighbour.c_str());

  host::ComPtr<ISpeechCtrl2> control;
  // With the class keys gone, COM no longer finds the class; TearDown registers it again.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLSID_SpeechCtrl, nullptr, CLSCTX_INPROC_SERVER,
                                                  IID_ISpeechCtrl2, control.putVoid()));
}

TEST_F(RegistrationTest, ModulePathWithAQuoteIsWrittenUnchanged) {
  // The path lands inside a quoted text of the script: its quote must survive.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // The temp folder gets an apostrophe in its name. The copy is registered, checked, then
  // unregistered before the files are removed, and TearDown points the registry back at the bin
  // folder.
  const std::wstring folder = std::wstring(temp) + L"vox it's here";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring copy = folder + L"\\TKVoxlet3.dll";
  ASSERT_TRUE(CopyFileW(host::controlPath().c_str(), copy.c_str(), FALSE));

  ASSERT_EQ(0u, host::regsvr32(copy));
  const std::wstring module = longPath(copy);
  EXPECT_EQ(module, valueOf(std::wstring(kClassKey) + L"\\InprocServer32", L""));
  EXPECT_EQ(module + L", 101", valueOf(std::wstring(kClassKey) + L"\\ToolboxBitmap32", L""));

  EXPECT_EQ(0u, host::regsvr32(copy, true));
  DeleteFileW(copy.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
