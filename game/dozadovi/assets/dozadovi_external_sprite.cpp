// Sprites that text names by alias: the registry the generator reads when a
// tag names a sprite, and the whitelist.

#include "game/dozadovi/DozadoviAssetNames.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dz::external_sprite {

// Each function keeps the registry's handle in its own statics (a lambda
// of its own at each call, so that each call site keeps its own record).
inline void FetchRegistry(const Value& s)
{
    s[_registry] = __dozadovi_system()[__external_sprite_map];
}

} // namespace dz::external_sprite

// dozadovi_external_sprite_add(sprite, alias)
Value Script_dozadovi_external_sprite_add(Args args)
{
    Value registry = statics([](const Value& s) { dz::external_sprite::FetchRegistry(s); })[_registry];
    Value sprite = args[0];
    Value alias = args[1];
    line(1);
    if (ds_map_exists(registry, alias)) {
        __dozadovi_error("External sprite alias "_s, "\""_s + string(alias) + "\""_s, " already exists"_s);
    }
    line(2);
    if (!sprite_exists(sprite)) __dozadovi_error("Sprite asset "_s, string(sprite), " could not be found"_s);
    line(3);
    ds_map_set(registry, alias, sprite);
    return undefined;
}

// dozadovi_external_sprite_exists(alias)
Value Script_dozadovi_external_sprite_exists(Args args)
{
    Value registry = statics([](const Value& s) { dz::external_sprite::FetchRegistry(s); })[_registry];
    line(1);
    return ds_map_exists(registry, args[0]);
}

// dozadovi_external_sprite_remove(alias): an alias never registered is no error.
Value Script_dozadovi_external_sprite_remove(Args args)
{
    Value registry = statics([](const Value& s) { dz::external_sprite::FetchRegistry(s); })[_registry];
    line(1);
    ds_map_delete(registry, args[0]);
    return undefined;
}

// dozadovi_whitelist_sprite(sprite): kept for the game's own use; nothing in
// the library reads the list.
Value Script_dozadovi_whitelist_sprite(Args args)
{
    Value s = statics([](const Value& s) { s[_whitelist_state] = __dozadovi_system()[__state]; });
    line(1);
    ds_map_set(s[_whitelist_state][__sprite_whitelist_map], args[0], true);
    return undefined;
}

} // namespace game
