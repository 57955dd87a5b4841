// The type library TkVoxlet3Lib as the module carries it: identity, the order of its types, the
// coclass, the event dispinterface, and every member of the dual interfaces with its DISPID,
// vtable slot, arguments and help string.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostSupport.h"

namespace {

using host::Bstr;
using host::ComPtr;

// Short names for the three invocation kinds the tables use.
constexpr INVOKEKIND kMethod = INVOKE_FUNC;
constexpr INVOKEKIND kGet = INVOKE_PROPERTYGET;
constexpr INVOKEKIND kPut = INVOKE_PROPERTYPUT;

// One function as the library must describe it; the get and put of a property are two members
// sharing one DISPID.
struct Member {
  const wchar_t* name;
  DISPID id;
  INVOKEKIND kind;
  const wchar_t* signature;  // "[out ]type name, ... -> retval type name"; setters: type only
};

// ISpeechCtrl's functions in the library's own order, which expectMembers takes as vtable order:
// entry i must be function i, 30 entries in all.
const Member kSpeechCtrl[] = {
    {L"AppName", 1, kGet, L"-> BSTR* pVal"},
    {L"AppName", 1, kPut, L"BSTR"},
    {L"MicStatus", 2, kGet, L"-> VARIANT_BOOL* pVal"},
    {L"Initialize", 3, kMethod, L"-> long* lVal"},
    {L"Terminate", 4, kMethod, L"-> long* lVal"},
    {L"VocabLoad", 5, kMethod, L"BSTR bstrVocabName, BSTR bstrPathName -> long* lVal"},
    {L"VocabLoadEx", 6, kMethod, L"BSTR bstrVocabName, BSTR bstrPathName, int type -> long* lVal"},
    {L"VocabUnload", 7, kMethod, L"BSTR bstrVocabName -> long* lVal"},
    {L"VocabEnable", 8, kMethod, L"BSTR bstrVocabName -> long* lVal"},
    {L"VocabDisable", 9, kMethod, L"BSTR bstrVocabName -> long* lVal"},
    {L"VocabAddWord", 10, kMethod, L"BSTR bstrVocabName, VARIANT addWords -> long* lVal"},
    {L"VocabRemoveWord", 11, kMethod, L"BSTR bstrVocabName, VARIANT removeWords -> long* lVal"},
    {L"MicOn", 12, kMethod, L"VARIANT_BOOL bOn -> long* lVal"},
    {L"FocusOn", 13, kMethod, L"VARIANT_BOOL bOn -> long* lVal"},
    {L"StartReco", 14, kMethod, L"-> long* lVal"},
    {L"ContReco", 15, kMethod, L"-> long* lVal"},
    {L"EndReco", 16, kMethod, L"-> long* lVal"},
    {L"ParsePhrase", 17, kMethod, L"-> VARIANT* pVal"},
    {L"PhraseAnnotation", 18, kMethod, L"-> VARIANT* pVal"},
    {L"XtraGetPhraseNum", 19, kMethod, L"-> long* pVal"},
    {L"XtraParsePhrase", 20, kMethod, L"long index -> BSTR* pVal"},
    {L"InitializeEx", 21, kMethod, L"BSTR bstrUserID, BSTR bstrEnrollID -> long* lVal"},
    {L"PhraseAlternatives", 22, kMethod, L"-> VARIANT* pVal"},
    {L"XtraPhraseAnnotation", 23, kMethod, L"long index -> long* pVal"},
    {L"XtraGetPhraseAlternativesNum", 24, kMethod, L"-> long* pVal"},
    {L"XtraPhraseAlternatives", 25, kMethod, L"long index -> BSTR* pVal"},
    {L"ParsePhraseEx", 26, kMethod, L"out VARIANT* pTags -> VARIANT* pVal"},
    {L"TextAlternates", 27, kMethod, L"VARIANT Tag -> VARIANT* pVal"},
    {L"AudioSave", 28, kGet, L"-> VARIANT_BOOL* pVal"},
    {L"AudioSave", 28, kPut, L"VARIANT_BOOL"},
};

// Continues from DISPID 29, and no entry has DISPID 31. Names such as PhraseAnnotaionString must
// match the library letter for letter.
const Member kSpeechCtrl2[] = {
    {L"Threshold", 29, kGet, L"-> long* pVal"},
    {L"Threshold", 29, kPut, L"long"},
    {L"Rejection", 30, kGet, L"-> VARIANT_BOOL* pVal"},
    {L"Rejection", 30, kPut, L"VARIANT_BOOL"},
    {L"getVersion", 32, kMethod, L"-> BSTR* pVal"},
    {L"PhraseVocabName", 33, kMethod, L"-> BSTR* pVal"},
    {L"PhraseAnnotaionString", 34, kMethod, L"-> VARIANT* pVal"},
    {L"XtraPhraseAnnotationString", 35, kMethod, L"long index -> BSTR* pVal"},
    {L"VV_Version", 36, kGet, L"-> BSTR* pVal"},
    {L"VVRtkClients_Launch", 37, kMethod, L"long lClientID, BSTR bstrOptions -> long* lVal"},
    {L"VVRtkClients_IsClientAvailable", 38, kMethod, L"long lClientID -> long* lVal"},
    {L"VVRtkClients_IsClientRunning", 39, kMethod, L"long lClientID -> long* lVal"},
    {L"SetPool", 40, kMethod, L"BSTR bstrPathName, BSTR bstrLang, long override -> long* lVal"},
    {L"AudioHost", 41, kGet, L"-> BSTR* pVal"},
    {L"AudioHost", 41, kPut, L"BSTR"},
    {L"SetAudioSourceParam", 42, kMethod, L"BSTR bstrParam -> long* lVal"},
    {L"GetUserList", 43, kMethod, L"out VARIANT* pUserIDs -> VARIANT* pVal"},
    {L"XtraGetUserList", 44, kMethod, L"long index -> BSTR* pVal"},
    {L"XtraGetUserListNum", 45, kMethod, L"-> long* pVal"},
    {L"XtraGetUserIdList", 46, kMethod, L"long index -> BSTR* pVal"},
    {L"GetViaVoicePath", 47, kMethod, L"-> BSTR* pVal"},
    {L"GetLastErrorDescription", 48, kMethod, L"-> BSTR* pVal"},
    {L"SetHttpFtpMode", 49, kMethod, L"long mode -> long* lVal"},
    {L"AddPersonalPool", 50, kMethod,
     L"BSTR bstrWord, BSTR bstSoundlike, BSTR bstrBaseform, long flag -> long* lVal"},
    {L"CopyPersonalVocabulary", 51, kMethod, L"BSTR bstrUserID, BSTR bstrSrcFolder -> long* lVal"},
    {L"CopyUserFile", 52, kMethod, L"BSTR bstrUserID, BSTR bstrSrcFolder -> long* lVal"},
    {L"GetCurrentUserID", 53, kMethod, L"-> BSTR* pVal"},
    {L"TerminateImmediately", 54, kMethod, L"-> long* lVal"},
    {L"Delay", 55, kMethod, L"long MiliSec -> long* lVal"},
    {L"SetDictMode", 56, kMethod, L"long mode -> long* lVal"},
    {L"SetUseAlternatives", 57, kMethod, L"VARIANT_BOOL bUse -> long* lVal"},
    {L"PlayWords", 58, kMethod, L"VARIANT* pTags, long options -> long* lVal"},
    {L"WordCorrection", 59, kMethod,
     L"VARIANT* pTags, VARIANT* pSpellings, VARIANT* pPronunciations, long new_pronunciation"
     L" -> long* lVal"},
    {L"DiscardAudioData", 60, kMethod, L"-> long* lVal"},
    {L"SaveWords", 61, kMethod, L"VARIANT* pTags, BSTR bstrSaveWavFilename -> long* lVal"},
    {L"IsReject", 62, kMethod, L"-> VARIANT_BOOL* lVal"},
};

// Events return nothing, so their signatures have no "->" part.
const Member kEvents[] = {
    {L"OnPhraseRecognized", 1, kMethod, L"BSTR Phrase"},
    {L"OnChangeMicState", 2, kMethod, L"VARIANT_BOOL bOn"},
    {L"OnChangeFocusState", 3, kMethod, L"long lReason"},
    {L"OnChangeAudioState", 4, kMethod, L"long lLevel"},
};

// The help strings read through the ANSI code page; the Japanese ones only read right in 932.
const wchar_t kPropertyHelp[] = L"\xFF8C\xFF9F\xFF9B\xFF8A\xFF9F\xFF83\xFF68 ";  // ﾌﾟﾛﾊﾟﾃｨ
const wchar_t kMethodHelp[] = L"\xFF92\xFF7F\xFF6F\xFF84\xFF9E ";                // ﾒｿｯﾄﾞ

// A member's help is the prefix for its kind followed by its name. VocabLoadEx is the one
// exception: it carries the help of VocabLoad.
std::wstring expectedHelp(const Member& member) {
  if (std::wstring(member.name) == L"VocabLoadEx") return std::wstring(kMethodHelp) + L"VocabLoad";
  return (member.kind == kMethod ? kMethodHelp : kPropertyHelp) + std::wstring(member.name);
}

// Spells a type in the table notation, recursing through pointers, so VT_PTR to VT_BSTR gives
// "BSTR*". Any other type shows as "vt" plus its number, which makes a mismatch readable in the
// failure.
std::wstring typeName(ITypeInfo* info, const TYPEDESC& type) {
  switch (type.vt) {
    case VT_PTR:
      return typeName(info, *type.lptdesc) + L"*";
    case VT_BSTR:
      return L"BSTR";
    case VT_I4:
      return L"long";
    case VT_INT:
      return L"int";
    case VT_BOOL:
      return L"VARIANT_BOOL";
    case VT_VARIANT:
      return L"VARIANT";
    default:
      return L"vt" + std::to_wstring(type.vt);
  }
}

// The signature of a function in the notation of the tables.
std::wstring signatureOf(ITypeInfo* info, const FUNCDESC& function) {
  // GetNames yields the function's name first, then its parameters, so there is one slot more than
  // parameters and parameter i's name is at i + 1. The Bstr wrappers own what it returned.
  std::vector<Bstr> names(static_cast<size_t>(function.cParams) + 1);
  std::vector<BSTR> raw(names.size(), nullptr);
  UINT count = 0;
  info->GetNames(function.memid, raw.data(), static_cast<UINT>(raw.size()), &count);
  for (size_t i = 0; i < raw.size(); ++i) names[i].reset(raw[i]);

  std::wstring out;
  for (SHORT i = 0; i < function.cParams; ++i) {
    const ELEMDESC& element = function.lprgelemdescParam[i];
    const USHORT flags = element.paramdesc.wParamFlags;
    std::wstring item = typeName(info, element.tdesc);
    // Setters are written with the type alone, matching the table notation.
    if (function.invkind != kPut)
      item += L" " + host::text(names[static_cast<size_t>(i) + 1].get());
    // The retval parameter goes after "-> "; the others are joined by commas, with "out " for out
    // parameters. For example, VocabLoad becomes "BSTR bstrVocabName, BSTR bstrPathName -> long*
    // lVal".
    if (flags & PARAMFLAG_FRETVAL) {
      out += (out.empty() ? L"-> " : L" -> ") + item;
    } else {
      if (!out.empty()) out += L", ";
      out += ((flags & PARAMFLAG_FOUT) ? L"out " : L"") + item;
    }
  }
  return out;
}

class TypeLibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // REGKIND_NONE loads the library straight from the module without registering it, so these
    // tests don't depend on the registry.
    ASSERT_EQ(S_OK, LoadTypeLibEx(host::controlPath().c_str(), REGKIND_NONE, library.put()));
  }

  // Returns the description for a GUID. On failure the check is recorded and an empty pointer is
  // returned, which callers test before use.
  ComPtr<ITypeInfo> info(REFGUID guid) {
    ComPtr<ITypeInfo> found;
    EXPECT_EQ(S_OK, library->GetTypeInfoOfGuid(guid, found.put()));
    return found;
  }

  // The vtable description of a dual interface.
  ComPtr<ITypeInfo> vtableInfo(REFIID iid) {
    // For a dual interface, implemented type -1 of the dispatch view is its vtable view, which
    // carries the slot offsets.
    ComPtr<ITypeInfo> dispatchView = info(iid), vtableView;
    HREFTYPE ref = 0;
    EXPECT_EQ(S_OK, dispatchView->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref));
    EXPECT_EQ(S_OK, dispatchView->GetRefTypeInfo(ref, vtableView.put()));
    return vtableView;
  }

  // Reads the name or the help string; MEMBERID_NIL asks for those of the type itself.
  std::wstring documentation(ITypeInfo* typeInfo, MEMBERID id, bool help) {
    Bstr name, helpString;
    typeInfo->GetDocumentation(id, name.put(), helpString.put(), nullptr, nullptr);
    return host::text(help ? helpString.get() : name.get());
  }

  // Checks each function against the table entry at the same index. The count must match first, so
  // that members[i] stays in range. A firstSlot of 0 skips the offset check.
  void expectMembers(ITypeInfo* typeInfo, const Member* members, size_t count, size_t firstSlot) {
    const UINT functions = host::attributesOf(typeInfo).cFuncs;
    ASSERT_EQ(count, functions);
    // Help strings are compared only under code page 932, the only one in which the expected
    // Japanese text reads right.
    const bool japanese = GetACP() == 932;
    for (UINT i = 0; i < functions; ++i) {
      FUNCDESC* function = nullptr;
      ASSERT_EQ(S_OK, typeInfo->GetFuncDesc(i, &function));
      const Member& expected = members[i];
      SCOPED_TRACE(testing::Message() << "member " << i << " " << expected.name);
      EXPECT_EQ(expected.name, documentation(typeInfo, function->memid, false));
      EXPECT_EQ(expected.id, function->memid);
      EXPECT_EQ(expected.kind, function->invkind);
      EXPECT_EQ(expected.signature, signatureOf(typeInfo, *function));
      if (firstSlot != 0) {
        // oVft is a byte offset, so slot n sits at n pointer sizes. ISpeechCtrl's first function,
        // at slot 7, is at 56 on a 64-bit build and at 28 on 32-bit.
        EXPECT_EQ(static_cast<SHORT>((firstSlot + i) * sizeof(void*)), function->oVft);
      }
      if (japanese) {
        EXPECT_EQ(expectedHelp(expected), documentation(typeInfo, function->memid, true));
      }
      // Each description is released before the next one is fetched.
      typeInfo->ReleaseFuncDesc(function);
    }
  }

  // The names of the library's types, in the library's order.
  std::vector<std::wstring> typeNames() {
    std::vector<std::wstring> names;
    // Index i of GetDocumentation is type i of the library, so the names keep the library's order.
    for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
      Bstr name;
      library->GetDocumentation(static_cast<INT>(i), name.put(), nullptr, nullptr, nullptr);
      names.push_back(host::text(name.get()));
    }
    return names;
  }

  ComPtr<ITypeLib> library;
};

