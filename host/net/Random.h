#pragma once
// Unpredictable bytes from OpenSSL's CSPRNG, for values a peer must not be
// able to guess (WebSocket masking keys and upgrade keys). Any thread.

#include <cstddef>

// False when the generator could not give the bytes; *out is then cleared.
bool HostNet_RandomBytes(void* out, size_t n);
