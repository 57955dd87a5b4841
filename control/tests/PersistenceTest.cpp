// The persisted block of the control's stream and of the "Contents" stream of a storage, the
// InitNew and Load rules, and the property bag.
#include <gtest/gtest.h>
#include <ocidl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "HostSupport.h"
#include "MemoryStreams.h"

namespace {

using host::Bstr;
using host::ComPtr;
using host::Variant;
using streams::Bytes;
using streams::contentOf;
using streams::streamOf;

// Little-endian, low byte first: 0x1234 becomes 0x34, 0x12.
void put16(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
// Two 16-bit halves, low half first, so 0x300 is written as 00 03 00 00.
void put32(Bytes& out, uint32_t value) {
  put16(out, static_cast<uint16_t>(value));
  put16(out, static_cast<uint16_t>(value >> 16));
}

// A block as the persisted-block table lays it out.
Bytes block(uint32_t version, uint32_t cx, uint32_t cy, const wchar_t* appName, bool audioSave,
            int32_t threshold, bool rejection) {
  // Three 32-bit values, then four properties, each a 16-bit VARTYPE tag followed by its value.
  Bytes out;
  put32(out, version);
  put32(out, cx);
  put32(out, cy);
  put16(out, VT_BSTR);
  const std::wstring name = appName;
  // Byte count of the name including its terminating zero: a 13-character name gives (13 + 1) * 2
  // = 28.
  put32(out, static_cast<uint32_t>((name.size() + 1) * 2));
  for (wchar_t c : name) put16(out, static_cast<uint16_t>(c));
  put16(out, 0);
  put16(out, VT_BOOL);
  // 0xFFFF is the bit pattern of VARIANT_TRUE, 0 that of VARIANT_FALSE.
  put16(out, audioSave ? 0xFFFF : 0);
  put16(out, VT_I4);
  put32(out, static_cast<uint32_t>(threshold));
  put16(out, VT_BOOL);
  put16(out, rejection ? 0xFFFF : 0);
  return out;
}

COM_IMPLEMENTATION_BEGIN
// A property bag over a map; names in `unreadable` fail to read.
class Bag final : public IPropertyBag {
public:
  // Owns each VARIANT it holds; they are cleared on overwrite in set and in the destructor.
  std::map<std::wstring, VARIANT> values;
  // Every name passed to Write, in call order, duplicates included.
  std::vector<std::wstring> writeOrder;
  std::vector<std::wstring> unreadable;

  ~Bag() {
    for (auto& value : values) VariantClear(&value.second);
  }
  void set(const wchar_t* name, VARIANT value) {
    // values[name] inserts a zeroed VARIANT, which is VT_EMPTY, when the name is new, so clearing
    // it is harmless; the bag then owns the given value.
    VariantClear(&values[name]);
    values[name] = value;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return com::querySingleInterface<IPropertyBag>(this, iid, out);
  }
  // Fixed counts: the bag lives on the test's stack and is never freed through Release.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
    // Refused names are checked first, so they fail with E_FAIL even when a value is stored for
    // them.
    for (const auto& refused : unreadable) {
      if (refused == name) return E_FAIL;
    }
    auto found = values.find(name);
    if (found == values.end()) return E_INVALIDARG;
    // Read before VariantInit resets vt: VT_EMPTY returns the stored value as is, any other type
    // converts it, so a stored string "1234" read as a number gives 1234.
    const VARTYPE wanted = value->vt;
    VariantInit(value);
    if (wanted == VT_EMPTY) return VariantCopy(value, &found->second);
    return VariantChangeType(value, &found->second, 0, wanted);
  }
  HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override {
    writeOrder.push_back(name);
    VARIANT copy;
    VariantInit(&copy);
    // Copied so the caller keeps ownership of its VARIANT; set then takes over the copy.
    VariantCopy(&copy, value);
    set(name, copy);
    return S_OK;
  }
};
COM_IMPLEMENTATION_END

class PersistenceTest : public host::ControlTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ControlTest::SetUp());
    stream = host::query<IPersistStreamInit>(control.get(), IID_IPersistStreamInit);
  }

  // Saving with fClearDirty TRUE also clears the dirty state, which the dirty-state test relies
  // on; contentOf rewinds and returns the whole stream.
  Bytes save(IPersistStreamInit* persist) {
    ComPtr<IStream> out = streams::emptyStream();
    EXPECT_EQ(S_OK, persist->Save(out.get(), TRUE));
    return contentOf(out.get());
  }

  std::wstring appName(ISpeechCtrl2* of) {
    Bstr name;
    of->get_AppName(name.put());
    return host::text(name.get());
  }

  SIZEL extent(IUnknown* of) {
    SIZEL size{};
    // The result of GetExtent is not checked; the zeroed size is returned if the call writes
    // nothing.
    host::query<IOleObject>(of, IID_IOleObject)->GetExtent(DVASPECT_CONTENT, &size);
    return size;
  }

  ComPtr<IPersistStreamInit> stream;
};

