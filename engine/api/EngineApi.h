// The speech engine's C interface as this product uses it: record layouts, constants and the
// signature of every entry point of smapi.dll, dmapi.dll and VVRtkClients.dll.
//
// The control resolves these entry points by name at run time (EngineEntryPoints); the stand-in
// engine under standin/ exports them. Each entry point list is an X-macro so that the table of
// function pointers, the name lookups and the stand-in's exports come from one place.
//
// Conventions: every call returns a 32-bit result code, 0 on success. Session calls take the
// session handle first and, where they answer, a reply handle last; the reader calls (SmGet...)
// take such a reply apart. Texts are ANSI in the engine's code page (932 on Japanese systems).
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SM_API __stdcall       /* speech manager and dictation macros */
#define RTK_API __cdecl        /* toolkit clients use the C calling convention */

/* ---- handles ---------------------------------------------------------------------------- */

typedef uint32_t SmSession;               /* engine session handle */
typedef struct SmMessageData* SmMessage;  /* a reply or a notification, owned by the engine */
typedef intptr_t SmNotifyId;              /* lParam of the WM_COMMAND that announces a message */

/* ---- result codes ----------------------------------------------------------------------- */

enum {
  SM_RC_OK = 0,
  SM_RC_CONNECTION_LOST = -4,     /* the session has been lost */
  SM_RC_INVALID_ARGUMENT = 2,
  SM_RC_NOT_CONNECTED = 5,
  SM_RC_BAD_SESSION = 6,
  SM_RC_NOT_IMPLEMENTED = 9,      /* entry point not provided by this engine build */
  SM_RC_MIC_BUSY = 11,            /* microphone busy: try again */
  SM_RC_NO_SUCH_VOCAB = 40,
  SM_RC_NO_SUCH_ITEM = 41,
  SM_RC_NO_MESSAGE = 50,
  SM_RC_NO_DATA = 51,             /* the message does not carry the item asked for */
  SM_RC_NO_AUDIO = 52,            /* no audio is kept for the words asked for */
  SM_RC_VOCAB_EXISTS = 43,        /* a vocabulary of that name is already defined */
  SM_RC_WORDS_NOT_IN_POOL = 81,
  SM_RC_CANNOT_LOAD = 83,         /* grammar file missing, corrupt or truncated; words not added */
  SM_RC_FILE_ERROR = 85,          /* a file named to the engine cannot be read or written */
  SM_RC_VERSION_MISMATCH = 90,
  SM_RC_NO_SUCH_USER = 95
};

/* ---- engine items (SmSesSet / SmSesQuery) -------------------------------------------------- */

enum {
  SM_ITEM_SAVE_AUDIO = 1,
  SM_ITEM_THRESHOLD = 11,          /* rejection threshold, 0 to 10 */
  SM_ITEM_NOTIFY_AUDIO_LEVEL = 12,
  SM_ITEM_NOTIFY_MIC = 14,
  SM_ITEM_NOTIFY_FOCUS = 15,
  SM_ITEM_KEEP_ENGINE = 42         /* 0: let the engine stop when this session closes */
};

enum { SM_DEFAULT_USER = 0, SM_DEFAULT_TASK = 2 };  /* SmSesQueryDefault selectors */

/* ---- message types ----------------------------------------------------------------------- */

enum {
  SM_MSG_DICTATED_PHRASE = 105,
  SM_MSG_PHRASE = 106,
  SM_MSG_AUDIO_LEVEL = 117,
  SM_MSG_MIC_STATE = 119,
  SM_MSG_FOCUS_STATE = 120,
  SM_MSG_REQUEST_MIC_ON = 122,
  SM_MSG_REQUEST_MIC_OFF = 123,
  SM_MSG_ANNOTATED_PHRASE = 175,
  SM_MSG_REPLY = 200               /* the reply of a call, not posted */
};

enum { SM_PHRASE_REJECTED = 2 };      /* phrase state bit */
enum { SM_FLAG_NO_MORE = 8 };         /* SmGetFlags bit on the last alternative reply */
enum { SM_MIC_ON = 0, SM_MIC_OFF = 1 };  /* SmGetMicState */
enum { SM_FOCUS_GRANTED = 1, SM_FOCUS_RELEASED = 2 };  /* SmGetFocusState reasons */

enum {                                /* SmGetAnnotations types */
  SM_ANNOTATION_MARKER = 1,
  SM_ANNOTATION_NUMBER = 2,
  SM_ANNOTATION_TEXT = 4
};

enum { SM_WORD_ATTR_NUMBER = 0x100 }; /* word attribute: the word belongs to a spoken number */