TEST_F(TypeLibraryTest, IdentityOfTheLibrary) {
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(S_OK, library->GetLibAttr(&attributes));
  EXPECT_TRUE(IsEqualGUID(LIBID_TkVoxlet3Lib, attributes->guid));
  EXPECT_EQ(1, attributes->wMajorVerNum);
  EXPECT_EQ(0, attributes->wMinorVerNum);
  library->ReleaseTLibAttr(attributes);
  Bstr name, help;
  // Index -1 asks for the documentation of the library itself.
  library->GetDocumentation(-1, name.put(), help.put(), nullptr, nullptr);
  EXPECT_EQ(L"TkVoxlet3Lib", host::text(name.get()));
  EXPECT_EQ(L"Talvik Voxlet for IBM ViaVoice 3", host::text(help.get()));
}

TEST_F(TypeLibraryTest, TypesComeInTheirOrder) {
  const std::vector<std::wstring> names = typeNames();
  // Gives the index of a type, or records a failure and gives -1 when no type has that name.
  auto position = [&](const wchar_t* name) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no type named " << testing::PrintToString(std::wstring(name));
    return -1;
  };
  const int alias = position(L"EnumSmPlayWordsOption");
  const int events = position(L"_ISpeechCtrlEvents");
  const int coclass = position(L"SpeechCtrl");
  const int first = position(L"ISpeechCtrl");
  const int second = position(L"ISpeechCtrl2");
  // The library must list the alias first, then the events, the coclass and the two interfaces.
  EXPECT_LT(alias, events);
  EXPECT_LT(events, coclass);
  EXPECT_LT(coclass, first);
  EXPECT_LT(first, second);
}

