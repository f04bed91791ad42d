#include "host/net/Random.h"

#include <climits>
#include <cstring>

#include <openssl/rand.h>

bool HostNet_RandomBytes(void* out, size_t n)
{
    auto* at = static_cast<unsigned char*>(out);
    while (n != 0) {
        const int piece = n > INT_MAX ? INT_MAX : static_cast<int>(n);
        if (RAND_bytes(at, piece) != 1) {
            std::memset(out, 0, static_cast<size_t>(at - static_cast<unsigned char*>(out)) + n);
            return false;
        }
        at += piece;
        n -= static_cast<size_t>(piece);
    }
    return true;
}
