// The fluttering debris obj_leaf, obj_paper and obj_newspaper: light pieces
// that sail on at the speed their creator gave them, spin, trail three
// fading copies while new, and wear away outside the areas where pieces
// last (obj_directed_force_emitter). They test no solids. The paper runs the
// leaf's events; the newspaper wears faster, spins with its fall and trails
// its own page image straight below itself.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::flutter {

using namespace kit;

Var iangle{"iangle"}, hspd{"hspd"}, vspd{"vspd"}, iindex{"iindex"}, xscale{"xscale"}, yscale{"yscale"},
    shrink{"shrink"}, rotspd{"rotspd"}, x{"x"}, y{"y"}, sprite_index{"sprite_index"}, image_blend{"image_blend"},
    image_alpha{"image_alpha"};

Builtin irandom{"irandom"}, instance_place{"instance_place"}, instance_destroy{"instance_destroy"},
    point_distance{"point_distance"}, draw_sprite_ext{"draw_sprite_ext"};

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

// The shadow (turned like the piece) and the piece.
void ShadowAndPiece()
{
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, iangle, 0, 0.5);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, iangle, image_blend, image_alpha);
}

void LeafDraw()
{
    line(1);
    iangle += rotspd * point_distance(0, 0, hspd, vspd);
    line(2);
    if (shrink > 0) {
        shrink -= 0.01;
        const Value s = point_distance(0, 0, hspd, vspd);
        Value dx = 0, dy = 1;
        if (s > Value(0.01)) {
            dx = -Value(hspd) / s;
            dy = -Value(vspd) / s;
        }
        for (const Copy& c : kCopies) {
            draw_sprite_ext(sprite_index, iindex, Value(x) + dx * Value(c.distance), Value(y) + dy * Value(c.distance),
                            shrink * Value(c.scale), shrink * Value(c.scale), iangle, image_blend, c.alpha);
        }
    }
    line(3);
    ShadowAndPiece();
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
    if (shrink > 0) {
        shrink -= 0.01;
        for (int i = 0; i < 3; ++i) {
            const Copy& c = kCopies[i];
            draw_sprite_ext(spr_newspaper_trail, iindex, x, Value(y) + Value(kPageDrops[i]), shrink * Value(c.scale),
                            shrink * Value(c.scale), iangle, image_blend, c.alpha);
        }
    }
    line(3);
    ShadowAndPiece();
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
