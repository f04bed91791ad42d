// The process entry of the game executable.

#include "engine/Files/Runner/Runner_Main.h"

int main(int argc, char** argv)
{
    return Runner_Main(argc, argv);
}