enum {                                /* SmSesPlayWords options */
  SM_PLAY_SEPARATE = 1,
  SM_PLAY_CONTIGUOUS = 2,
  SM_PLAY_WITH_SILENCE = 4,
  SM_PLAY_SAVE_WAVFILE = 8
};

/* ---- records ----------------------------------------------------------------------------- */

/* Connection attribute: a name and a value, a text pointer or a number/handle as it is. */
typedef struct SmAttribute {
  const char* name;
  intptr_t value;
} SmAttribute;

/* Word of a recognised phrase (24 bytes in the 32-bit layout). */
typedef struct SmPhraseWord {
  int32_t tag;
  uint32_t attribute;        /* handed to the dictation-macro calls */
  int16_t score;
  int16_t spellingLength;
  const char* spelling;
  int16_t vocabLength;
  const char* vocab;
} SmPhraseWord;

/* Annotation of an annotated phrase (8 bytes in the 32-bit layout). */
typedef struct SmAnnotation {
  uint32_t type;
  union {
    int32_t number;
    const char* text;
  } value;
} SmAnnotation;

/* Word of a vocabulary call (define, add, remove, words not in the pool). */
typedef struct EngineWord {
  uint32_t flags;
  uint16_t length;
  const char* spelling;
} EngineWord;

/* Formatted form of one word (DmGetMacroEx). */
typedef struct DmFormattedWord {
  uint32_t kind;
  uint32_t length;
  const char* text;
} DmFormattedWord;

/* One item of a flushed number (DmFlushEx); 72 bytes in the 32-bit layout. */
typedef struct DmFlushedItem {
  uint32_t kind;
  uint32_t length;
  const char* text;
  int32_t tag;
  uint32_t attribute;
  char reserved[72 - 20];
} DmFlushedItem;

/* Toolkit launch request, passed by address. */
typedef struct VVRtkLaunchRequest {
  int32_t clientId;
  const char* options;
} VVRtkLaunchRequest;

#if defined(__cplusplus) && !defined(_WIN64)
static_assert(sizeof(SmAttribute) == 8, "attribute is 8 bytes");
static_assert(sizeof(SmPhraseWord) == 24, "phrase word record is 24 bytes");
static_assert(offsetof(SmPhraseWord, tag) == 0, "tag at 0");
static_assert(offsetof(SmPhraseWord, attribute) == 4, "attribute at 4");
static_assert(offsetof(SmPhraseWord, spellingLength) == 10, "spelling length at 10");
static_assert(offsetof(SmPhraseWord, spelling) == 12, "spelling at 12");
static_assert(offsetof(SmPhraseWord, vocabLength) == 16, "vocabulary length at 16");
static_assert(offsetof(SmPhraseWord, vocab) == 20, "vocabulary at 20");
static_assert(sizeof(SmAnnotation) == 8, "annotation record is 8 bytes");
static_assert(offsetof(SmAnnotation, value) == 4, "annotation value at 4");
static_assert(offsetof(EngineWord, length) == 4 && offsetof(EngineWord, spelling) == 8, "word");
static_assert(offsetof(DmFormattedWord, text) == 8, "formatted text at 8");
static_assert(sizeof(DmFlushedItem) == 72, "flushed item is 72 bytes");
static_assert(offsetof(DmFlushedItem, text) == 8, "flushed text at 8");
#endif

/* ---- entry points -------------------------------------------------------------------------
 * X(name, parameter list) for calls returning int32_t with the SM_API convention. */

