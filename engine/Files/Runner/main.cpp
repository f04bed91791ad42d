// The process entry of the game executable.

#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Platform/Sanitizers.h"

#if defined(LH_ADDRESS_SANITIZER)
// The system's D-Bus library, which SDL's video start-up uses on X11, keeps
// one allocation for the life of the process; sanitizer builds are told not
// to count it as a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
// The leak checker's watch of __tls_get_addr misreads glibc 2.36's dynamic
// TLS blocks and crashes at exit when a library thread (Mesa's, say) owns
// one at an unlucky address; without the watch the blocks are still found
// through the heap. The test programs carry the same default.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv)
{
    return Runner_Main(argc, argv);
}
