// The property persistence of the framework on its own: tagged values in the stream, and the
// save and load walks over a property table with a dispatch object whose properties can fail.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "CaseLabels.h"
#include "MemoryStreams.h"
#include "framework/ComImplementation.h"
#include "framework/ComPtr.h"
#include "framework/PropertyPersistence.h"
#include "framework/Variant.h"

namespace {

using streams::Bytes;
using streams::contentOf;
using streams::emptyStream;
using streams::streamOf;

// One round-trip case: the value to write, and the exact bytes the stream must hold afterwards.
struct TaggedCase {
  const char* label;
  VARIANT value;
  Bytes bytes;
};

// Stores the raw bits through the widest member, so a narrower type sees only the low bytes. For
// example, VT_I2 with 0x0506 reads back as iVal 0x0506, and VT_BOOL with 0xFFFF is VARIANT_TRUE.
VARIANT make(VARTYPE type, LONGLONG bits) {
  VARIANT v;
  VariantInit(&v);
  v.vt = type;
  v.llVal = bits;
  return v;
}

// A null pointer leaves bstrVal null instead of allocating an empty string; that is what separates
// the NullString case from EmptyString.
VARIANT text(const wchar_t* value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = value != nullptr ? SysAllocString(value) : nullptr;
  return v;
}

// In the String case the length field is 6: two wide characters plus the terminator, counted in
// bytes. A null string writes a length of 0 and no characters at all.
std::vector<TaggedCase> taggedCases() {
  return {
      {"String", text(L"ab"), {8, 0, 6, 0, 0, 0, 'a', 0, 'b', 0, 0, 0}},
      {"EmptyString", text(L""), {8, 0, 2, 0, 0, 0, 0, 0}},
      {"NullString", text(nullptr), {8, 0, 0, 0, 0, 0}},
      {"True", make(VT_BOOL, 0xFFFF), {11, 0, 0xFF, 0xFF}},
      {"Long", make(VT_I4, 0x01020304), {3, 0, 4, 3, 2, 1}},
      {"Short", make(VT_I2, 0x0506), {2, 0, 6, 5}},
      {"Double", make(VT_R8, 0x4000000000000000), {5, 0, 0, 0, 0, 0, 0, 0, 0, 0x40}},
      {"Empty", make(VT_EMPTY, 0), {0, 0}},
  };
}

class TaggedValueTest : public ::testing::TestWithParam<TaggedCase> {};

// Writes the value, compares the stream's whole content with the expected bytes, then reads the
// value back from that same stream.
TEST_P(TaggedValueTest, WritesItsLayoutAndReadsBack) {
  const TaggedCase& tested = GetParam();
  com::ComPtr<IStream> stream = emptyStream();
  ASSERT_EQ(S_OK, com::writeTaggedValue(stream.get(), tested.value));
  EXPECT_EQ(tested.bytes, contentOf(stream.get()));
  com::Variant read;
  ASSERT_EQ(S_OK, com::readTaggedValue(stream.get(), *read.get()));
  EXPECT_EQ(tested.value.vt, read->vt);
  // Strings are compared by nullness and length rather than by VarCmp. SysStringLen gives 0 for
  // both a null and an empty string, so the null check is what tells them apart.
  if (tested.value.vt == VT_BSTR) {
    EXPECT_EQ(tested.value.bstrVal == nullptr, read->bstrVal == nullptr);
    EXPECT_EQ(SysStringLen(tested.value.bstrVal), SysStringLen(read->bstrVal));
  } else {
    // VarCmp takes non-const pointers, hence the cast.
    EXPECT_EQ(VARCMP_EQ, VarCmp(const_cast<VARIANT*>(&tested.value), read.get(), 0, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Types, TaggedValueTest, ::testing::ValuesIn(taggedCases()),
                         cases::ByLabel());

// A dispatch pointer can't be written, and its type tag (9) is refused on read. The two short
// streams promise more than they hold: a string length of 8 with one character after it, and a
// VT_I4 with one of its four bytes.
TEST(TaggedValueErrorsTest, UnknownTypesAndShortStreams) {
  VARIANT object = make(VT_DISPATCH, 0);
  EXPECT_EQ(DISP_E_BADVARTYPE, com::writeTaggedValue(emptyStream().get(), object));
  com::Variant read;
  EXPECT_EQ(DISP_E_BADVARTYPE,
            com::readTaggedValue(streamOf({9, 0, 1, 2, 3, 4}).get(), *read.get()));
  EXPECT_NE(S_OK, com::readTaggedValue(streamOf({8, 0, 8, 0, 0, 0, 'a', 0}).get(), *read.get()));
  EXPECT_NE(S_OK, com::readTaggedValue(streamOf({3, 0, 1}).get(), *read.get()));
}

COM_IMPLEMENTATION_BEGIN
// Properties by DISPID; a property in `failing` fails both ways. Records the order of puts.
class Properties final : public IDispatch {
public:
  std::map<DISPID, LONG> values;
  std::vector<DISPID> failing;
  std::vector<DISPID> puts;

  // Hands out itself for every interface and returns fixed counts, so the stack object is never
  // deleted through Release.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    // Failing ids are checked before the flags, so a listed property fails on get and on put
    // alike. A get of an id never set yields 0, because map operator[] inserts it.
    for (DISPID refused : failing) {
      if (refused == id) return DISP_E_EXCEPTION;
    }
    if (flags & DISPATCH_PROPERTYGET) {
      result->vt = VT_I4;
      result->lVal = values[id];
      return S_OK;
    }
    // A put must carry its one value as the named DISPID_PROPERTYPUT argument, the shape of a
    // property put in IDispatch.
    if (params->cArgs != 1 || params->cNamedArgs != 1 ||
        params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
      return DISP_E_PARAMNOTOPTIONAL;
    }
    com::Variant converted;
    // Converting to VT_I4 accepts a put of any convertible type. The id joins puts only after the
    // assignment has succeeded.
    if (FAILED(VariantChangeType(converted.get(), &params->rgvarg[0], 0, VT_I4))) {
      return DISP_E_TYPEMISMATCH;
    }
    values[id] = converted->lVal;
    puts.push_back(id);
    return S_OK;
  }
  virtual ~Properties() = default;
};
COM_IMPLEMENTATION_END

using Kind = com::PersistedProperty::Kind;
// Extents and dispatch properties interleave, so both walks must handle the two kinds in table
// order. Extent rows carry a DISPID of 0.
const com::PersistedProperty kTable[] = {
    {L"_cx", Kind::ExtentWidth, 0},
    {L"First", Kind::Dispatch, 10},
    {L"_cy", Kind::ExtentHeight, 0},
    {L"Second", Kind::Dispatch, 20},
};
// Four rows and a version of 0x0200, which the saved block begins with.
const com::PersistedPropertyTable kProperties{kTable, 4, 0x0200};

TEST(PropertyBlockTest, WalksTheTableInOrder) {
  Properties object;
  object.values = {{10, 7}, {20, -2}};
  com::ComPtr<IStream> stream = emptyStream();
  ASSERT_EQ(S_OK, com::savePropertyBlock(stream.get(), kProperties, SIZEL{100, 200}, &object));
  // The block holds, in order: the version as four bytes (0x0200, low byte first); the width 100
  // as four raw bytes; First as a tagged VT_I4 of 7; the height 200; Second as a tagged -2
  // (0xFFFFFFFE). Extents go raw, dispatch values go tagged.
  const Bytes expected = {0, 2, 0,   0, 100, 0, 0, 0, 3,    0,    7,    0,
                          0, 0, 200, 0, 0,   0, 3, 0, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(expected, contentOf(stream.get()));

  Properties loaded;
  SIZEL extent{};
  ASSERT_EQ(S_OK, com::loadPropertyBlock(stream.get(), kProperties, extent, &loaded));
  EXPECT_EQ(100, extent.cx);
  EXPECT_EQ(200, extent.cy);
  // Loading must assign the properties in table order, 10 before 20.
  EXPECT_EQ((std::vector<DISPID>{10, 20}), loaded.puts);
  EXPECT_EQ(-2, loaded.values[20]);
}

TEST(PropertyBlockTest, APropertyThatCannotBeReadStopsTheSave) {
  Properties object;
  object.failing = {20};
  // Reading property 20 fails with DISP_E_EXCEPTION, yet the save reports E_FAIL.
  EXPECT_EQ(E_FAIL, com::savePropertyBlock(emptyStream().get(), kProperties, SIZEL{}, &object));
}

TEST(PropertyBlockTest, LoadStopsAtTheFirstAssignmentThatFails) {
  Properties source;
  com::ComPtr<IStream> stream = emptyStream();
  ASSERT_EQ(S_OK, com::savePropertyBlock(stream.get(), kProperties, SIZEL{1, 2}, &source));
  // The save left the stream at its end; rewinding lets the load see the block from its start.
  stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  Properties target;
  target.failing = {10};
  SIZEL extent{};
  // Unlike the save, the load passes the dispatch error through unchanged. It stops at First,
  // before any put is recorded.
  EXPECT_EQ(DISP_E_EXCEPTION, com::loadPropertyBlock(stream.get(), kProperties, extent, &target));
  EXPECT_TRUE(target.puts.empty());
  EXPECT_EQ(0, extent.cy);  // the walk ended before the height
}

TEST(PropertyBlockTest, ANewerVersionIsRefusedBeforeAnythingIsRead) {
  Properties target;
  SIZEL extent{5, 5};
  // The header reads as version 0x0201, one above the table's. The extent keeps its 5 and no
  // property is assigned, so nothing past the header was taken.
  EXPECT_EQ(E_FAIL, com::loadPropertyBlock(streamOf({1, 2, 0, 0, 9, 0, 0, 0}).get(), kProperties,
                                           extent, &target));
  EXPECT_EQ(5, extent.cx);
  EXPECT_TRUE(target.puts.empty());
}

TEST(PropertyBagWalkTest, DispatchFailuresStopTheLoad) {
  COM_IMPLEMENTATION_BEGIN
  class EmptyBag final : public IPropertyBag {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
      *out = this;
      return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Answers every name with VT_I4 3, so the width, First and every later row all read 3.
    HRESULT STDMETHODCALLTYPE Read(LPCOLESTR, VARIANT* value, IErrorLog*) override {
      value->vt = VT_I4;
      value->lVal = 3;
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(LPCOLESTR, VARIANT*) override { return S_OK; }
    virtual ~EmptyBag() = default;
  };
  COM_IMPLEMENTATION_END
  EmptyBag bag;
  Properties target;
  target.failing = {20};
  SIZEL extent{};
  // First (10) is assigned and Second (20) fails. The bag walk returns E_FAIL, where the stream
  // load kept DISP_E_EXCEPTION; no error log is given.
  EXPECT_EQ(E_FAIL, com::loadPropertyBag(&bag, nullptr, kProperties, extent, &target));
  EXPECT_EQ((std::vector<DISPID>{10}), target.puts);
  EXPECT_EQ(3, extent.cx);
}

}  // namespace
