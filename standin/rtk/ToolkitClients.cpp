// VVRtkClients.dll: the run-time toolkit clients. Phase one answers that no client is provided.
#include <windows.h>

#include "../engine/Exports.h"
#include "../engine/SharedLog.h"

VOX_RTK_CALLS(STANDIN_DECLARE_RTK)

using standin::join;
using standin::num;

#define RTK_ENTER(name, arguments)                                                  \
  do {                                                                              \
    if (std::optional<int32_t> forced_ = ::standin::enterSharedCall(name, arguments)) \
      return *forced_;                                                              \
  } while (0)

STANDIN_EXPORT int32_t RTK_API VVRtkClients_Launch(const VVRtkLaunchRequest* request,
                                                   void* reserved1, void* reserved2) {
  RTK_ENTER("VVRtkClients_Launch", join({standin::launchRequest(request),
                                         standin::hexPtr(reserved1), standin::hexPtr(reserved2)}));
  return SM_RC_NOT_IMPLEMENTED;
}

STANDIN_EXPORT int32_t RTK_API VVRtkClients_IsClientAvailable(int32_t clientId) {
  RTK_ENTER("VVRtkClients_IsClientAvailable", num(clientId));
  return SM_RC_NOT_IMPLEMENTED;
}

STANDIN_EXPORT int32_t RTK_API VVRtkClients_IsClientRunning(int32_t clientId) {
  RTK_ENTER("VVRtkClients_IsClientRunning", num(clientId));
  return SM_RC_NOT_IMPLEMENTED;
}
