// The automation members with the engine behind them: each converts its arguments, hands them to
// the recognition session and returns what the shared rules say (results in lVal, S_OK, new
// strings and arrays, array arguments of the wrong type refused).
#include <gtest/gtest.h>
#include <ocidl.h>

#include <functional>

#include "CaseLabels.h"
#include "EngineHost.h"

namespace {

using host::Bstr;
using host::Variant;

// True when any recorded argument string contains text as a substring, so tests match fragments
// rather than whole argument lists.
bool contains(const std::vector<std::string>& calls, const std::string& text) {
  for (const auto& call : calls) {
    if (call.find(text) != std::string::npos) return true;
  }
  return false;
}

class MembersTest : public host::EngineHostTest {};

TEST(MembersWithoutEngineTest, InitializeReportsTheMissingEngine) {
  // The inner scope releases the control before installEngine runs again, so later tests find the
  // engine in place.
  standin::uninstallEngine();
  {
    auto control = host::createControl();
    LONG result = 0;
    // Initialize still answers S_OK; the failure shows only in its result, -30000, and in the last
    // error description.
    ASSERT_EQ(S_OK, control->Initialize(&result));
    EXPECT_EQ(-30000, result);
    Bstr description;
    control->GetLastErrorDescription(description.put());
    EXPECT_EQ(L"ViaVoice is not installed yet.", host::text(description.get()));
    VARIANT_BOOL status = -1;
    control->get_MicStatus(&status);
    EXPECT_EQ(VARIANT_FALSE, status);
  }
  standin::installEngine();
}

TEST_F(MembersTest, InitializeOpensTheSessionUnderTheApplicationName) {
  // Set before initialize(), so the session is opened under this name; Terminate with result 0
  // must remove it again.
  Bstr name(L"VoxMembers");
  control->put_AppName(name.get());
  initialize();
  EXPECT_NE(0u, client->findSession("VoxMembers"));
  LONG result = -1;
  ASSERT_EQ(S_OK, control->Terminate(&result));
  EXPECT_EQ(0, result);
  EXPECT_EQ(0u, client->findSession("VoxMembers"));
}

TEST_F(MembersTest, InitNewRestoresTheSettingsWithoutTellingTheEngine) {
  // Three settings are set before the session and the threshold after it; clearCalls leaves only
  // what InitNew itself sends.
  ASSERT_EQ(S_OK, control->put_AudioSave(VARIANT_TRUE));
  ASSERT_EQ(S_OK, control->put_Rejection(VARIANT_FALSE));
  Bstr host(L"mic:2");
  ASSERT_EQ(S_OK, control->put_AudioHost(host.get()));
  initialize();
  ASSERT_EQ(S_OK, control->put_Threshold(7));
  client->clearCalls();

  auto persist = host::query<IPersistStreamInit>(control.get(), IID_IPersistStreamInit);
  ASSERT_TRUE(persist);
  ASSERT_EQ(S_OK, persist->InitNew());
  EXPECT_TRUE(argumentsOf("SmSesSet").empty());

  VARIANT_BOOL flag = 0;
  control->get_AudioSave(&flag);
  EXPECT_EQ(VARIANT_FALSE, flag);
  control->get_Rejection(&flag);
  EXPECT_EQ(VARIANT_TRUE, flag);
  Bstr hostAfter;
  control->get_AudioHost(hostAfter.put());
  EXPECT_EQ(L"", host::text(hostAfter.get()));
  // Threshold is back to "never set": the next Initialize leaves the engine's own in force.
  LONG result = -1;
  ASSERT_EQ(S_OK, control->Terminate(&result));
  client->clearCalls();
  ASSERT_EQ(S_OK, control->Initialize(&result));
  EXPECT_FALSE(contains(argumentsOf("SmSesSet"), ", 11, "));
}

TEST_F(MembersTest, InitializeExHandsTheUserOverInTheAnsiCodePage) {
  // Widened into the BSTR; the connect arguments must hold the same text converted by toAnsi, and
  // the null second argument becomes enrollId="".
  const char* name = localText("ユーザ", "Jos\xC3\xA9");
  Bstr user(standin::widen(name));
  LONG result = -1;
  ASSERT_EQ(S_OK, control->InitializeEx(user.get(), nullptr, &result));
  const auto connects = argumentsOf("SmSesConnect");
  ASSERT_FALSE(connects.empty());
  EXPECT_TRUE(contains(connects, "userId=\"" + standin::toAnsi(name) + "\"")) << connects.front();
  EXPECT_TRUE(contains(connects, "enrollId=\"\"")) << connects.front();
}

TEST_F(MembersTest, AudioHostReachesTheNextConnect) {
  Bstr audioHost(L"mixer1");
  control->put_AudioHost(audioHost.get());
  Bstr stored;
  control->get_AudioHost(stored.put());
  EXPECT_EQ(L"mixer1", host::text(stored.get()));
  // Cleared before initialize(), so the record holds both connects; the one after Terminate must
  // still carry the stored host.
  client->clearCalls();
  initialize();
  LONG result = -1;
  control->Terminate(&result);
  control->Initialize(&result);
  EXPECT_TRUE(contains(argumentsOf("SmSesConnect"), "audioHost=\"mixer1\""));
}

TEST_F(MembersTest, ThresholdReadsFiveWithoutASessionAndReachesTheEngineAtInitialize) {
  LONG threshold = 0;
  ASSERT_EQ(S_OK, control->get_Threshold(&threshold));
  // Without a session the threshold reads 5; 7 set before Initialize must appear as ", 11, 7" in
  // an SmSesSet.
  EXPECT_EQ(5, threshold);
  ASSERT_EQ(S_OK, control->put_Threshold(7));
  client->clearCalls();
  LONG result = -1;
  ASSERT_EQ(S_OK, control->Initialize(&result));
  EXPECT_TRUE(contains(argumentsOf("SmSesSet"), ", 11, 7"));
}

TEST_F(MembersTest, MicOnTakesAnyNonZeroValueAsTrue) {
  const struct {
    VARIANT_BOOL argument;
    VARIANT_BOOL status;
  } cases[] = {{VARIANT_TRUE, VARIANT_TRUE}, {VARIANT_FALSE, VARIANT_FALSE}, {1, VARIANT_TRUE}};
  initialize();
  for (const auto& tested : cases) {
    LONG result = -1;
    ASSERT_EQ(S_OK, control->MicOn(tested.argument, &result));
    EXPECT_EQ(0, result);
    VARIANT_BOOL status = 7;
    control->get_MicStatus(&status);
    EXPECT_EQ(tested.status, status) << tested.argument;
  }
}

TEST_F(MembersTest, FixedTextsAndSettingsThatOnlyReportZero) {
  Bstr version, release;
  control->getVersion(version.put());
  // A fixed version text; VV_Version must only be non-null, and the three settings answer S_OK
  // with result 0.
  EXPECT_EQ(L"3.3.2.1047", host::text(version.get()));
  control->get_VV_Version(release.put());
  EXPECT_NE(nullptr, release.get());
  LONG result = -1;
  EXPECT_EQ(S_OK, control->Delay(1, &result));
  EXPECT_EQ(0, result);
  result = -1;
  EXPECT_EQ(S_OK, control->SetDictMode(1, &result));
  EXPECT_EQ(0, result);
  result = -1;
  EXPECT_EQ(S_OK, control->SetUseAlternatives(1, &result));
  EXPECT_EQ(0, result);
}

TEST_F(MembersTest, ResultsBeforeAnyPhraseAreEmpty) {
  // No initialize() here: every array result must still be a valid empty one-dimensional array,
  // which stringsOf and longsOf check.
  Variant words, tags, annotations, annotationStrings, alternatives;
  control->ParsePhraseEx(tags.put(), words.put());
  control->PhraseAnnotation(annotations.put());
  control->PhraseAnnotaionString(annotationStrings.put());
  control->PhraseAlternatives(alternatives.put());
  EXPECT_TRUE(host::stringsOf(*words.get()).empty());
  EXPECT_TRUE(host::longsOf(*tags.get()).empty());
  EXPECT_TRUE(host::longsOf(*annotations.get()).empty());
  EXPECT_TRUE(host::stringsOf(*annotationStrings.get()).empty());
  EXPECT_TRUE(host::stringsOf(*alternatives.get()).empty());

  LONG count = -1, value = -1;
  control->XtraGetPhraseNum(&count);
  EXPECT_EQ(0, count);
  control->XtraPhraseAnnotation(0, &value);
  EXPECT_EQ(0, value);
  // A non-null sentinel, so the check proves a null BSTR is written.
  BSTR word = reinterpret_cast<BSTR>(1);
  control->XtraParsePhrase(0, &word);
  EXPECT_EQ(nullptr, word);
  Bstr vocabulary;
  control->PhraseVocabName(vocabulary.put());
  // text gives "<null>" for a null BSTR, so this expects an empty but non-null string.
  EXPECT_EQ(L"", host::text(vocabulary.get()));
  VARIANT_BOOL rejected = -1;
  control->IsReject(&rejected);
  EXPECT_EQ(VARIANT_FALSE, rejected);
}

TEST_F(MembersTest, ResultsOfAnAnnotatedPhrase) {
  initialize();
  const char* first = localText("赤", "red");
  const char* second = localText("い", "dish");
  const char* annotationText = localText("赤色", "crimson");
  const char* alternativeText = localText("朱", "scarlet");
  // Two words with tags 7 and 8, three annotations (a number, a text, a marker) and one
  // alternative phrase; post() delivers it to the control.
  StandinMessageSpec message =
      phrase(SM_MSG_ANNOTATED_PHRASE, {{first, "COLOR", 7}, {second, "COLOR", 8}});
  const StandinAnnotationSpec annotations[] = {{SM_ANNOTATION_NUMBER, 42, nullptr},
                                               {SM_ANNOTATION_TEXT, 0, ansi(annotationText)},
                                               {SM_ANNOTATION_MARKER, 5, nullptr}};
  // The count must match the three entries of annotations.
  message.annotationCount = 3;
  message.annotations = annotations;
  const StandinWordSpec alternativeWords[] = {
      {ansi(alternativeText), -1, ansi("COLOR"), -1, 9, 0, nullptr}};
  const StandinPhraseSpec alternative{1, alternativeWords};
  message.alternativeCount = 1;
  message.alternatives = &alternative;
  post(message);

  const std::wstring red = standin::widen(first), i = standin::widen(second);
  Variant words, tags, values, strings, alternatives;
  control->ParsePhraseEx(tags.put(), words.put());
  control->PhraseAnnotation(values.put());
  control->PhraseAnnotaionString(strings.put());
  control->PhraseAlternatives(alternatives.put());
  EXPECT_EQ((std::vector<std::wstring>{red, i}), host::stringsOf(*words.get()));
  EXPECT_EQ((std::vector<LONG>{7, 8}), host::longsOf(*tags.get()));
  // Only the number annotation reaches the numeric array and only the text annotation the string
  // array; the marker appears in neither.
  EXPECT_EQ((std::vector<LONG>{42}), host::longsOf(*values.get()));
  EXPECT_EQ((std::vector<std::wstring>{standin::widen(annotationText)}),
            host::stringsOf(*strings.get()));
  EXPECT_EQ((std::vector<std::wstring>{standin::widen(alternativeText)}),
            host::stringsOf(*alternatives.get()));

  const struct {
    LONG index;
    std::wstring word;
  } indexes[] = {{0, red}, {1, i}, {2, L"<null>"}, {-1, L"<null>"}};
  for (const auto& tested : indexes) {
    Bstr word;
    control->XtraParsePhrase(tested.index, word.put());
    EXPECT_EQ(tested.word, host::text(word.get())) << tested.index;
  }
  LONG count = 0, value = -1;
  control->XtraGetPhraseNum(&count);
  EXPECT_EQ(2, count);
  control->XtraPhraseAnnotation(0, &value);
  EXPECT_EQ(42, value);
  control->XtraPhraseAnnotation(1, &value);
  // Only index 0 has an annotation: index 1 gives 0 as a number and a null string.
  EXPECT_EQ(0, value);
  Bstr annotation, missing, firstAlternative, vocabulary;
  control->XtraPhraseAnnotationString(0, annotation.put());
  control->XtraPhraseAnnotationString(1, missing.put());
  control->XtraPhraseAlternatives(0, firstAlternative.put());
  control->PhraseVocabName(vocabulary.put());
  EXPECT_EQ(standin::widen(annotationText), host::text(annotation.get()));
  EXPECT_EQ(nullptr, missing.get());
  EXPECT_EQ(standin::widen(alternativeText), host::text(firstAlternative.get()));
  // The vocabulary name comes from the words' vocabulary, "COLOR".
  EXPECT_EQ(L"COLOR", host::text(vocabulary.get()));
  control->XtraGetPhraseAlternativesNum(&count);
  EXPECT_EQ(1, count);
}

TEST_F(MembersTest, IsRejectShowsTheEnginesMarkWhenRejectionIsOff) {
  // With rejection off, the engine's rejected mark must still reach IsReject.
  control->put_Rejection(VARIANT_FALSE);
  initialize();
  StandinMessageSpec message = phrase(SM_MSG_ANNOTATED_PHRASE, {{"red", "COLOR", 7}});
  message.phraseState = SM_PHRASE_REJECTED;
  post(message);
  VARIANT_BOOL rejected = 0;
  control->IsReject(&rejected);
  EXPECT_EQ(VARIANT_TRUE, rejected);
}

TEST_F(MembersTest, TextAlternatesRefusesEverythingButAnArrayOfLong) {
  SAFEARRAY* strings = host::stringArray({L"a"});
  SAFEARRAY* longs = host::longArray({1, 2});
  // A scalar, an array of BSTR, a by-reference array of long and an array of VARIANT: each must be
  // refused.
  VARIANT cases[4];
  for (VARIANT& value : cases) VariantInit(&value);
  cases[0].vt = VT_I4;
  cases[0].lVal = 1;
  cases[1].vt = VT_ARRAY | VT_BSTR;
  cases[1].parray = strings;
  cases[2].vt = VT_BYREF | VT_ARRAY | VT_I4;
  cases[2].pparray = &longs;
  cases[3].vt = VT_ARRAY | VT_VARIANT;
  cases[3].parray = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  for (VARIANT& tested : cases) {
    VARIANT result;
    // Only vt is set; refusing must leave the result untouched.
    result.vt = VT_ERROR;  // must stay as it is
    EXPECT_EQ(E_INVALIDARG, control->TextAlternates(tested, &result)) << tested.vt;
    EXPECT_EQ(VT_ERROR, result.vt);
  }
  // cases[0] owns nothing and cases[2] borrows longs, which is reused below, so only these two
  // arrays are freed here.
  SafeArrayDestroy(cases[3].parray);
  SafeArrayDestroy(strings);

  VARIANT tags;
  VariantInit(&tags);
  tags.vt = VT_ARRAY | VT_I4;
  // Borrowed by a plain VARIANT that is never cleared, so longs is destroyed by hand.
  tags.parray = longs;
  Variant none;
  ASSERT_EQ(S_OK, control->TextAlternates(tags, none.put()));  // no session: no alternatives
  EXPECT_TRUE(host::stringsOf(*none.get()).empty());
  SafeArrayDestroy(longs);
}

TEST_F(MembersTest, TextAlternatesReadsTheIndexesFromZero) {
  initialize();
  const struct {
    LONG lowerBound;
    const char* tags;
  } cases[] = {{0, "[10, 20]"}, {1, "[0, 10]"}};
  for (const auto& tested : cases) {
    client->clearCalls();
    VARIANT tags;
    tags.vt = VT_ARRAY | VT_I4;
    tags.parray = host::longArray({10, 20}, tested.lowerBound);
    Variant alternatives;
    EXPECT_EQ(S_OK, control->TextAlternates(tags, alternatives.put()));
    // Even so, the answer must be an array of BSTR.
    EXPECT_EQ(VT_ARRAY | VT_BSTR, alternatives->vt);
    EXPECT_TRUE(contains(argumentsOf("SmSesQueryAlternates"), tested.tags)) << tested.lowerBound;
    // tags is a plain VARIANT, so its array is freed here.
    SafeArrayDestroy(tags.parray);
  }
}

// ---- members of subsystems that are not built yet -----------------------------------------------

// One member called with the arguments of a case; the long result goes to the second argument.
struct MemberCall {
  // Names the case; cases::ByLabel turns it into the test's name.
  const char* label;
  // Calls one member on the control with the case's arguments, writing the long result through the
  // pointer.
  std::function<HRESULT(ISpeechCtrl2*, LONG*)> call;
};

// An empty one-dimensional array argument of the given element type, freed with the owner.
struct ArrayArgument : Variant {
  // Zero elements, lower bound 0; the Variant base frees the array.
  explicit ArrayArgument(VARTYPE element) {
    get()->vt = VT_ARRAY | element;
    get()->parray = SafeArrayCreateVector(element, 0, 0);
  }
};

// Each member gets null strings, zero numbers or empty arrays; the test expects E_NOTIMPL whatever
// arguments are passed.
std::vector<MemberCall> pendingCases() {
  return {
      {"VocabLoad", [](ISpeechCtrl2* c, LONG* r) { return c->VocabLoad(nullptr, nullptr, r); }},
      {"VocabLoadEx",
       [](ISpeechCtrl2* c, LONG* r) { return c->VocabLoadEx(nullptr, nullptr, 0, r); }},
      {"VocabUnload", [](ISpeechCtrl2* c, LONG* r) { return c->VocabUnload(nullptr, r); }},
      {"VocabEnable", [](ISpeechCtrl2* c, LONG* r) { return c->VocabEnable(nullptr, r); }},
      {"VocabDisable", [](ISpeechCtrl2* c, LONG* r) { return c->VocabDisable(nullptr, r); }},
      {"VocabAddWord",
       [](ISpeechCtrl2* c, LONG* r) {
         // Lives only for the call; VocabAddWord takes the VARIANT by value, while PlayWords and
         // others below take its address.
         ArrayArgument words(VT_BSTR);
         return c->VocabAddWord(nullptr, *words.get(), r);
       }},
      {"VocabRemoveWord",
       [](ISpeechCtrl2* c, LONG* r) {
         ArrayArgument words(VT_BSTR);
         return c->VocabRemoveWord(nullptr, *words.get(), r);
       }},
      {"AddPersonalPool",
       [](ISpeechCtrl2* c, LONG* r) {
         return c->AddPersonalPool(nullptr, nullptr, nullptr, 0, r);
       }},
      {"SetAudioSourceParam",
       [](ISpeechCtrl2* c, LONG* r) { return c->SetAudioSourceParam(nullptr, r); }},
      {"PlayWords",
       [](ISpeechCtrl2* c, LONG* r) {
         ArrayArgument tags(VT_I4);
         return c->PlayWords(tags.get(), 0, r);
       }},
      {"WordCorrection",
       [](ISpeechCtrl2* c, LONG* r) {
         ArrayArgument tags(VT_I4), spellings(VT_BSTR), pronunciations(VT_BSTR);
         return c->WordCorrection(tags.get(), spellings.get(), pronunciations.get(), 0, r);
       }},
      {"DiscardAudioData", [](ISpeechCtrl2* c, LONG* r) { return c->DiscardAudioData(r); }},
      {"SaveWords",
       [](ISpeechCtrl2* c, LONG* r) {
         ArrayArgument tags(VT_I4);
         return c->SaveWords(tags.get(), nullptr, r);
       }},
      {"SetPool", [](ISpeechCtrl2* c, LONG* r) { return c->SetPool(nullptr, nullptr, 0, r); }},
      {"SetHttpFtpMode", [](ISpeechCtrl2* c, LONG* r) { return c->SetHttpFtpMode(1, r); }},
      {"CopyPersonalVocabulary",
       [](ISpeechCtrl2* c, LONG* r) { return c->CopyPersonalVocabulary(nullptr, nullptr, r); }},
      {"CopyUserFile",
       [](ISpeechCtrl2* c, LONG* r) { return c->CopyUserFile(nullptr, nullptr, r); }},
      {"VVRtkClients_Launch",
       [](ISpeechCtrl2* c, LONG* r) { return c->VVRtkClients_Launch(1, nullptr, r); }},
      {"VVRtkClients_IsClientAvailable",
       [](ISpeechCtrl2* c, LONG* r) { return c->VVRtkClients_IsClientAvailable(1, r); }},
      {"VVRtkClients_IsClientRunning",
       [](ISpeechCtrl2* c, LONG* r) { return c->VVRtkClients_IsClientRunning(1, r); }},
      {"XtraGetUserListNum", [](ISpeechCtrl2* c, LONG* r) { return c->XtraGetUserListNum(r); }},
  };
}

class PendingMembersTest : public host::EngineHostTest,
                           public ::testing::WithParamInterface<MemberCall> {};

// The result is preset to 12345 and must stay unchanged, and the client's record must hold no
// call.
TEST_P(PendingMembersTest, AnswerNotImplementedAndCallNothing) {
  initialize();
  LONG result = 12345;
  EXPECT_EQ(E_NOTIMPL, GetParam().call(control.get(), &result));
  EXPECT_EQ(12345, result);
  EXPECT_TRUE(client->calls().empty());
}

// One test per entry of pendingCases, named by label.
INSTANTIATE_TEST_SUITE_P(Members, PendingMembersTest, ::testing::ValuesIn(pendingCases()),
                         cases::ByLabel());

TEST_F(MembersTest, PendingMembersWithStringResultsAnswerNotImplemented) {
  // A non-null sentinel that all four calls must leave as it is.
  BSTR text = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(E_NOTIMPL, control->GetViaVoicePath(&text));
  EXPECT_EQ(E_NOTIMPL, control->GetCurrentUserID(&text));
  EXPECT_EQ(E_NOTIMPL, control->XtraGetUserList(0, &text));
  EXPECT_EQ(E_NOTIMPL, control->XtraGetUserIdList(0, &text));
  EXPECT_EQ(reinterpret_cast<BSTR>(1), text);
  VARIANT ids, names;
  // Both preset to VT_ERROR; names must still hold it after GetUserList.
  ids.vt = names.vt = VT_ERROR;
  EXPECT_EQ(E_NOTIMPL, control->GetUserList(&ids, &names));
  EXPECT_EQ(VT_ERROR, names.vt);
}

// ---- array arguments of the wrong type ----------------------------------------------------------

std::vector<MemberCall> wrongArrayCases() {
  // Each case passes one argument of a shape the member must refuse, with the other arguments as
  // in pendingCases.
  return {
      {"VocabAddWordArrayOfVariants",
       [](ISpeechCtrl2* c, LONG* r) {
         ArrayArgument words(VT_VARIANT);
         return c->VocabAddWord(nullptr, *words.get(), r);
       }},
      {"VocabRemoveWordSingleString",
       [](ISpeechCtrl2* c, LONG* r) {
         // A single BSTR, not an array.
         Variant word;
         *word.get() = host::stringValue(L"word");
         return c->VocabRemoveWord(nullptr, *word.get(), r);
       }},
      {"PlayWordsArrayByReference",
       [](ISpeechCtrl2* c, LONG* r) {
         ArrayArgument held(VT_I4);
         VARIANT reference;
         reference.vt = VT_BYREF | VT_ARRAY | VT_I4;
         // held keeps the array alive; the reference points at its parray, so only the
         // by-reference shape differs.
         reference.pparray = &held->parray;
         return c->PlayWords(&reference, 3, r);
       }},
      {"WordCorrectionSpellingsOfLong",
       [](ISpeechCtrl2* c, LONG* r) {
         // Only the spellings are of the wrong element type, so the refusal comes from them alone.
         ArrayArgument tags(VT_I4), spellings(VT_I4), pronunciations(VT_BSTR);
         return c->WordCorrection(tags.get(), spellings.get(), pronunciations.get(), 0, r);
       }},
      {"SaveWordsArrayOfStrings",
       [](ISpeechCtrl2* c, LONG* r) {
         // Tags of BSTR where longs are expected.
         ArrayArgument tags(VT_BSTR);
         return c->SaveWords(tags.get(), nullptr, r);
       }},
  };
}

class WrongArrayTest : public host::EngineHostTest,
                       public ::testing::WithParamInterface<MemberCall> {};

// Refused with E_INVALIDARG, with the result unchanged and nothing in the client's record.
TEST_P(WrongArrayTest, IsRefusedWithoutTouchingAnything) {
  initialize();
  LONG result = 12345;
  EXPECT_EQ(E_INVALIDARG, GetParam().call(control.get(), &result));
  EXPECT_EQ(12345, result);
  EXPECT_TRUE(client->calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Members, WrongArrayTest, ::testing::ValuesIn(wrongArrayCases()),
                         cases::ByLabel());

}  // namespace