TEST_F(PersistenceTest, FreshControlSavesTheSixtyByteBlock) {
  const Bytes saved = save(stream.get());
  // Traced through block(): 12 bytes of header, 6 for the string tag and length, 28 for the
  // default name, 4 for AudioSave, 6 for Threshold and 4 for Rejection make 60.
  ASSERT_EQ(60u, saved.size());
  const Bytes start = {0x00, 0x03, 0x00, 0x00, 0xD8, 0x13, 0x00, 0x00, 0xD8,
                       0x13, 0x00, 0x00, 0x08, 0x00, 0x1C, 0x00, 0x00, 0x00};
  // The first 18 bytes are everything block() writes before the name's characters, checked against
  // literal bytes independently of the builder.
  EXPECT_EQ(start, Bytes(saved.begin(), saved.begin() + 18));
  EXPECT_EQ(block(0x300, 5080, 5080, L"TalvikVoxlet3", false, 5, true), saved);
  ULARGE_INTEGER size{};
  // GetSizeMax reports the same 60 bytes that Save wrote.
  EXPECT_EQ(S_OK, stream->GetSizeMax(&size));
  EXPECT_EQ(60u, size.QuadPart);
}

TEST_F(PersistenceTest, TheSavedBlockLoadsIntoAFreshControlWithoutReservingTheName) {
  const Bytes saved = save(stream.get());
  auto other = host::createControl();
  auto otherStream = host::query<IPersistStreamInit>(other.get(), IID_IPersistStreamInit);
  ASSERT_EQ(S_OK, otherStream->Load(streamOf(saved).get()));
  EXPECT_EQ(L"TalvikVoxlet3", appName(other.get()));
  // GlobalFindAtomA returns 0 when no such atom exists.
  EXPECT_EQ(0, GlobalFindAtomA("TalvikVoxlet3"));  // the name equals the current one: no atom
  EXPECT_EQ(saved, save(otherStream.get()));
}

TEST_F(PersistenceTest, LoadAssignsEveryPropertyThroughItsSetter) {
  ASSERT_EQ(S_OK,
            stream->Load(streamOf(block(0x300, 1000, 2000, L"Sample", true, 7, false)).get()));
  EXPECT_EQ(L"Sample", appName(control.get()));
  // Loading a different name reserves it as a global atom, as the setter does.
  EXPECT_NE(0, GlobalFindAtomA("Sample"));  // the setter reserved it
  VARIANT_BOOL audioSave = 0, rejection = -1;
  control->get_AudioSave(&audioSave);
  control->get_Rejection(&rejection);
  EXPECT_EQ(VARIANT_TRUE, audioSave);
  EXPECT_EQ(VARIANT_FALSE, rejection);
  EXPECT_EQ(1000, extent(control.get()).cx);
  EXPECT_EQ(2000, extent(control.get()).cy);
}

TEST_F(PersistenceTest, ASecondLoadIsRefused) {
  const Bytes saved = block(0x300, 5080, 5080, L"TalvikVoxlet3", false, 5, true);
  ASSERT_EQ(S_OK, stream->Load(streamOf(saved).get()));
  // A second Load on a control that has already loaded is refused.
  EXPECT_EQ(E_UNEXPECTED, stream->Load(streamOf(saved).get()));

  auto fresh = host::createControl();
  auto freshStream = host::query<IPersistStreamInit>(fresh.get(), IID_IPersistStreamInit);
  EXPECT_EQ(S_OK, freshStream->InitNew());
  // InitNew may repeat, but once it has run, a Load is refused.
  EXPECT_EQ(S_OK, freshStream->InitNew());
  EXPECT_EQ(E_UNEXPECTED, freshStream->Load(streamOf(saved).get()));
}