/* smapi.dll, session calls and reply readers (the control). */
#define VOX_SMAPI_SESSION_CALLS(X)                                                                \
  X(SmSesOpen, (SmSession* session, uint32_t attributeCount, const SmAttribute* attributes))      \
  X(SmSesConnect, (SmSession session, uint32_t attributeCount, const SmAttribute* attributes,     \
                   SmMessage* reply))                                                             \
  X(SmSesDisconnect, (SmSession session, uint32_t attributeCount, const SmAttribute* attributes)) \
  X(SmSesClose, (SmSession session))                                                              \
  X(SmSesSet, (SmSession session, uint32_t item, int32_t value, SmMessage* reply))                \
  X(SmSesQuery, (SmSession session, uint32_t item, SmMessage* reply))                             \
  X(SmSesQueryDefault, (SmSession session, uint32_t selector, SmMessage* reply))                  \
  X(SmSesQueryLanguages, (SmSession session, SmMessage* reply))                                   \
  X(SmSesQuerySessions, (SmSession session, SmMessage* reply))                                    \
  X(SmSesRequestFocus, (SmSession session, SmMessage* reply))                                     \
  X(SmSesReleaseFocus, (SmSession session, SmMessage* reply))                                     \
  X(SmSesMicOn, (SmSession session, SmMessage* reply))                                            \
  X(SmSesMicOff, (SmSession session, SmMessage* reply))                                           \
  X(SmSesRecognizeNextWord, (SmSession session, SmMessage* reply))                                \
  X(SmSesHaltRecognizer, (SmSession session, SmMessage* reply))                                   \
  X(SmSesReceiveMsg, (SmSession session, SmNotifyId id, SmMessage* message))                      \
  X(SmSesQueryAlternates, (SmSession session, uint32_t tagCount, const int32_t* tags,             \
                           SmMessage* reply))                                                     \
  X(SmSesQueryPhraseAlternatives, (SmSession session, uint32_t which, SmMessage* reply))          \
  X(SmSesDefineGrammar, (SmSession session, const char* vocab, const char* path, uint32_t flags,  \
                         SmMessage* reply))                                                       \
  X(SmSesDefineVocab, (SmSession session, const char* vocab, uint32_t wordCount,                  \
                       EngineWord* const* words, SmMessage* reply))                               \
  X(SmSesUndefineVocab, (SmSession session, const char* vocab, SmMessage* reply))                 \
  X(SmSesEnableVocab, (SmSession session, const char* vocab, SmMessage* reply))                   \
  X(SmSesDisableVocab, (SmSession session, const char* vocab, SmMessage* reply))                  \
  X(SmSesQueryVocabs, (SmSession session, SmMessage* reply))                                      \
  X(SmSesAddToVocab, (SmSession session, const char* vocab, uint32_t wordCount,                   \
                      EngineWord* const* words, SmMessage* reply))                                \
  X(SmSesRemoveFromVocab, (SmSession session, const char* vocab, uint32_t wordCount,              \
                           EngineWord* const* words, SmMessage* reply))                           \
  X(SmSesAddPronunciation, (SmSession session, const char* word, const char* pronunciation,       \
                            int32_t reserved, int32_t pool, int32_t kind, SmMessage* reply))      \
  X(SmSesPlayWords, (SmSession session, uint32_t tagCount, const int32_t* tags, uint32_t options, \
                     SmMessage* reply))                                                           \
  X(SmSesDiscardData, (SmSession session, SmMessage* reply))                                      \
  X(SmSesSetDirectory, (SmSession session, uint32_t which, const char* fileName,                  \
                        SmMessage* reply))                                                        \
  X(SmSesSetBinary, (SmSession session, uint32_t item, uint32_t byteCount, const void* bytes,     \
                     SmMessage* reply))                                                           \
  X(SmSesQueryUsers, (SmSession session, SmMessage* reply))                                       \
  X(SmGetItemValue, (SmMessage reply, uint32_t* item, int32_t* value))                            \
  X(SmGetUserId, (SmMessage reply, const char** userId))                                          \
  X(SmGetTask, (SmMessage reply, const char** task))                                              \
  X(SmGetLanguages, (SmMessage reply, uint32_t* count, const char* const** languages))            \
  X(SmGetCodepage, (SmMessage reply, uint32_t* codePage))                                         \
  X(SmReturnRcDescription, (int32_t rc, const char** description))                                \
  X(SmGetMsgType, (SmMessage message, uint32_t* type))                                            \
  X(SmGetRc, (SmMessage message, int32_t* rc))                                                    \
  X(SmGetPhraseState, (SmMessage message, uint32_t* state))                                       \
  X(SmGetFirmWords, (SmMessage message, uint32_t* count, SmPhraseWord** words))                   \
  X(SmGetAnnotations, (SmMessage message, uint32_t* count, SmAnnotation** annotations))           \
  X(SmGetPronunciations, (SmMessage message, uint32_t* count, const char* const** pronunciations)) \
  X(SmGetAudioLevel, (SmMessage message, int16_t* level))                                         \
  X(SmGetMicState, (SmMessage message, int32_t* state))                                           \
  X(SmGetFocusState, (SmMessage message, int32_t* reason))                                        \
  X(SmGetApplication, (SmMessage message, const char** application))                             \
  X(SmGetApplications, (SmMessage reply, uint32_t* count, const char* const** applications))      \
  X(SmGetAlternates, (SmMessage reply, uint32_t* count, SmPhraseWord** words))                    \
  X(SmGetFlags, (SmMessage reply, uint32_t* flags))                                               \
  X(SmGetVocabList, (SmMessage reply, uint32_t* count, const char* const** vocabs))               \
  X(SmGetVocWords, (SmMessage reply, uint32_t* count, EngineWord** words))                        \
  X(SmGetUsers, (SmMessage reply, uint32_t* count, const char* const** names))                    \
  X(SmGetUserIds, (SmMessage reply, uint32_t* count, const char* const** userIds))                \
  X(SmWordCorrection, (uint32_t tagCount, const int32_t* tags, uint32_t spellingCount,            \
                       const char* const* spellings, const char* const* pronunciations,           \
                       int32_t newPronunciation, SmMessage* reply))

