// The live-wallpaper configuration built-ins and the host link, against a
// python stand-in for the host program (wallpaper_host_peer.py), with the
// link's clock under the test's control.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Networking/NetworkManager.h"
#include "engine/Files/Networking/Network_Clock.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/wallpaper/Wallpaper_Config.h"
#include "engine/wallpaper/Wallpaper_Functions.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Networking/network_test_support.h"
#include "tests/support/CallByName.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace world_test;

// Drives the wallpaper built-ins by name and plays the host program's side of the link through a
// python peer. Settings flow from a definition into wallpaper_config and out to the host as
// packets, while the host's packets change the variables and raise events that the fixture counts.
// Packets are a 4-byte little-endian length followed by JSON text. NetworkManager_Process does the
// link's work, so nothing arrives until frames are run. This value is the link's time in
// microseconds; it stands still until a test moves it, which makes the ten-second ping exact.
int64_t g_wallpaperNow = 0;
int64_t WallpaperClock() { return g_wallpaperNow; }

// A text that does not parse marks the test as failed and prints itself, but the value is still
// returned, so the caller carries on.
RValue Json(const char* text)
{
    RValue v{};
    v.kind = KIND_UNDEFINED;
    EXPECT_TRUE(Json_ParseToRValue(&v, text)) << text;
    return v;
}

// Values are compared as JSON text. Expected values written by hand go through Json and back
// through here, so spacing and number format come from the same code on both sides.
std::string Text(const RValue& v) { return Json_Stringify(&v, false); }

// Fixture with one object instance whose two event handlers count what the built-ins and the link
// raise. Tests that need the host call StartHost; the others leave peer_ null.
class WallpaperTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        RuntimeTest::BeginLogCapture();
        Variable_BuiltIn_Init();
        // Empties the function table first, so that the wallpaper functions are registered into a
        // clean one.
        Function_FreeAll();
        Function_Wallpaper_Register();
        // Object 0 counts the configuration (Other 79) and stream-data
        // (Other 81) events.
        MakeObject(0);
        // The last argument is the index into Handlers: event 79 runs Handlers[0] and event 81
        // runs Handlers[1].
        AddEvent(0, EventKind_OtherEvent, 79, 0);
        AddEvent(0, EventKind_OtherEvent, 81, 1);
        FinishObjects();
        Spawn(0);
        Handlers[0] = [this](CInstance*, CInstance*) { ++configEvents; };
        Handlers[1] = [this](CInstance*, CInstance*) { ++dataEvents; };
        // The clock is a global that keeps the previous test's time, so it goes back to 0 before
        // it is installed.
        g_wallpaperNow = 0;
        Network_SetClock(WallpaperClock);
    }
    // The peer goes first, then the link and the stored configuration. Mode and clock are globals,
    // so they are put back here or they would leak into the next test.
    void TearDown() override
    {
        peer_.reset();
        NetworkManager_Stop();
        Wallpaper_Forget();
        LiveWallpaperMode = false;
        Network_SetClock(nullptr);
        RuntimeTest::EndLogCapture();
        Variable_BuiltIn_Free();
        WorldTest::TearDown();
    }

    // Reads a built-in variable as JSON text. An undefined value becomes "unset", which keeps it
    // apart from an empty struct, "{}". The value is freed once its text has been copied.
    static std::string Variable(const char* name)
    {
        RValue out{};
        out.kind = KIND_UNDEFINED;
        EXPECT_TRUE(GetBuiltinVariable(nullptr, Variable_BuiltIn_Find(name), INT_MIN, &out));
        const std::string text = out.Kind() == KIND_UNDEFINED ? "unset" : Text(out);
        out.Free();
        return text;
    }
    // Calls a built-in with one argument parsed from JSON and returns the script error's text, or
    // "<not thrown>" when there was none. The argument is freed in both cases.
    static std::string Call(const char* name, const char* json)
    {
        RValue argument = Json(json);
        const std::string error = RuntimeTest::ErrorOf([&] {
            RValue r = CallByName(name, {argument});
            r.Free();
        });
        argument.Free();
        return error;
    }
    // Runs frames without moving the link's clock, so a timer cannot come due merely because
    // frames pass.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) NetworkManager_Process();
    }
    // Frames until the condition holds (the host's bytes take their time).
    template <class C>
    static bool FramesUntil(C condition)
    {
        // The deadline uses real time because the link's own clock stands still. The condition is
        // tested before the first frame, so one that already holds returns at once.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            NetworkManager_Process();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The host stand-in, and the link connected to it.
    void StartHost()
    {
        // The mode is switched on before the manager starts, and the peer's port must be known
        // before the manager can connect to it.
        LiveWallpaperMode = true;
        peer_ = std::make_unique<NetPeer>("host", 0, std::vector<std::string>{}, LH_WALLPAPER_PEER);
        // Skips the five characters of "port " to reach the number.
        const int port = std::atoi(peer_->Await("port ").c_str() + 5);
        NetworkManager_StartOnPort(port);
        // The peer accepts on request, after the manager has been started, and the wait for its
        // answer means the link is up when this returns.
        peer_->Say("accept");
        EXPECT_EQ(peer_->Await("accepted"), "accepted");
    }
    // The peer answers a read with two lines, first the raw bytes in hex and then the text. Both
    // are taken here so that the next Await does not find a leftover. The result is the text
    // without its "text " prefix.
    std::string ReadPacket()
    {
        peer_->Say("read");
        const std::string raw = peer_->Await("raw");
        EXPECT_FALSE(raw.empty());
        return peer_->Await("text").substr(5);
    }
    // The peer adds the length in front of the text. Waiting for "sent" means that the bytes have
    // been written, not that the engine has read them, so callers still need FramesUntil.
    void HostSends(const std::string& text)
    {
        peer_->Say("send " + text);
        peer_->Await("sent");
    }
    // Sends the given bytes as they are, without an added length, so a test can join packets, cut
    // one in two or give a wrong length.
    void HostSendsRaw(const std::string& hex)
    {
        peer_->Say("sendraw " + hex);
        peer_->Await("sent");
    }

    int configEvents = 0;
    int dataEvents = 0;
    std::unique_ptr<NetPeer> peer_;
};

