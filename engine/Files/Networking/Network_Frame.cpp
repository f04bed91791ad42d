#include "engine/Files/Networking/Network_Frame.h"

void Network_Poll() {}
void NetworkManager_Process() {}
void Socket_FreeAll() {}