TEST_F(TypeLibraryTest, PlayWordsOptionsAreAnAliasOfTheirEnumeration) {
  const std::vector<std::wstring> names = typeNames();
  const auto named = std::find(names.begin(), names.end(), L"EnumSmPlayWordsOption");
  ASSERT_NE(names.end(), named);
  ComPtr<ITypeInfo> alias;
  // The alias is found by name, then followed through its hreftype to the enumeration it names.
  ASSERT_EQ(S_OK, library->GetTypeInfo(static_cast<UINT>(named - names.begin()), alias.put()));
  const TYPEATTR aliasAttributes = host::attributesOf(alias.get());
  ASSERT_EQ(TKIND_ALIAS, aliasAttributes.typekind);
  ASSERT_EQ(VT_USERDEFINED, aliasAttributes.tdescAlias.vt);
  ComPtr<ITypeInfo> enumeration;
  ASSERT_EQ(S_OK, alias->GetRefTypeInfo(aliasAttributes.tdescAlias.hreftype, enumeration.put()));

  const TYPEATTR attributes = host::attributesOf(enumeration.get());
  EXPECT_EQ(TKIND_ENUM, attributes.typekind);
  const UINT count = attributes.cVars;
  const struct {
    const wchar_t* name;
    LONG value;
  } expected[] = {{L"SM_PLAY_WORDS_SEPARATE", 1},
                  {L"SM_PLAY_WORDS_CONTIGUOUS", 2},
                  {L"SM_PLAY_WORDS_WITH_SILENCE", 4},
                  {L"SM_PLAY_WORDS_SAVE_WAVFILE", 8}};
  // Checked before the loop so that expected[i] stays within its four entries.
  ASSERT_EQ(4u, count);
  for (UINT i = 0; i < count; ++i) {
    VARDESC* variable = nullptr;
    ASSERT_EQ(S_OK, enumeration->GetVarDesc(i, &variable));
    EXPECT_EQ(expected[i].name, documentation(enumeration.get(), variable->memid, false));
    host::Variant value;
    // Converted to VT_I4 so the check holds whatever integer type the constant is stored as.
    VariantChangeType(value.get(), variable->lpvarValue, 0, VT_I4);
    EXPECT_EQ(expected[i].value, value->lVal);
    enumeration->ReleaseVarDesc(variable);
  }
}