// Covers a checkbox, a section with a child, a text and an entry without a value. The entry
// without a value has no place in the resulting settings, and true becomes 1.
constexpr char kDefinition[] =
    R"([{"type": "checkbox", "name": "snow", "value": true, "label": "Snow"},)"
    R"( {"type": "section", "name": "colours", "children": [{"type": "slider", "name": "hue", "value": 120}]},)"
    R"( {"type": "text", "name": "title", "value": "Night"}, {"type": "checkbox", "name": "nameless"}])";

TEST_F(WallpaperTest, TheDefinitionBuildsTheSettingsOutsideWallpaperModeToo)
{
    // Before any definition the variable is undefined, not an empty struct.
    EXPECT_EQ(Variable("wallpaper_config"), "unset");
    EXPECT_EQ(Call("wallpaper_set_config", kDefinition), "<not thrown>");
    EXPECT_EQ(configEvents, 1);
    // The section turns into a nested struct under its own name: hue sits in colours, not beside
    // snow.
    EXPECT_EQ(Variable("wallpaper_config"), Text(Json(R"({"snow": 1, "colours": {"hue": 120}, "title": "Night"})")));
    // Subscriptions do nothing at all outside wallpaper mode.
    EXPECT_EQ(Call("wallpaper_set_subscriptions", R"(["desktop_mouse"])"), "<not thrown>");
    EXPECT_EQ(Variable("wallpaper_subscription_data"), "unset");
    EXPECT_EQ(RuntimeTest::Logged.find("Hooking Mouse Input"), std::string::npos);
}