/* smapi.dll, calls without a session handle (the Director extension): one connection per
 * process, the one most recently opened on the calling thread. */
#define VOX_SMAPI_PLAIN_CALLS(X)                                                                  \
  X(SmApiVersionCheck, (const char* version))                                                     \
  X(SmOpen, (uint32_t attributeCount, const SmAttribute* attributes))                             \
  X(SmConnect, (uint32_t attributeCount, const SmAttribute* attributes, SmMessage* reply))        \
  X(SmDisconnect, (uint32_t attributeCount, const SmAttribute* attributes))                       \
  X(SmClose, (void))                                                                              \
  X(SmSet, (uint32_t item, int32_t value, SmMessage* reply))                                      \
  X(SmQuery, (uint32_t item, SmMessage* reply))                                                   \
  X(SmDefineGrammar, (const char* vocab, const char* path, uint32_t flags, SmMessage* reply))     \
  X(SmDefineVocab, (const char* vocab, uint32_t wordCount, EngineWord* const* words,              \
                    SmMessage* reply))                                                            \
  X(SmQueryVocabs, (SmMessage* reply))                                                            \
  X(SmUndefineVocab, (const char* vocab, SmMessage* reply))                                       \
  X(SmEnableVocab, (const char* vocab, SmMessage* reply))                                         \
  X(SmDisableVocab, (const char* vocab, SmMessage* reply))                                        \
  X(SmRequestFocus, (SmMessage* reply))                                                           \
  X(SmMicOn, (SmMessage* reply))                                                                  \
  X(SmMicOff, (SmMessage* reply))                                                                 \
  X(SmRecognizeNextWord, (SmMessage* reply))                                                      \
  X(SmHaltRecognizer, (SmMessage* reply))                                                         \
  X(SmReceiveMsg, (SmNotifyId id, SmMessage* message))                                            \
  X(SmQueryPhraseAlternatives, (uint32_t which, SmMessage* reply))

/* dmapi.dll, dictation macros. DmIsNumberFlagged answers 1 (number word) or 0. */
#define VOX_DMAPI_CALLS(X)                                                                        \
  X(DmOpen, (uint32_t flags, const char* userId, const char* task, const char* language,          \
             uint32_t* macroHandle))                                                              \
  X(DmClose, (uint32_t macroHandle))                                                              \
  X(DmIsNumberFlagged, (uint32_t macroHandle, uint32_t attribute))                                \
  X(DmGetMacroEx, (uint32_t macroHandle, const char* spelling, const char* pronunciation,         \
                   uint32_t attribute, int32_t tag, int32_t options, DmFormattedWord** formatted)) \
  X(DmFlushEx, (uint32_t macroHandle, int32_t options, uint32_t* count, DmFlushedItem** items))

/* dmapi.dll, release calls: they return nothing. */
#define VOX_DMAPI_RELEASE_CALLS(X)                                                                \
  X(DmFreeMacro, (DmFormattedWord * formatted))                                                   \
  X(DmFreeMacroEx, (uint32_t count, DmFlushedItem* items))

/* VVRtkClients.dll, toolkit clients (C calling convention). */
#define VOX_RTK_CALLS(X)                                                                          \
  X(VVRtkClients_Launch, (const VVRtkLaunchRequest* request, void* reserved1, void* reserved2))   \
  X(VVRtkClients_IsClientAvailable, (int32_t clientId))                                           \
  X(VVRtkClients_IsClientRunning, (int32_t clientId))

/* Function pointer types: <name>_fn. */
#define VOX_DECLARE_SM_FN(name, params) typedef int32_t(SM_API* name##_fn) params;
#define VOX_DECLARE_VOID_FN(name, params) typedef void(SM_API* name##_fn) params;
#define VOX_DECLARE_RTK_FN(name, params) typedef int32_t(RTK_API* name##_fn) params;
VOX_SMAPI_SESSION_CALLS(VOX_DECLARE_SM_FN)
VOX_SMAPI_PLAIN_CALLS(VOX_DECLARE_SM_FN)
VOX_DMAPI_CALLS(VOX_DECLARE_SM_FN)
VOX_DMAPI_RELEASE_CALLS(VOX_DECLARE_VOID_FN)
VOX_RTK_CALLS(VOX_DECLARE_RTK_FN)
#undef VOX_DECLARE_SM_FN
#undef VOX_DECLARE_VOID_FN
#undef VOX_DECLARE_RTK_FN

#ifdef __cplusplus
}
#endif