TEST_F(PersistenceTest, ABlockOfANewerVersionIsRefusedAndNothingAssigned) {
  // 0x301 is newer than the 0x300 this control writes; the load fails and the checks below show
  // the defaults untouched.
  EXPECT_EQ(E_FAIL, stream->Load(streamOf(block(0x301, 10, 20, L"Newer", true, 1, false)).get()));
  EXPECT_EQ(L"TalvikVoxlet3", appName(control.get()));
  EXPECT_EQ(5080, extent(control.get()).cx);
  VARIANT_BOOL audioSave = -1;
  control->get_AudioSave(&audioSave);
  EXPECT_EQ(VARIANT_FALSE, audioSave);
}

TEST_F(PersistenceTest, ATruncatedBlockFailsAndStillCountsAsTheLoad) {
  Bytes saved = block(0x300, 5080, 5080, L"Cut", false, 5, true);
  // 20 bytes end two bytes into the name, past the 18-byte header.
  const Bytes cut(saved.begin(), saved.begin() + 20);
  EXPECT_NE(S_OK, stream->Load(streamOf(cut).get()));
  // The failed load still counts: a complete block is now refused as a second load.
  EXPECT_EQ(E_UNEXPECTED, stream->Load(streamOf(saved).get()));
}

TEST_F(PersistenceTest, BytesAfterTheLastFieldAreIgnored) {
  Bytes saved = block(0x300, 5080, 5080, L"Trailing", false, 5, true);
  // Four extra bytes after the last field; the load still succeeds.
  saved.insert(saved.end(), {1, 2, 3, 4});
  EXPECT_EQ(S_OK, stream->Load(streamOf(saved).get()));
  EXPECT_EQ(L"Trailing", appName(control.get()));
}

TEST_F(PersistenceTest, InitNewRestoresTheDefaultsButKeepsTheName) {
  Bstr name(L"KeptName"), host(L"somewhere");
  control->put_AppName(name.get());
  control->put_AudioSave(VARIANT_TRUE);
  control->put_Rejection(VARIANT_FALSE);
  control->put_AudioHost(host.get());
  // InitNew resets AudioSave, Rejection and AudioHost to their defaults but leaves the name as
  // set.
  ASSERT_EQ(S_OK, stream->InitNew());
  VARIANT_BOOL audioSave = -1, rejection = 0;
  control->get_AudioSave(&audioSave);
  control->get_Rejection(&rejection);
  Bstr audioHost;
  control->get_AudioHost(audioHost.put());
  EXPECT_EQ(VARIANT_FALSE, audioSave);
  EXPECT_EQ(VARIANT_TRUE, rejection);
  EXPECT_EQ(L"", host::text(audioHost.get()));
  EXPECT_EQ(L"KeptName", appName(control.get()));
}

TEST_F(PersistenceTest, ChangesMarkTheControlDirtyAndSavingClearsIt) {
  // A fresh control starts clean.
  EXPECT_EQ(S_FALSE, stream->IsDirty());
  Bstr name(L"Changed");
  control->put_AppName(name.get());
  EXPECT_EQ(S_OK, stream->IsDirty());
  save(stream.get());
  EXPECT_EQ(S_FALSE, stream->IsDirty());
}