TEST_F(WallpaperTest, ABadDefinitionKeepsThePreviousConfiguration)
{
    ASSERT_EQ(Call("wallpaper_set_config", kDefinition), "<not thrown>");
    const std::string before = Variable("wallpaper_config");
    // The definitions fail at different depths: the root, an array member, a section's children,
    // and a property's value. The kind in the last two messages is that of the value given, 2 for
    // the array and 6 for the struct.
    const struct {
        const char* definition;
        const char* error;
    } cases[] = {
        {R"({"type": "section"})", "Error in LiveWallpaper config definition. Expected array."},
        {R"([5])", "Error in LiveWallpaper config definition. Array members should be objects."},
        {R"([{"type": "section", "name": "s", "children": 5}])",
         "Error in LiveWallpaper config definition. Expected array in children property in section."},
        {R"([{"type": "list", "name": "options", "value": [1, 2]}])",
         "Error in LiveWallpaper config definition. Unsupported value of property 'options' of kind '2'."},
        {R"([{"type": "list", "name": "nested", "value": {"a": 1}}])",
         "Error in LiveWallpaper config definition. Unsupported value of property 'nested' of kind '6'."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call("wallpaper_set_config", c.definition), c.error) << c.definition;
        // A definition is taken as a whole or not at all, so a failure must leave the earlier
        // settings readable.
        EXPECT_EQ(Variable("wallpaper_config"), before) << c.definition;
    }
    // The one event belongs to the valid definition at the start; the five refused ones raise
    // none.
    EXPECT_EQ(configEvents, 1);
}

TEST_F(WallpaperTest, ASectionWithoutANameIsSkippedAndOneHoldingItselfIsRefused)
{
    EXPECT_EQ(Call("wallpaper_set_config",
                   R"([{"type": "section", "children": [{"type": "slider", "name": "lost", "value": 1}]},)"
                   R"( {"type": "slider", "name": "kept", "value": 2}])"),
              "<not thrown>");
    // The children of a nameless section are dropped with it, so "lost" does not move up to the
    // top level.
    EXPECT_EQ(Variable("wallpaper_config"), Text(Json(R"({"kept": 2})")));

    // A section whose children hold the section itself.
    RValue section = Json(R"({"type": "section", "name": "loop", "children": []})");
    // The 0 is a placeholder at index 0, overwritten with the section below.
    RValue definition = Json("[0]");
    {
        // Keeps the section rooted for the collector while it is being stored into its own
        // children and into the definition.
        GCRootsGuard root(section.pObj);
        RValue* children = ZQObjectBase_FindSlotByName(section.pObj, "children");
        RValue_SetIndexed(children, &section, nullptr, 0);
        RValue_SetIndexed(&definition, &section, nullptr, 0);
    }
    const std::string error = RuntimeTest::ErrorOf([&] {
        RValue r = CallByName("wallpaper_set_config", {definition});
        r.Free();
    });
    // The walk through the children would never end on this loop, so a limit on the depth has to
    // stop it with an error.
    EXPECT_EQ(error, "Error in LiveWallpaper config definition. Sections nested too deeply.");
    EXPECT_EQ(Variable("wallpaper_config"), Text(Json(R"({"kept": 2})")));
    definition.Free();
    section.Free();
}

TEST_F(WallpaperTest, SubscriptionsSwitchTheMouseHookAndRefuseWhatIsNotAnArrayOfStrings)
{
    // Only the mode is set and no host is started: the built-in must work without a link.
    LiveWallpaperMode = true;
    EXPECT_EQ(Call("wallpaper_set_subscriptions", R"(["weather", "desktop_mouse"])"), "<not thrown>");
    // Subscribing in wallpaper mode gives the variable an empty struct to read before the host has
    // sent any data.
    EXPECT_EQ(Variable("wallpaper_subscription_data"), "{}");
    EXPECT_EQ(Call("wallpaper_set_subscriptions", "[]"), "<not thrown>");
    EXPECT_EQ(Call("wallpaper_set_subscriptions", R"(["desktop_mouse"])"), "<not thrown>");
    size_t hooks = 0;
    // Stepping one past the start of a match keeps find from returning the same line forever.
    for (size_t at = 0; (at = RuntimeTest::Logged.find("Hooking Mouse Input", at)) != std::string::npos; ++at) ++hooks;
    EXPECT_EQ(hooks, 2u) << "on, off, on again";
    // One member of the wrong type is enough to refuse the list, even after a valid string.
    EXPECT_EQ(Call("wallpaper_set_subscriptions", R"(["a", 3])"),
              "Error in LiveWallpaper subscriptions definition. Array members should be strings.");
    EXPECT_EQ(Call("wallpaper_set_subscriptions", R"({"a": 1})"),
              "Error in LiveWallpaper subscriptions definition. Expected array.");
    // A bare string is refused although it is a name that would be accepted inside an array.
    EXPECT_EQ(Call("wallpaper_set_subscriptions", R"("desktop_mouse")"),
              "Error in LiveWallpaper subscriptions definition. Expected array.");
}

