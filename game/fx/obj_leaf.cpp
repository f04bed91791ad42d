// The fluttering debris obj_leaf, obj_paper and obj_newspaper: light pieces
// that sail on at the speed their creator gave them, spin, trail three
// fading copies while new, and wear away outside the areas where pieces
// last (obj_directed_force_emitter). They test no solids. The paper runs the
// leaf's events; the newspaper wears faster, spins with its fall and trails
// its own page image straight below itself.

#include "game/kit/Collision.h"
#include "game/kit/Kit.h"
#include "game/kit/Maths.h"
#include "game/kit/Primitives.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::flutter {

using namespace kit;

Var iangle{"iangle"}, hspd{"hspd"}, vspd{"vspd"}, iindex{"iindex"}, xscale{"xscale"}, yscale{"yscale"},
    shrink{"shrink"}, rotspd{"rotspd"}, x{"x"}, y{"y"}, sprite_index{"sprite_index"}, image_blend{"image_blend"},
    image_alpha{"image_alpha"};

Builtin irandom{"irandom"}, instance_destroy{"instance_destroy"};
// Every piece asks it each step, at its own place.
PlaceBuiltin instance_place;

// The areas where pieces last.
const kit::ObjectAsset& kLastingArea = obj_directed_force_emitter;

// The three trailing copies, farthest first: distance, scale, alpha.
struct Copy {
    double distance, scale, alpha;
};
constexpr Copy kCopies[] = {{30, 0.6, 0.1}, {20, 0.2, 0.3}, {10, 1, 0.5}};
// The newspaper's copies hang straight below it at these depths instead.
constexpr double kPageDrops[] = {18, 12, 6};

void PieceCreate()
{
    line(1);
    iangle = irandom(12) * Value(30);
    line(2);
    hspd = 0;
    vspd = 0;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    shrink = 1;
    rotspd = 4;
}

bool InLastingArea() { return instance_place(x, y, kLastingArea) != Value(noone); }

void LeafStep()
{
    line(1);
    x += hspd;
    y += vspd;
    line(2);
    if (!InLastingArea()) {
        xscale -= 0.02;
        yscale -= 0.02;
        hspd = approach(hspd, 0, 0.1);
        vspd = approach(vspd, 0, 0.1);
    }
    line(3);
    if (xscale <= 0) instance_destroy();
}

// What every copy of a piece drawn in one Draw shares, read once: nothing
// drawn changes it.
struct Look {
    Value sprite, image, x, y, angle, blend;
};

Look ReadLook() { return {sprite_index, iindex, x, y, iangle, image_blend}; }

// The shadow (turned like the piece) and the piece.
void ShadowAndPiece(const Look& look)
{
    const Value sx = xscale, sy = yscale;
    kit::draw_sprite_ext(look.sprite, look.image, look.x + 2, look.y + 2, sx, sy, look.angle, 0, 0.5);
    kit::draw_sprite_ext(look.sprite, look.image, look.x, look.y, sx, sy, look.angle, look.blend, image_alpha);
}

void LeafDraw()
{
    line(1);
    const Value h = hspd, v = vspd;
    const Value speed = kit::point_distance(0, 0, h, v);
    iangle += rotspd * speed;
    line(2);
    const Look look = ReadLook();
    if (shrink > 0) {
        shrink -= 0.01;
        const Value size = shrink;
        Value dx = 0, dy = 1;
        if (speed > Value(0.01)) {
            dx = -h / speed;
            dy = -v / speed;
        }
        for (const Copy& c : kCopies) {
            const Value scale = size * Value(c.scale);
            kit::draw_sprite_ext(look.sprite, look.image, look.x + dx * Value(c.distance),
                                 look.y + dy * Value(c.distance), scale, scale, look.angle, look.blend, c.alpha);
        }
    }
    line(3);
    ShadowAndPiece(look);
}

void NewspaperStep()
{
    line(1);
    x += hspd;
    y += vspd;
    line(2);
    if (!InLastingArea()) {
        xscale *= 0.8;
        yscale *= 0.8;
    }
    line(3);
    if (xscale <= 0.1) instance_destroy();
}

void NewspaperDraw()
{
    line(1);
    iangle += rotspd * vspd;
    line(2);
    const Look look = ReadLook();
    if (shrink > 0) {
        shrink -= 0.01;
        const Value size = shrink;
        for (int i = 0; i < 3; ++i) {
            const Copy& c = kCopies[i];
            const Value scale = size * Value(c.scale);
            kit::draw_sprite_ext(spr_newspaper_trail, look.image, look.x, look.y + Value(kPageDrops[i]), scale, scale,
                                 look.angle, look.blend, c.alpha);
        }
    }
    line(3);
    ShadowAndPiece(look);
}

} // namespace fx::flutter

void Object_obj_leaf_Create_0() { fx::flutter::PieceCreate(); }
void Object_obj_leaf_Step_0() { fx::flutter::LeafStep(); }
void Object_obj_leaf_Draw_0() { fx::flutter::LeafDraw(); }

void Object_obj_paper_Create_0() { fx::flutter::PieceCreate(); }
void Object_obj_paper_Step_0() { fx::flutter::LeafStep(); }
void Object_obj_paper_Draw_0() { fx::flutter::LeafDraw(); }

void Object_obj_newspaper_Create_0() { fx::flutter::PieceCreate(); }
void Object_obj_newspaper_Step_0() { fx::flutter::NewspaperStep(); }
void Object_obj_newspaper_Draw_0() { fx::flutter::NewspaperDraw(); }

} // namespace game
