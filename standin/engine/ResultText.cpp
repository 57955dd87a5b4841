/*
 * Maps each engine result code to a fixed English sentence. The pointer returned is a string
 * literal, so it stays valid for the life of the program and is never freed by the caller.
 */
#include "ResultText.h"

#include "../../engine/api/EngineApi.h"

namespace standin {

const char* resultText(int32_t rc) {
  switch (rc) {
    case SM_RC_OK: return "The call completed successfully.";
    case SM_RC_CONNECTION_LOST: return "The connection to the speech engine has been lost.";
    case SM_RC_INVALID_ARGUMENT: return "An argument of the call is not valid.";
    case SM_RC_NOT_CONNECTED: return "The session is not connected to the speech engine.";
    case SM_RC_BAD_SESSION: return "The session handle is not valid.";
    case SM_RC_NOT_IMPLEMENTED: return "This function is not available in this engine.";
    case SM_RC_MIC_BUSY: return "The microphone is busy; try again.";
    case SM_RC_NO_SUCH_VOCAB: return "The vocabulary is not defined.";
    case SM_RC_NO_SUCH_ITEM: return "The engine has no such setting.";
    case SM_RC_NO_MESSAGE: return "The message is not available.";
    case SM_RC_NO_DATA: return "The message does not carry the requested data.";
    case SM_RC_WORDS_NOT_IN_POOL: return "Some words are not in the pronunciation pool.";
    case SM_RC_CANNOT_LOAD: return "The grammar file cannot be loaded.";
    case SM_RC_VERSION_MISMATCH: return "The interface version is not supported.";
    case SM_RC_NO_SUCH_USER: return "The user is not known to the speech engine.";
    // Any code not listed above gets this generic text, so callers never receive a null pointer.
    default: return "Unknown speech engine error.";
  }
}

}  // namespace standin