TEST_F(WallpaperTest, TheLinkPingsSendsTheGamesStateAndTakesTheHostsUpdates)
{
    StartHost();
    // No ping before ten seconds have passed since start-up.
    g_wallpaperNow = 9999999;
    Frames(3);
    g_wallpaperNow = 10000000;
    Frames(1);
    peer_->Say("read");
    // The first four bytes, 10000000, are the length 16 in little-endian order. The other 16 bytes
    // are the text {"type": "ping"}, space included.
    EXPECT_EQ(peer_->Await("raw"), "raw 100000007b2274797065223a202270696e67227d");
    // The text line of the same read must be taken too, or the next ReadPacket would be one line
    // behind.
    peer_->Await("text");

    // Set-up in wallpaper mode sends at once: definition, settings, subscriptions.
    ASSERT_EQ(Call("wallpaper_set_config", kDefinition), "<not thrown>");
    // rfind with position 0 asks whether the packet starts with this text; the rest of the
    // definition is not compared.
    EXPECT_EQ(ReadPacket().rfind(R"({"type":"config_definition","value":[{"type":"checkbox")", 0), 0u);
    const std::string config = ReadPacket();
    EXPECT_EQ(config, Text(Json(R"({"type": "config", "value": {"snow": 1, "colours": {"hue": 120}, "title": "Night"}})")));
    ASSERT_EQ(Call("wallpaper_set_subscriptions", R"(["weather"])"), "<not thrown>");
    const std::string subscriptions = ReadPacket();
    EXPECT_EQ(subscriptions,
              Text(Json(R"({"type": "subscriptions", "value": {"subscriber": "win_runner", "subscriptions": ["weather"]}})")));

    // "connected" brings the whole state again, in order.
    HostSends(R"({"type": "connected"})");
    // Waits until the host's message shows up in the log, which tells that the link has read it.
    ASSERT_TRUE(FramesUntil([] { return RuntimeTest::Logged.find("\"connected\"") != std::string::npos; }));
    EXPECT_EQ(ReadPacket().rfind(R"({"type":"config_definition")", 0), 0u);
    EXPECT_EQ(ReadPacket(), config);
    EXPECT_EQ(ReadPacket(), subscriptions);

    // Updates raise their events; a type in capitals is not one.
    const int configBefore = configEvents;
    HostSends(R"({"type": "config_update", "value": {"snow": 0}})");
    ASSERT_TRUE(FramesUntil([&] { return configEvents == configBefore + 1; }));
    // The update replaces the settings as a whole: colours and title are gone, not merged with the
    // new value.
    EXPECT_EQ(Variable("wallpaper_config"), Text(Json(R"({"snow": 0})")));
    // Sent ahead of the subscription data on the same stream. Once the data event has been seen,
    // this packet has been handled too, so an unchanged configEvents proves that it was ignored.
    HostSends(R"({"type": "CONFIG_UPDATE", "value": {"snow": 5}})");
    HostSends(R"({"type": "subscription_data", "value": {"weather": "rain"}})");
    ASSERT_TRUE(FramesUntil([&] { return dataEvents == 1; }));
    EXPECT_EQ(configEvents, configBefore + 1);
    EXPECT_EQ(Variable("wallpaper_subscription_data"), Text(Json(R"({"weather": "rain"})")));

    // A reset goes back to the definition's settings and sends them.
    HostSends(R"({"type": "config_reset"})");
    // One event from the update and one from the reset make two.
    ASSERT_TRUE(FramesUntil([&] { return configEvents == configBefore + 2; }));
    // The same text as the first settings packet, with snow back at 1.
    EXPECT_EQ(ReadPacket(), config);
}