TEST_F(TypeLibraryTest, CoclassImplementsBothInterfacesAndSourcesTheEvents) {
  ComPtr<ITypeInfo> coclass = info(CLSID_SpeechCtrl);
  ASSERT_TRUE(coclass);
  const TYPEATTR attributes = host::attributesOf(coclass.get());
  EXPECT_EQ(TKIND_COCLASS, attributes.typekind);
  // FCANCREATE allows the class to be created, and FCONTROL marks it as a control.
  EXPECT_TRUE(attributes.wTypeFlags & TYPEFLAG_FCANCREATE);
  EXPECT_TRUE(attributes.wTypeFlags & TYPEFLAG_FCONTROL);
  // Three implemented types, in order: ISpeechCtrl with no flags, ISpeechCtrl2 as the default
  // interface, and the events as the default source.
  ASSERT_EQ(3, attributes.cImplTypes);
  EXPECT_EQ(L"Talvik Voxlet for IBM ViaVoice 3", documentation(coclass.get(), MEMBERID_NIL, true));

  const struct {
    const IID* iid;
    INT flags;
  } expected[] = {{&IID_ISpeechCtrl, 0},
                  {&IID_ISpeechCtrl2, IMPLTYPEFLAG_FDEFAULT},
                  {&DIID__ISpeechCtrlEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}};
  for (UINT i = 0; i < 3; ++i) {
    HREFTYPE ref = 0;
    ComPtr<ITypeInfo> implemented;
    ASSERT_EQ(S_OK, coclass->GetRefTypeOfImplType(i, &ref));
    ASSERT_EQ(S_OK, coclass->GetRefTypeInfo(ref, implemented.put()));
    EXPECT_TRUE(IsEqualGUID(*expected[i].iid, host::attributesOf(implemented.get()).guid)) << i;
    // Starts at -1 so that a failed GetImplTypeFlags can't pass as a match.
    INT flags = -1;
    coclass->GetImplTypeFlags(i, &flags);
    EXPECT_EQ(expected[i].flags, flags) << i;
  }
}

