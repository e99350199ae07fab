/*
 * Asks the running module's version information for its file version, afresh on each call.
 */
#include "uAppVerInfo.h"

#include "KvVerInf.h"

std::string GetAppVersion() {
    return CreateModuleVersionInfo()->GetFileVersion();
}
