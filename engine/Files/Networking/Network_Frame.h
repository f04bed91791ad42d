#pragma once
// The network subsystem's part in the frame and at shutdown. Main thread only.

// Once per frame, after Begin Step: connects, handshakes, reads of client
// sockets, the servers' accept and read loops and the reliable-UDP timers.
void Network_Poll();
// After the particles, in live-wallpaper mode: the wallpaper link's messages.
void NetworkManager_Process();
// Shutdown: frees every slot of the socket table.
void Socket_FreeAll();