// Builds a whole packet as hex digits for HostSendsRaw, so the caller controls where it is joined
// or cut. Cutting at an even number of digits keeps bytes intact.
std::string WallpaperPacket(const std::string& text)
{
    static const char* hex = "0123456789abcdef";
    std::string bytes;
    const uint32_t n = static_cast<uint32_t>(text.size());
    // Lowest byte first: a text of 16 bytes starts with 10 00 00 00.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(n >> (8 * i));
    bytes += text;
    std::string out;
    // Reading the bytes as unsigned keeps the index into hex between 0 and 15 for values above
    // 127. The byte 0x7b gives "7" and then "b".
    for (unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

TEST_F(WallpaperTest, PacketsAreSplitHoweverTheyArriveAndABadLengthDropsTheLink)
{
    StartHost();
    ASSERT_EQ(Call("wallpaper_set_config", R"([{"type": "slider", "name": "n", "value": 1}])"), "<not thrown>");
    // Takes the definition and the settings that the set-up has just sent.
    ReadPacket();
    ReadPacket();
    const int before = configEvents;
    // Two packets in one write.
    HostSendsRaw(WallpaperPacket(R"({"type": "config_update", "value": {"n": 2}})") +
                 WallpaperPacket(R"({"type": "config_update", "value": {"n": 3}})"));
    // Both packets raise an event, and the value left is that of the second, so they were handled
    // in order.
    ASSERT_TRUE(FramesUntil([&] { return configEvents == before + 2; }));
    EXPECT_EQ(Variable("wallpaper_config"), Text(Json(R"({"n": 3})")));

    // One packet split across frames: the first half is read and kept.
    const std::string split = WallpaperPacket(R"({"type": "config_update", "value": {"n": 4}})");
    // 30 hex digits are 15 bytes: the 4 of the length and the first 11 of the text.
    HostSendsRaw(split.substr(0, 30));
    // Without this wait the two halves could arrive in one read, and the split would not be
    // tested.
    ASSERT_TRUE(FramesUntil([] { return RuntimeTest::Logged.find("read 15 bytes") != std::string::npos; }));
    HostSendsRaw(split.substr(30));
    ASSERT_TRUE(FramesUntil([&] { return configEvents == before + 3; }));
    EXPECT_EQ(Variable("wallpaper_config"), Text(Json(R"({"n": 4})")));

    // A negative length drops the socket with one line; the next ping
    // connects again.
    HostSendsRaw("ffffffff7b7d");
    // The bytes ffffffff read as a signed 32-bit length are -1; the two after them are "{}".
    ASSERT_TRUE(FramesUntil([] { return !NetworkManager_Get()->HasSocket(); }));
    EXPECT_NE(RuntimeTest::Logged.find("bad packet length -1, dropping the connection"), std::string::npos);
    // Reconnecting is tied to the ping timer, so ten more seconds must pass before a single frame
    // opens a new socket.
    g_wallpaperNow += 10000000;
    Frames(1);
    EXPECT_TRUE(NetworkManager_Get()->HasSocket());
    peer_->Say("accept");
    EXPECT_EQ(peer_->Await("accepted"), "accepted");
    peer_->Say("read");
    // The ping that caused the new connection is also sent over it.
    EXPECT_EQ(peer_->Await("raw"), "raw 100000007b2274797065223a202270696e67227d");

    // Text that is not an object, and an update that is not a struct, drop
    // the link without a script error.
    const struct {
        const char* text;
        const char* logged;
    } bad[] = {
        {"not json", "JSON parse error of packet."},
        {"[1, 2]", "Unsupported structure of packet."},
        {R"({"type": "config_update", "value": 5})", "Error in LiveWallpaper config update. Expected object as argument."},
    };
    // The cases share one peer. A message ends its connection, so the clock moves on ten seconds
    // and the peer accepts again before the next case can be sent.
    for (const auto& b : bad) {
        HostSends(b.text);
        ASSERT_TRUE(FramesUntil([] { return !NetworkManager_Get()->HasSocket(); })) << b.text;
        EXPECT_NE(RuntimeTest::Logged.find(b.logged), std::string::npos) << b.text;
        g_wallpaperNow += 10000000;
        Frames(1);
        peer_->Say("accept");
        EXPECT_EQ(peer_->Await("accepted"), "accepted");
        peer_->Say("read");
        // Takes the ping from the new connection, which also shows that the link works again.
        peer_->Await("raw");
    }
    // The three events are the valid updates to 2, 3 and 4; the refused messages added none.
    EXPECT_EQ(configEvents, before + 3);
}

}  // namespace