TEST_F(TypeLibraryTest, EventsAreADispinterfaceOfFourMethods) {
  ComPtr<ITypeInfo> events = info(DIID__ISpeechCtrlEvents);
  ASSERT_TRUE(events);
  const TYPEATTR attributes = host::attributesOf(events.get());
  EXPECT_EQ(TKIND_DISPATCH, attributes.typekind);
  // A plain dispinterface, not the dispatch half of a dual one.
  EXPECT_FALSE(attributes.wTypeFlags & TYPEFLAG_FDUAL);
  EXPECT_EQ(L"_ISpeechCtrlEvents Interface", documentation(events.get(), MEMBERID_NIL, true));
  // A slot of 0 skips the offset check, as dispinterface methods are reached through Invoke.
  expectMembers(events.get(), kEvents, sizeof kEvents / sizeof kEvents[0], 0);
}

TEST_F(TypeLibraryTest, DualInterfacesAreMarkedDualAndAutomationCompatible) {
  const struct {
    const IID* iid;
    const wchar_t* help;
  } interfaces[] = {{&IID_ISpeechCtrl, L"ISpeechCtrl Interface"},
                    {&IID_ISpeechCtrl2, L"ISpeechCtrl2 Interface"}};
  for (const auto& tested : interfaces) {
    // The dispatch view and the vtable view of the same interface must both carry the dual flag;
    // only the vtable view is checked for automation compatibility.
    ComPtr<ITypeInfo> dispatchView = info(*tested.iid), vtableView = vtableInfo(*tested.iid);
    const TYPEATTR dispatch = host::attributesOf(dispatchView.get());
    EXPECT_EQ(TKIND_DISPATCH, dispatch.typekind);
    EXPECT_TRUE(dispatch.wTypeFlags & TYPEFLAG_FDUAL);
    const TYPEATTR vtable = host::attributesOf(vtableView.get());
    EXPECT_EQ(TKIND_INTERFACE, vtable.typekind);
    EXPECT_TRUE(vtable.wTypeFlags & TYPEFLAG_FDUAL);
    EXPECT_TRUE(vtable.wTypeFlags & TYPEFLAG_FOLEAUTOMATION);
    EXPECT_EQ(tested.help, documentation(dispatchView.get(), MEMBERID_NIL, true));
  }
}

