// The process entry of the game executable.

#include "engine/Files/Runner/Runner_Main.h"

#if defined(__SANITIZE_ADDRESS__)
// The system's D-Bus library, which SDL's video start-up uses on X11, keeps
// one allocation for the life of the process; sanitizer builds are told not
// to count it as a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv)
{
    return Runner_Main(argc, argv);
}
