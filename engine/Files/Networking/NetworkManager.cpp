// The live-wallpaper host link: connecting, the ping, reading and splitting
// packets, and handing them to the wallpaper configuration.

#include "engine/Files/Networking/NetworkManager.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Networking/Network_Clock.h"
#include "engine/Files/Networking/Network_Frame.h"
#include "engine/Files/Networking/Network_Protocol.h"
#include "engine/Files/Networking/zqSocket.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/wallpaper/Wallpaper_Config.h"

namespace {

constexpr char kPing[] = "{\"type\": \"ping\"}";
// Leaves out the terminating 0, which is not part of the packet.
constexpr int32_t kPingLength = sizeof kPing - 1;

// The one link and its owner; resetting it runs the destructor, which closes the socket.
std::unique_ptr<NetworkManager> g_link;

// An unset slot counts as missing, so callers need a single null test.
const RValue* Member(ZQObjectBase* object, const char* name)
{
    const RValue* cell = ZQObjectBase_FindSlotByName(object, name);
    return cell != nullptr && cell->Kind() != KIND_UNSET ? cell : nullptr;
}

}  // namespace

NetworkManager::~NetworkManager() { DropSocket(); }

// Also works with no socket. The pending bytes go too: half a packet from the old stream would be
// read as the start of the next connection's first packet and throw off every length after it.
void NetworkManager::DropSocket()
{
    if (socket_ != nullptr) {
        socket_->Destroy();
        delete socket_;
    }
    socket_ = nullptr;
    pending_.clear();
}

void NetworkManager::Connect()
{
    // A socket that is still connecting counts as well, so calling this at each ping does not
    // restart an attempt.
    if (socket_ != nullptr) return;
    socket_ = new zqSocket(eSocketType_tcp, kLinkLimit);
    // The flag is global, so the start-up call is made only if nothing has set it before.
    if (!g_network_winsock_started) {
        Network_Startup();
        g_network_winsock_started = true;
    }
    const int32_t init = socket_->Init();
    if (init < 0) {
        DebugConsole.Output("Error initializing socket. Error code: %i!\n", init);
        DropSocket();
        return;
    }
    socket_->AllocReceiveBuffer(static_cast<int32_t>(kBufferSize));
    socket_->Create();
    DebugConsole.Output("Connecting to %s:%i...\n", host_.c_str(), port_);
    // The asynchronous switch is global too. It is turned on for this one connect, so the frame
    // does not wait for the host, and put back before the result is looked at so that both
    // outcomes restore it.
    const bool wasAsync = g_network_async_connect;
    g_network_async_connect = true;
    const int32_t r = socket_->Connect(host_.c_str(), port_);
    g_network_async_connect = wasAsync;
    if (r < 0) {
        DebugConsole.Output("Error connecting socket to %s:%i. Error code: %i, errno: %i!\n", host_.c_str(), port_, r,
                            errno);
        // With the socket gone, the next due ping in Process makes a new one.
        DropSocket();
    }
}

int32_t NetworkManager::Send(const char* text, int32_t length)
{
    if (socket_ == nullptr || length < 0) return -1;
    // Sized to the text: a settings definition may be longer than a read.
    std::vector<uint8_t> packet(static_cast<size_t>(length) + 4);
    // The ping's 16 characters become a 20-byte packet: the length word 16, then the text. A
    // length of 0 sends the word alone and never reads text.
    Wire_PutWord(packet.data(), static_cast<uint32_t>(length));
    if (length != 0) std::memcpy(packet.data() + 4, text, static_cast<size_t>(length));
    const int32_t r = socket_->Send(packet.data(), static_cast<int32_t>(packet.size()));
    if (r < 0) DebugConsole.Output("Error sending packet. Error code: %i!\n", r);
    return r;
}

void NetworkManager::Process()
{
    const int64_t now = Network_NowMicroseconds();
    if (now - lastPing_ >= kPingInterval) {
        // Set before connecting, so a failed attempt waits a full interval instead of being
        // repeated every frame.
        lastPing_ = now;
        Connect();
        if (socket_ == nullptr) return;
        const int32_t r = Send(kPing, kPingLength);
        if (r < 0) {
            DebugConsole.Output("Error sending packet. Error code: %i!\n", r);
            // Connect does nothing while a socket exists, so the broken one must go for a later
            // ping to reconnect.
            DropSocket();
            return;
        }
    }
    if (socket_ != nullptr && socket_->BytesAvailable() > 0) ReadPackets();
}