TEST_F(TypeLibraryTest, SpeechCtrlMembersInVtableOrder) {
  ComPtr<ITypeInfo> vtable = vtableInfo(IID_ISpeechCtrl);
  ASSERT_TRUE(vtable);
  // After the three IUnknown and four IDispatch operations.
  expectMembers(vtable.get(), kSpeechCtrl, sizeof kSpeechCtrl / sizeof kSpeechCtrl[0], 7);
}

TEST_F(TypeLibraryTest, SpeechCtrl2ContinuesTheVtableOfSpeechCtrl) {
  ComPtr<ITypeInfo> vtable = vtableInfo(IID_ISpeechCtrl2);
  ASSERT_TRUE(vtable);
  HREFTYPE baseRef = 0;
  ComPtr<ITypeInfo> base;
  // Implemented type 0 of the vtable view is its base, which must be ISpeechCtrl.
  ASSERT_EQ(S_OK, vtable->GetRefTypeOfImplType(0, &baseRef));
  ASSERT_EQ(S_OK, vtable->GetRefTypeInfo(baseRef, base.put()));
  EXPECT_EQ(L"ISpeechCtrl", documentation(base.get(), MEMBERID_NIL, false));
  // ISpeechCtrl2's functions follow all 30 of ISpeechCtrl's, so its first one, the get of
  // Threshold, sits at slot 37.
  const size_t first = 7 + sizeof kSpeechCtrl / sizeof kSpeechCtrl[0];
  expectMembers(vtable.get(), kSpeechCtrl2, sizeof kSpeechCtrl2 / sizeof kSpeechCtrl2[0], first);
}

}  // namespace
