#pragma once
// The network subsystem's part in the frame and at shutdown. No socket exists
// yet. Main thread only.

// Once per frame, after Begin Step: network and asynchronous socket events.
void Network_Poll();
// After the particles, in live-wallpaper mode: the wallpaper link's messages.
void NetworkManager_Process();
void Socket_FreeAll();