// Receives append to pending_, and whole packets are then cut from its front, so one receive may
// hold several packets or a piece of one.
void NetworkManager::ReadPackets()
{
    std::vector<uint8_t> scratch(kBufferSize);
    int32_t got;
    do {
        got = socket_->Receive(scratch.data(), static_cast<int32_t>(kBufferSize), 0);
        DebugConsole.Output("NetworkManager::Process, read %i bytes.\n", got);
        if (got <= 0) break;
        pending_.insert(pending_.end(), scratch.begin(), scratch.begin() + got);
        size_t at = 0;
        while (pending_.size() - at >= 4) {
            // Read as signed, so a length word of 2^31 or more turns negative and fails the test
            // below; 16777216 itself still passes.
            const int32_t n = static_cast<int32_t>(Wire_Word(pending_.data() + at));
            // Nothing after a length like this can be found again.
            if (n < 0 || n > kLongestPacket) {
                DebugConsole.Output("NetworkManager: bad packet length %i, dropping the connection.\n", n);
                DropSocket();
                return;
            }
            // Leaves at on the length word of the unfinished packet. With 30 bytes pending and two
            // 16-byte messages, the first takes 20; the other 10 hold a length and 6 of 16 bytes,
            // and wait for the next receive.
            if (pending_.size() - at < static_cast<size_t>(n) + 4) break;
            // A copy, because a handler that ends the link clears pending_ while the text may
            // still be in use.
            const std::string text(reinterpret_cast<const char*>(pending_.data() + at + 4), static_cast<size_t>(n));
            at += static_cast<size_t>(n) + 4;
            DebugConsole.Output("NetworkManager::Process, processing message of %i bytes: %s.\n", n, text.c_str());
            if (!HandleMessage(text.c_str())) {
                DropSocket();
                return;
            }
            // A handler's event may have ended the link.
            if (socket_ == nullptr) return;
        }
        // Finished packets are removed together after the loop, so the remaining bytes move once
        // per receive and not once per packet.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    } while (got > 0);
}

// False makes ReadPackets drop the connection, so it is kept for text that does not parse, a
// packet that is no struct and a refused update. A packet with no string type, or with a type not
// listed here, is ignored and returns true.
bool NetworkManager::HandleMessage(const char* text)
{
    ScopedRValue parsed;
    if (!Json_ParseToRValue(&parsed.v, text)) {
        DebugConsole.Output("JSON parse error of packet.\n");
        return false;
    }
    if (parsed.v.Kind() != KIND_STRUCT || parsed.v.pObj == nullptr) {
        DebugConsole.Output("Unsupported structure of packet.\n");
        return false;
    }
    const RValue* type = Member(parsed.v.pObj, "type");
    if (type == nullptr || type->Kind() != KIND_STRING || RValueString::Text(type->pStr) == nullptr) return true;
    const std::string kind = RValueString::Text(type->pStr);
    const RValue* value = Member(parsed.v.pObj, "value");
    // Only kRefused ends the connection; every other result lets the packet count as handled.
    auto refused = [](WallpaperUpdate update) {
        if (update != WallpaperUpdate::kRefused) return false;
        DebugConsole.Output("Error in LiveWallpaper config update. Expected object as argument.\n");
        return true;
    };
    if (kind == "config_update") {
        if (refused(Wallpaper_ApplyConfigUpdate(value))) return false;
    } else if (kind == "config_reset") {
        Wallpaper_ResetConfig();
    } else if (kind == "connected") {
        // Here the value is optional, unlike in config_update, which passes even a missing one on
        // to be judged. It is applied before the replies go out, so the host's settings are in
        // place by the time the configuration is sent.
        if (value != nullptr && refused(Wallpaper_ApplyConfigUpdate(value))) return false;
        Wallpaper_SendConfigDefinition();
        Wallpaper_SendConfig();
        Wallpaper_SendSubscriptions();
    } else if (kind == "subscription_data") {
        if (refused(Wallpaper_ApplySubscriptionData(value))) return false;
    }
    return true;
}

void NetworkManager_Start()
{
    // The flag is read at this moment, so the command line must have been parsed before.
    if (LiveWallpaperMode) NetworkManager_StartOnPort(NetworkManager::kHostPort);
}

void NetworkManager_StartOnPort(int32_t port)
{
    // An existing link stays on its port even when another is asked for; NetworkManager_Stop has
    // to come first to change it.
    if (g_link) return;
    g_link = std::make_unique<NetworkManager>(port);
    // The link is kept even if this attempt fails, since Process retries from it.
    g_link->Connect();
}

NetworkManager* NetworkManager_Get() { return g_link.get(); }

void NetworkManager_Stop() { g_link.reset(); }

void NetworkManager_Process()
{
    // Without a link this does nothing, so the frame loop can call it in any mode.
    if (g_link) g_link->Process();
}
