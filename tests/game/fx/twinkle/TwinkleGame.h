#pragma once
// The layer-script tests' fixture: a game of the fixture's own room with the
// glint, cloud and twinkle shaders at their places in the shader table
// (built from the game's content; at 26 a glint shader without the optional
// uniforms), fixture tile sets (set 2 the glint tile
// set), a background sprite, the objects the scripts read at their indices,
// and scr_twinkle's functions with its top-level body as the start-up.
//
// A recorder stands in for the shader built-ins while a test asks for it:
// every shader_set, shader_reset, uniform set (by the name the shader gives
// the handle), texture_set_stage and colour-mask change, with the event pass
// it ran in, and then calls the engine's own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/StackTrace.h"
#include "game/kit/Kit.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/ShaderRecorder.h"

namespace twinkle_test {

// One call the recorder saw.
struct ShaderCall {
    std::string what;           // "set <shader>", "reset", "uniform <name>", "stage", "colourmask"
    std::vector<double> values; // the uniform's floats or the mask's four flags
    int32_t eventType = -1, eventNumber = -1;
};

// A tile layer of the room: its tile set, size in tiles and cells (row by
// row; 0 the empty tile).
struct TileLayer {
    std::string name;
    int32_t tileSet = 2;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> cells;
};

class TwinkleGame : public game_test::GameFixture {
protected:
    // The fixture's objects (QV, obj_cloud_wave, obj_star_twinkle at their
    // indices), shaders, tile sets 0-2 and the sprite spr_sky.
    TwinkleGame();
    ~TwinkleGame() override;

    // Adds a tile layer (ids from 10, depths from 100 down) or a background
    // layer of spr_sky to the room before Start.
    void AddTileLayer(const TileLayer& layer);
    void AddBackgroundLayer(const std::string& name);

    // Starts the game, the manager's camera at (camX, camY).
    bool StartGame(double camX = 0, double camY = 0)
    {
        if (!Start()) return false;
        SetNumber(Manager(), "cam_x", camX);
        SetNumber(Manager(), "cam_y", camY);
        return true;
    }

    // Runs body as game code with the global object as self; the message
    // of the script error it raised, or "" when none.
    template <class Body>
    std::string Run(const Body& body)
    {
        StackTraceFrameGuard frame("qvl_Object_twinkle_test_0", 1);
        kit::ScopeGuard scope(GlobalInstance(), GlobalInstance(), &frame.frame, nullptr);
        std::string error;
        kit::try_catch(body, [&](const kit::Value& e) { error = MessageOf(e); });
        return error;
    }
    // Runs body inside the event pass (type, number), as a layer script runs.
    template <class Body>
    std::string RunInEvent(int32_t type, int32_t number, const Body& body)
    {
        EventPass pass(type, number);
        return Run(body);
    }

    // The recorder: on from Record() until the test ends; calls seen so far.
    void Record();
    std::vector<ShaderCall>& Calls();
    // Only the uniform sets, as "name=v1,v2" texts in order.
    std::vector<std::string> Uniforms();

    // The bytes of an engine buffer; of a surface (RGBA, w x h).
    static std::string BufferBytes(const kit::Value& buffer);
    static std::string SurfaceBytes(const kit::Value& surface, int32_t w, int32_t h);

    // The game manager's instance (no events of its own: its camera only).
    CInstance* Manager() const { return InstanceOf("QV"); }

private:
    struct EventPass {
        EventPass(int32_t type, int32_t number);
        ~EventPass();
        int32_t type_, number_;
    };
    static CInstance* GlobalInstance();
    static std::string MessageOf(const kit::Value& exception);
    std::unique_ptr<game_test::ShaderRecorder> recorder_;
    std::vector<ShaderCall> calls_;
    int32_t nextLayerId_ = 10;
    int32_t nextDepth_ = 100;
};

// Debian's python3 run on a model of this folder with one argument: its
// standard output.
std::string RunModel(const std::string& model, const std::string& argument);

} // namespace twinkle_test
