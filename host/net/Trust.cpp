/*
 * Holds one process-wide path under a mutex; readers get their own copy, unaffected by later
 * changes.
 */
#include "host/net/Trust.h"

#include <mutex>

namespace {

std::mutex Lock;
std::string ExtraCAFile;

} // namespace

void HostNet_SetExtraCAFile(const std::string& path)
{
    std::lock_guard<std::mutex> guard(Lock);
    ExtraCAFile = path;
}

std::string HostNet_ExtraCAFile()
{
    std::lock_guard<std::mutex> guard(Lock);
    return ExtraCAFile;
}
