#pragma once
// The one setting of extra trust every TLS client of the host layer reads:
// a PEM file whose certificates are trusted beside the system's store.
// Certificate and host checks are never turned off. Any thread.

#include <string>

// "" trusts the system's store alone.
void HostNet_SetExtraCAFile(const std::string& path);
std::string HostNet_ExtraCAFile();