TEST_F(PersistenceTest, StorageKeepsTheBlockInItsContentsStream) {
  ComPtr<ILockBytes> bytes;
  ComPtr<IStorage> storage;
  // The storage lives on an in-memory byte array, so nothing touches the disk.
  ASSERT_EQ(S_OK, CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put()));
  ASSERT_EQ(S_OK, StgCreateDocfileOnILockBytes(bytes.get(),
                                               STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                               0, storage.put()));
  Bstr name(L"Stored");
  control->put_AppName(name.get());
  ASSERT_EQ(
      S_OK,
      host::query<IPersistStorage>(control.get(), IID_IPersistStorage)->Save(storage.get(), FALSE));

  ComPtr<IStream> contents;
  ASSERT_EQ(S_OK, storage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                      contents.put()));
  EXPECT_EQ(block(0x300, 5080, 5080, L"Stored", false, 5, true), contentOf(contents.get()));
  contents.reset();

  control.reset();  // frees the name for the control that loads it
  // This pointer also refers to the control and must be released along with it.
  stream.reset();
  auto other = host::createControl();
  ASSERT_EQ(S_OK,
            host::query<IPersistStorage>(other.get(), IID_IPersistStorage)->Load(storage.get()));
  EXPECT_EQ(L"Stored", appName(other.get()));
}

TEST_F(PersistenceTest, PropertyBagReceivesTheSixPropertiesInOrder) {
  Bag bag;
  auto persist = host::query<IPersistPropertyBag>(control.get(), IID_IPersistPropertyBag);
  ASSERT_EQ(S_OK, persist->Save(&bag, TRUE, TRUE));
  // Written in this order, the extents first.
  const std::vector<std::wstring> order = {L"_cx",       L"_cy",       L"AppName",
                                           L"AudioSave", L"Threshold", L"Rejection"};
  EXPECT_EQ(order, bag.writeOrder);
  EXPECT_EQ(VT_UI4, bag.values[L"_cx"].vt);
  EXPECT_EQ(5080u, bag.values[L"_cx"].ulVal);
  EXPECT_EQ(VT_BSTR, bag.values[L"AppName"].vt);
  EXPECT_EQ(L"TalvikVoxlet3", host::text(bag.values[L"AppName"].bstrVal));
  EXPECT_EQ(VT_BOOL, bag.values[L"AudioSave"].vt);
  EXPECT_EQ(VT_I4, bag.values[L"Threshold"].vt);
  EXPECT_EQ(5, bag.values[L"Threshold"].lVal);
  EXPECT_EQ(VT_BOOL, bag.values[L"Rejection"].vt);
  EXPECT_EQ(VARIANT_TRUE, bag.values[L"Rejection"].boolVal);
}

TEST_F(PersistenceTest, PropertyBagValuesAreConvertedAndMissingOnesSkipped) {
  Bag bag;
  // Types differ from the ones the control reads, so Bag::Read converts them: a string for _cx and
  // a long for AudioSave.
  bag.set(L"_cx", host::stringValue(L"1234"));
  bag.set(L"AppName", host::stringValue(L"Bagged"));
  bag.set(L"AudioSave", host::longValue(1));
  bag.set(L"Rejection", host::boolValue(false));
  // Rejection has a value but fails to read; _cy has none, so Read gives E_INVALIDARG and the
  // control keeps its 5080.
  bag.unreadable = {L"Rejection"};
  // A stream load first: property-bag loading does not look at it.
  ASSERT_EQ(S_OK, stream->Load(
                      streamOf(block(0x300, 5080, 5080, L"TalvikVoxlet3", false, 5, true)).get()));
  Bstr touched(L"Touched");
  // The change marks the control dirty; the final check shows that the property-bag load leaves it
  // clean.
  control->put_AppName(touched.get());

  auto persist = host::query<IPersistPropertyBag>(control.get(), IID_IPersistPropertyBag);
  // A null error log is accepted.
  ASSERT_EQ(S_OK, persist->Load(&bag, nullptr));
  EXPECT_EQ(1234, extent(control.get()).cx);
  EXPECT_EQ(5080, extent(control.get()).cy);
  EXPECT_EQ(L"Bagged", appName(control.get()));
  VARIANT_BOOL audioSave = 0, rejection = 0;
  control->get_AudioSave(&audioSave);
  control->get_Rejection(&rejection);
  EXPECT_EQ(VARIANT_TRUE, audioSave);
  EXPECT_EQ(VARIANT_TRUE, rejection);  // unreadable in the bag: left alone
  EXPECT_EQ(S_FALSE, stream->IsDirty());
}

}  // namespace
