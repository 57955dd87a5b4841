// Test interface of the stand-in engine, exported by its smapi.dll next to the engine's own
// entry points. Tests load smapi.dll from the installed engine folder (the same module the
// control loads, so both see one engine state) and resolve these functions by name.
// The control never calls them.
#pragma once

#include "../../engine/api/EngineApi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define STANDIN_API __cdecl

/* Forced results ---------------------------------------------------------------------------
 * The next `times` calls of `entryPoint` (any exported engine name, including dmapi.dll and
 * VVRtkClients.dll calls) answer `result` without doing anything else; times < 0 forces it
 * until cleared. Forcing 0 makes a call succeed without effect. Forcing an entry point that
 * still has forced answers queues the new ones after them (11 four times, then 7 once). */
typedef void(STANDIN_API* StandinForceResult_fn)(const char* entryPoint, int32_t result,
                                                 int32_t times);
typedef void(STANDIN_API* StandinClearForcedResults_fn)(void);

/* Call log ---------------------------------------------------------------------------------
 * Every engine call is logged with its name and its input arguments in order, joined by ", "
 * (output pointers are not logged):
 *   numbers      decimal                       12, -4
 *   texts        in double quotes, bytes as given (code page 932 for Japanese)
 *   null pointers of any kind (texts, arrays, attribute lists): null
 *   handles      hexadecimal with 0x           0x1003a
 *   attributes   {name=value, ...}             {applicationName="App", windowHandle=0x1003a, connectionId=64251}
 *   word records [text/length, ...]            ["a"/2, "漢字"/3]
 *   tag arrays   [1, 2, 3]
 *   text arrays  ["a", null]
 *   bytes        <hex digits>                  <433a5c6100>
 *   the launch request of VVRtkClients_Launch  {clientId=3, options="x"}
 * StandinGetCall answers 1 and fills the two buffers (cut to their size, NUL-terminated) when
 * the call exists, else 0. */
typedef void(STANDIN_API* StandinClearCalls_fn)(void);
typedef uint32_t(STANDIN_API* StandinCallCount_fn)(void);
typedef int32_t(STANDIN_API* StandinGetCall_fn)(uint32_t index, char* name, uint32_t nameSize,
                                                char* arguments, uint32_t argumentsSize);

/* Sessions ---------------------------------------------------------------------------------- */
/* The open session whose "applicationName" equals `applicationName` (most recent first);
 * 0 when there is none. A null name gives the most recently opened session. */
typedef SmSession(STANDIN_API* StandinFindSession_fn)(const char* applicationName);
/* Drops the session's connection: every later call on it answers SM_RC_CONNECTION_LOST. */
typedef void(STANDIN_API* StandinDropConnection_fn)(SmSession session);

/* Raw messages -----------------------------------------------------------------------------
 * Builds an engine message from the description and posts it as WM_COMMAND (lParam = its
 * notification id) to the session's window. Every field is delivered as given, also malformed
 * ones (lengths that do not match the text, zero lengths, empty words). */
typedef struct StandinWordSpec {
  const char* spelling;        /* null: no spelling */
  int32_t spellingLength;      /* -1: the byte length of spelling */
  const char* vocab;           /* null: no vocabulary name */
  int32_t vocabLength;         /* -1: the byte length of vocab */
  int32_t tag;
  uint32_t attribute;          /* SM_WORD_ATTR_NUMBER for number words */
  const char* pronunciation;   /* null: empty pronunciation */
} StandinWordSpec;

typedef struct StandinAnnotationSpec {
  uint32_t type;
  int32_t number;              /* the value when text is null */
  const char* text;            /* the value when not null */
} StandinAnnotationSpec;

typedef struct StandinPhraseSpec {
  uint32_t wordCount;
  const StandinWordSpec* words;
} StandinPhraseSpec;

typedef struct StandinMessageSpec {
  uint32_t type;               /* SM_MSG_... */
  int32_t rc;                  /* what SmGetRc reports */
  uint32_t phraseState;        /* SM_PHRASE_REJECTED bit */
  uint32_t wordCount;
  const StandinWordSpec* words;
  int32_t pronunciationsRc;    /* what SmGetPronunciations answers (0: the words' pronunciations) */
  uint32_t annotationCount;
  const StandinAnnotationSpec* annotations;
  uint32_t alternativeCount;   /* alternatives served by SmSesQueryPhraseAlternatives */
  const StandinPhraseSpec* alternatives;
  int32_t endlessAlternatives; /* non-zero: never set SM_FLAG_NO_MORE */
  int16_t audioLevel;          /* 117 */
  int32_t micState;            /* 119: SM_MIC_ON or SM_MIC_OFF */
  int32_t focusState;          /* 120 */
  const char* application;     /* 120: the application that has the focus */
} StandinMessageSpec;

/* Answers 0 when the message was posted, else an SM_RC_ code. */
typedef int32_t(STANDIN_API* StandinPostMessage_fn)(SmSession session,
                                                    const StandinMessageSpec* message);

/* Utterances ------------------------------------------------------------------------------
 * Queues an utterance (text in the engine's code page) for the session; the next recognition
 * request takes it. confidence runs from 0 to 100; < 0 means a clear match (100). */
typedef int32_t(STANDIN_API* StandinSpeak_fn)(SmSession session, const char* utterance,
                                              int32_t confidence);

/* Forgets forced results and the call log. */
typedef void(STANDIN_API* StandinReset_fn)(void);

#ifdef __cplusplus
}
#endif
