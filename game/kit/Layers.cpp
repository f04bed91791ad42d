/*
 * Answers whether a layer of a given name exists by searching the target room directly, and hands
 * other arguments to the built-in.
 */
#include "game/kit/Layers.h"

#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Room_Layers.h"
#include "game/kit/Calls.h"

namespace kit {

namespace {

const Builtin layer_exists_b{"layer_exists"};

} // namespace

Value layer_exists(const Value& layer)
{
    static const TRoutine engines = Layer_BuiltinRoutine("layer_exists");
    if (layer.IsString() && detail::RunsEnginesRoutine(layer_exists_b, engines)) [[likely]] {
        CRoom* room = Layer_GetTargetRoom();
        // A missing target room gives 0 before any search.
        return Value(room != nullptr && Layer_FindByName(room, layer.Text()) != nullptr ? 1.0 : 0.0);
    }
    return layer_exists_b(layer);
}

} // namespace kit
