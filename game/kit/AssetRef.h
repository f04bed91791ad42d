#pragma once
// An asset named by the game's code: its kind and its fixed index in the
// game data's table of that kind. Script code treats an asset as a ref value
// whose payload is the kind's type tag in the high 32 bits and the index in
// the low 32 bits; the generated asset constants (gen/AssetIds.h) are of
// these types, so game code says obj_tumbo, never 234.

#include <cstdint>

namespace kit {

// The asset type numbers, as the low 24 bits of the ref type tags.
enum class AssetKind : int32_t {
    Object = 0,
    Sprite = 1,
    Sound = 2,
    Room = 3,
    Path = 4,
    Script = 5,
    Font = 6,
    Timeline = 7,
    Shader = 8,
    Sequence = 9,
    AnimCurve = 10,
    ParticleSystem = 11,
    Tilemap = 12,
    Tileset = 13,
};

class Member;
class Var;

template <AssetKind K>
struct Asset {
    int32_t index;

    static constexpr AssetKind kind = K;
    // The ref type tag of this kind (0x1000000 + the type number).
    static constexpr int32_t typeTag = 0x1000000 + static_cast<int32_t>(K);
    // The payload of the asset's ref value.
    constexpr int64_t RefPayload() const
    {
        return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(typeTag)) << 32 |
                                    static_cast<uint32_t>(index));
    }
    constexpr bool operator==(const Asset&) const = default;
    // A variable of the object's first live instance (or a child's), as
    // Value(obj)[member] reads and writes it (Variables.h).
    Member operator[](const Var& member) const
        requires(K == AssetKind::Object);
};

using ObjectAsset = Asset<AssetKind::Object>;
using SpriteAsset = Asset<AssetKind::Sprite>;
using SoundAsset = Asset<AssetKind::Sound>;
using RoomAsset = Asset<AssetKind::Room>;
using PathAsset = Asset<AssetKind::Path>;
using ScriptAsset = Asset<AssetKind::Script>;
using FontAsset = Asset<AssetKind::Font>;
using TimelineAsset = Asset<AssetKind::Timeline>;
using ShaderAsset = Asset<AssetKind::Shader>;
using SequenceAsset = Asset<AssetKind::Sequence>;
using AnimCurveAsset = Asset<AssetKind::AnimCurve>;
using ParticleSystemAsset = Asset<AssetKind::ParticleSystem>;
using TilesetAsset = Asset<AssetKind::Tileset>;

} // namespace kit
