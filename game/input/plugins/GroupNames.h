#pragma once
// The names the verb-group and party sources share: the members of the two
// plug-ins' state structs, the statics of their public functions, and the
// one rule that turns a group index into its bit.

#include <cmath>
#include <cstdint>

#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace game::input {

// The verb-group state struct.
inline const kit::Var __verbGroupLookupArray{"__verbGroupLookupArray"};
inline const kit::Var __verbGroupInactiveArray{"__verbGroupInactiveArray"};

// The party state struct.
inline const kit::Var __joining{"__joining"};
inline const kit::Var __minPlayers{"__minPlayers"};
inline const kit::Var __maxPlayers{"__maxPlayers"};
inline const kit::Var __fillEmpty{"__fillEmpty"};
inline const kit::Var __joinVerb{"__joinVerb"};
inline const kit::Var __leaveVerb{"__leaveVerb"};
inline const kit::Var __abortCallback{"__abortCallback"};
inline const kit::Var __hotswapOnAbort{"__hotswapOnAbort"};

// The party's parameter struct.
inline const kit::Var minPlayers{"minPlayers"};
inline const kit::Var maxPlayers{"maxPlayers"};
inline const kit::Var fillEmpty{"fillEmpty"};
inline const kit::Var joinVerb{"joinVerb"};
inline const kit::Var leaveVerb{"leaveVerb"};
inline const kit::Var abortCallback{"abortCallback"};
inline const kit::Var hotswapOnAbort{"hotswapOnAbort"};

// Functions' statics.
inline const kit::Var _verbGroupLookupArray{"_verbGroupLookupArray"};
inline const kit::Var _verbGroupInactiveArray{"_verbGroupInactiveArray"};
inline const kit::Var _verbArray{"_verbArray"};
inline const kit::Var _groupArray{"_groupArray"};
inline const kit::Var _params{"_params"};

// The number of verb groups a definition may name.
inline constexpr int INPUT_VERB_GROUP_COUNT = 50;

// The bit of a group index (truncated toward zero) in a group mask. A mask
// has 64 bits: an index below 0 or from 64 up selects none, where a plain
// shift would be undefined and, on this processor, wrap to a low group.
inline int64_t VerbGroupBit(const kit::Value& group)
{
    const double g = std::trunc(group.Real());
    if (!(g >= 0 && g < 64)) return 0;
    return static_cast<int64_t>(uint64_t{1} << static_cast<int>(g));
}

// The mask stored for a verb or a player: 0 for an entry never written.
inline int64_t VerbGroupMask(const kit::Value& mask)
{
    return mask.IsUndefined() ? 0 : mask.Int64();
}

} // namespace game::input
