// The script asset of the windblown-particles layer effect: its
// constructor, whose struct is one layer's field of particles and trails
// pushed by a steady wind, a scrolling grid of forces and drifting blowers,
// and the fifteen methods the layer-effect manager and the effect itself
// call. Every method runs with the effect struct as self.

#include <vector>

#include "game/fx/wind/WindNames.h"
#include "game/kit/Cells.h"
#include "game/kit/NumberCells.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

// The methods' bodies, by their place in the constructor.
#define WIND_METHOD(n) Script_anon_40_##n##_40_qvl_Script_corvane_qv_effect_windblown_particles_1_0_0__effect_windblown_particles
// The two macros give names that differ only in the Script_ prefix: WIND_METHOD(n) defines the
// function and WIND_UNIT(n) is what the constructor hands to method(). The number must stay the
// same in both places, or a method name on the effect would run another method's body.
#define WIND_UNIT(n) anon_40_##n##_40_qvl_Script_corvane_qv_effect_windblown_particles_1_0_0__effect_windblown_particles

namespace game {

namespace fx::wind {

using namespace kit;

constexpr double kPi = 3.141592653589793;
// A trail's ring holds at most a minute of points at 60 frames a second:
// a room value of an absurd lifetime would otherwise size seven arrays per
// trail by it.
constexpr double kMostTrailSlots = 3601;

// Once per effect and case: the open cases of the step are said in the
// debug output the first time they occur.
void TellOnce(const Var& told, const char* text)
{
    // The marker is a member of the effect itself, named after the Var passed in, and it is set
    // before the message is shown. reset() does not clear these markers, so a message is not
    // repeated after a room ends.
    if (!variable_struct_exists(Value(self), Value::String(told.name())).Truth()) {
        told = 1;
        show_debug_message(Value::String(text));
    }
}

// The span of a four-stop gradient at fraction t and the amount into it.
void GradientSpan(const Value& t, const Value& pos, const Value& dist, int* span, Value* amount)
{
    // A real fraction and stops of reals (as update_colours writes them)
    // take the same steps on the numbers, compared within the epsilon as
    // the operators compare them; the spans read at most the first three
    // positions and distances.
    const ArrayElements p(pos), d(dist);
    // Both branches must give the same answer. The numeric one is a shortcut for plain reals, and
    // the operator one below handles whatever else the members hold.
    if (t.IsReal() && p.first_reals(3) && d.first_reals(3)) [[likely]] {
        const NumberOrder order;
        // The distances are taken off t one by one until nothing is left. With the default trail
        // stops at 0, 0.5, 1 and 1 the distances are 0.5, 0.5 and 0. For t = 0.75 the rest is
        // 0.25, so k becomes 1 and the rest -0.25, and the amount is (0.75 - 0.5) / 0.5 = 0.5. The
        // span stops at 2, so a caller can read stop k + 1 of its four.
        double rest = t.Number() - d.real(0);
        int k = 0;
        while (order.greater(rest, 0.0) && k < 2) {
            k += 1;
            rest = rest - d.real(k);
        }
        *span = k;
        *amount = order.less_equal(d.real(k), 0.0) ? Value(0) : Value((t.Number() - p.real(k)) / d.real(k));
        return;
    }
    // A rest of exactly 0 stays in the earlier span. With both middle stops off the positions are
    // 0, 1, 1, 1, so t = 1 ends in span 0 with amount 1, at a stop that update_colours made equal
    // to the last one. An empty span gives amount 0 instead of dividing by 0.
    Value c = t - dist[0];
    int j = 0;
    while (c > Value(0) && j < 2) {
        j += 1;
        c = c - dist[j];
    }
    *span = j;
    *amount = dist[j] <= Value(0) ? Value(0) : (t - pos[j]) / dist[j];
}

// Keeps an age fraction within the gradient, as a trail's oldest kept point can be older than the
// trail's lifetime.
Value Clamp01(const Value& v) { return min(max(v, 0), 1); }

// One array member of a trail's ring, read once: its elements are read and
// stored in the array itself. A member that holds no array (or is not set)
// takes the member's element read and store each time, which make one of it.
class Ring {
public:
    Ring(const Value& trail, const Var& member) : trail_(trail), member_(member), array_(Held(trail, member)) {}
    // When no array was held at construction, the read goes through the member again, so a get
    // after a fallback set sees what that set stored.
    Value get(const Value& slot) const { return array_.IsArray() ? Value(array_[slot]) : Value(trail_[member_][slot]); }
    void set(const Value& slot, const Value& value) const
    {
        if (array_.IsArray()) {
            array_set(array_, slot, value);
        } else {
            trail_[member_][slot] = value;
        }
    }

private:
    // The member's value, read from the cell it lies in (the member's read
    // would find the same cell); none when the trail holds no set member.
    static Value Held(const Value& trail, const Var& member)
    {
        const Cell* cell = PeekMember(trail, member);
        return cell != nullptr ? Value::Copy(*cell) : Value();
    }

    // Owner and member are kept as references, so both must outlive the Ring. Step and
    // update_colours copy self into a local for this reason; a temporary passed as the owner would
    // be left dangling.
    const Value& trail_;
    const Var& member_;
    const Value array_;
};

// One particle pass of the step: the regions and grid of the call.
struct Pass {
    // Step fills this once and every warm-up pass of that step reuses it. Velocities are in units
    // per second and dt is in seconds. edges_x and edges_y hold four ascending borders each, and
    // the region arrays hold eight entries that share one index.
    Value fps, dt, minx, maxx, miny, maxy, centrex, centrey, view_velx, view_vely, cell_width, cell_height,
        grid_minx, grid_miny, max_sprite_size, edges_x, edges_y, region_minx, region_maxx, region_miny, region_maxy,
        region_weights;
};

// A particle's new velocity from the force grid, drag and gravity, worked
// out on the numbers when its position, mass and velocity, the grid's
// measures and the four cells it reads are reals: the steps of the general
// update one operation at a time, as the operators take them (comparisons
// within the epsilon, a negation as a product with -1, an index as the
// element read converts it). The new velocities are copies of the old ones
// with the new numbers, as the sums keep their flags. False, with nothing
// read that could raise, when any of them is not: the general update runs.
bool RealPush(const Pass& s, const Value& px0, const Value& py0, const Value& p, const Value& grid, const Value& offx,
              const Value& offy, const Value& gsx, const Value& gsy, const Value& grav, const Value& drag_k,
              Value* vx_out, Value* vy_out)
{
    const ArrayElements cells(grid);
    // The numbers of s, the offsets, the grid sizes, gravity and drag are read below without a
    // check. ParticlePass tests them once through its reals flag, so a new caller has to make the
    // same test first.
    if (!px0.IsReal() || !py0.IsReal() || !cells.valid()) return false;
    const Cell* mass_cell = PeekMember(p, mass);
    const Cell* velx_cell = PeekMember(p, velx);
    const Cell* vely_cell = PeekMember(p, vely);
    if (!holds_real(mass_cell) || !holds_real(velx_cell) || !holds_real(vely_cell)) return false;
    const NumberOrder order;
    const double sx = gsx.Number(), sy = gsy.Number();
    const double ax = px0.Number() - s.grid_minx.Number(), ay = py0.Number() - s.grid_miny.Number();
    const double ux = ax / s.cell_width.Number(), uy = ay / s.cell_height.Number();
    // The whole part picks the cell and the fraction weighs it against its neighbours. At ux =
    // 2.25 the cell is 2 and the next column counts for 0.25.
    const double fracx = ux - std::trunc(ux), fracy = uy - std::trunc(uy);
    const double fx0 = std::floor(ux), fy0 = std::floor(uy);
    const double tx = fx0 + offx.Number(), ty = fy0 + offy.Number();
    // The grid is a ring, so a position is shifted by the scroll offset and wrapped. With 8
    // columns, column 6 and offset 3 give 9, which wraps to 1. A position beyond the grid wraps as
    // well and takes the force of a cell inside it.
    double cellx = std::fmod(tx, sx), celly = std::fmod(ty, sy);
    // fmod keeps the sign of its first operand, so -3 in 8 columns stays -3 and needs 8 added to
    // become column 5. Without this the index below would be negative.
    if (order.less(cellx, 0.0)) cellx += sx;
    if (order.less(celly, 0.0)) celly += sy;
    const double nx1 = cellx + 1.0, ny1 = celly + 1.0;
    // The neighbour wraps on its own: for column 7 of 8 it is column 0, not the first cell of the
    // next row.
    const double x1 = std::fmod(nx1, sx);
    const double row0 = celly * sx;
    const double wrapped = std::fmod(ny1, sy);
    const double row1 = wrapped * sx;
    const double s00 = row0 + cellx, s10 = row0 + x1, s01 = row1 + cellx, s11 = row1 + x1;
    // Each cell takes two elements, x then y, row after row. In a grid 8 wide, column 1 of row 2
    // is cell 17, so its x force lies at 34 and its y force at 35.
    const double i00 = s00 * 2.0, i10 = s10 * 2.0, i01 = s01 * 2.0, i11 = s11 * 2.0;
    double f[2][4];
    const double corners[4] = {i00, i10, i01, i11};
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 4; ++k) {
            const double at = corners[k] + static_cast<double>(c);
            const int32_t n = element_index(at);
            // Giving up here is harmless, as neither the particle nor the two outputs have been
            // written yet; the general update starts again from the same values.
            if (!cells.holds_real(n)) return false;
            f[c][k] = cells.real(n);
        }
    }
    // The corners come as upper left, upper right, lower left, lower right. Both rows are blended
    // along x, then the two results along y. Corners 0, 4, 8, 12 with fractions 0.25 and 0.5 give
    // 1 above and 9 below, so the result is 5.
    const auto bilinear = [&](const double* q) {
        const double d_upper = q[1] - q[0], d_lower = q[3] - q[2];
        const double e_upper = d_upper * fracx, e_lower = d_lower * fracx;
        const double upper = e_upper + q[0], lower = e_lower + q[2];
        const double span = lower - upper;
        const double e = span * fracy;
        return e + upper;
    };
    const double forcex = bilinear(f[0]), forcey = bilinear(f[1]);
    const double m = real_in(*mass_cell), dt = s.dt.Number();
    double vx = real_in(*velx_cell), vy = real_in(*vely_cell);
    // Light particles are pushed harder. A force of -4 on mass 0.01 is an acceleration of -400,
    // which at 60 frames a second changes the velocity by about -6.67 in one update. Gravity is
    // added as an acceleration and is not divided by mass.
    const double qx = forcex / m, qy = forcey / m;
    const double px = qx * dt, py = qy * dt;
    vx += px;
    vy += py;
    const double g = grav.Number() * dt;
    vy += g;
    // Mass is multiplied in here and divided out again below, so the slowing depends on speed
    // alone: with drag_k = 0.005 and a speed of 100 it is 50 units per second squared. Cancelling
    // the mass by hand could round differently from the general update, and the two paths would
    // drift apart.
    const double k_m = drag_k.Number() * m;
    const double vx2 = vx * vx, vy2 = vy * vy;
    double dragx = k_m * vx2, dragy = k_m * vy2;
    // Squaring lost the direction, so the drag is positive at this point. It is turned round for a
    // positive velocity and left as it is for a negative one, so in both cases it works against
    // the motion.
    if (order.greater(vx, 0.0)) dragx = dragx * -1.0;
    if (order.greater(vy, 0.0)) dragy = dragy * -1.0;
    const double rx = dragx / m, ry = dragy / m;
    const double sx2 = rx * dt, sy2 = ry * dt;
    vx += sx2;
    vy += sy2;
    *vx_out = copy_with_real(*velx_cell, vx);
    *vy_out = copy_with_real(*vely_cell, vy);
    return true;
}

// One pass ages the trails, tops up the particles, moves or replaces each one and then advances
// the frame. Spawning comes before the motion loop, so new particles are moved in the same pass.
void ParticlePass(const Pass& s)
{
    update_trails();
    Value spawn_minx, spawn_maxx, spawn_miny, spawn_maxy, spawn_weights;
    bool spawn_anywhere = false;
    // The frame is 0 only in the first pass after a reset. In that pass the whole outer rectangle,
    // from the first edge to the last, can be filled at once, so the field does not start empty in
    // the middle.
    if (frame == Value(0) && param_particle_spawn_all_at_start != Value(0)) {
        spawn_minx = s.edges_x[0];
        spawn_maxx = s.edges_x[3];
        spawn_miny = s.edges_y[0];
        spawn_maxy = s.edges_y[3];
        // setup_particle does not read the weights when it may spawn anywhere, so a plain 0 stands
        // in for the array.
        spawn_weights = 0;
        spawn_anywhere = true;
    } else {
        spawn_minx = s.region_minx;
        spawn_maxx = s.region_maxx;
        spawn_miny = s.region_miny;
        spawn_maxy = s.region_maxy;
        spawn_weights = s.region_weights;
    }
    const Value anywhere = spawn_anywhere;
    const auto setup = [&] {
        return setup_particle(spawn_minx, spawn_maxx, spawn_miny, spawn_maxy, spawn_weights, s.centrex, s.centrey,
                              s.view_velx, s.view_vely, s.fps, anywhere);
    };
    const Value wanted_particles = floor(param_num_particles);
    // This block only raises the count. When the wanted number is lowered, surplus particles are
    // dropped one at a time in the loop below, as each dies or leaves.
    if (num_particles < wanted_particles) {
        Value target = wanted_particles;
        if (param_particle_spawn_time > Value(0) && !spawn_anywhere) {
            time_since_last_particle += s.dt;
            const Value interval = param_particle_spawn_time / 1000;
            // The spawn time is in milliseconds per particle. With 100 the interval is 0.1
            // seconds, so 0.25 seconds gathered allow two new particles, and the remaining 0.05 is
            // carried over to the next pass. Dropping the remainder would slow the rate.
            target = min(target, num_particles + floor(time_since_last_particle / interval));
            time_since_last_particle = time_since_last_particle % interval;
        }
        // The array is grown but not shrunk. The live particles are the first num_particles
        // entries, and whatever lies behind them is stale and must not be read.
        if (array_length(particles) < target) array_resize(particles, target);
        for (Value i = num_particles; i < target; i += 1) particles[i] = setup();
        num_particles = target;
    }
    const Value drag_k = air_density * param_dragcoeff * 0.5;
    // A setting of 1 gives skip = 2, so each particle gets the force update on every second pass.
    // Adding the index to the frame below spreads the work, with even and odd particles taking
    // turns.
    Value skip = floor(param_particle_update_skip + 1);
    if (skip < Value(1)) {
        TellOnce(wind_told_skip, "Wind effect: a particle update skip below 0 counts as 0.");
        // A skip of 0 would be the divisor of the modulo in the loop.
        skip = 1;
    }
    // Nothing the loop calls moves the frame or the grid: they are read once.
    const Value grid = force_grid, now = frame;
    const Value gsx = force_grid_sizex, gsy = force_grid_sizey;
    const Value offx = force_grid_offsetx, offy = force_grid_offsety, grav = param_grav_accel;
    // Each member of a particle is read once and each new number stored
    // once: the value stored is the one the next read would give.
    const auto move = [&](const Value& p, const Value& px, const Value& py, const Value& vx, const Value& vy,
                          Value* nx, Value* ny) {
        // The old position is stored before the new one because draw_particles takes the heading
        // from the difference between the two.
        p[lastposx] = px;
        p[lastposy] = py;
        *nx = px + vx * s.dt;
        *ny = py + vy * s.dt;
        p[posx] = *nx;
        p[posy] = *ny;
    };
    const auto trail_and_turn = [&](const Value& p, const Value& nx, const Value& ny) {
        // An undefined trail is how setup_particle marks a particle without one.
        const Value tr = p[trail];
        if (!tr.IsUndefined()) add_trail_segment(tr, nx, ny);
        p[rot] += p[rotspeed] * s.dt;
    };
    // Tested once per pass rather than per particle. The sizes must also be neither 0 nor NaN,
    // since fmod by either gives NaN and RealPush would make an index of it; a number compared
    // unequal to itself is NaN.
    const bool reals = s.grid_minx.IsReal() && s.grid_miny.IsReal() && s.cell_width.IsReal() &&
                       s.cell_height.IsReal() && s.dt.IsReal() && offx.IsReal() && offy.IsReal() && gsx.IsReal() &&
                       gsy.IsReal() && grav.IsReal() && drag_k.IsReal() && gsx.Number() != 0.0 &&
                       gsx.Number() == gsx.Number() && gsy.Number() != 0.0 && gsy.Number() == gsy.Number();
    // A particle moving away from the view that has passed the region's
    // border by more than the largest sprite is spawned again.
    const auto left_region = [&](const Value& vx, const Value& vy, const Value& px, const Value& py) {
        // Direction is judged relative to the view. With the view moving right at 300 and a
        // particle at 100, the particle falls back at -200 and is dropped once past the left
        // border. One outside that border but gaining on the view is kept, as it may still come
        // in.
        const Value rvx = vx - s.view_velx, rvy = vy - s.view_vely;
        return (rvx < Value(0) && px + s.max_sprite_size < s.minx) ||
               (rvx > Value(0) && px - s.max_sprite_size > s.maxx) ||
               (rvy < Value(0) && py + s.max_sprite_size < s.miny) ||
               (rvy > Value(0) && py - s.max_sprite_size > s.maxy);
    };
    Value i = 0;
    // The index advances only when the slot is finished. After a removal the slot holds the former
    // last particle, which still has to be handled in this pass.
    while (i < num_particles) {
        const Value p = particles[i];
        bool respawn = false;
        Value moved_x, moved_y;
        // Lifetimes are in frames: a particle spawned at frame 30 with a life of 6000 is replaced
        // in the pass of frame 6030, without being moved again.
        if (p[spawnframe] + p[lifetime] <= now) {
            respawn = true;
        } else if ((now + i) % skip != Value(0)) {
            // On a skipped pass the particle coasts on its old velocity. Position, spin and trail
            // still advance, but neither the forces nor the border test run, so a particle can
            // pass the border and be noticed a few passes later.
            Value nx, ny;
            move(p, p[posx], p[posy], p[velx], p[vely], &nx, &ny);
            trail_and_turn(p, nx, ny);
            i += 1;
            continue;
        } else {
            const Value px0 = p[posx], py0 = p[posy];
            Value vx_real, vy_real;
            if (reals && RealPush(s, px0, py0, p, grid, offx, offy, gsx, gsy, grav, drag_k, &vx_real, &vy_real))
                [[likely]] {
                p[velx] = vx_real;
                p[vely] = vy_real;
                move(p, px0, py0, vx_real, vy_real, &moved_x, &moved_y);
                respawn = left_region(vx_real, vy_real, moved_x, moved_y);
            } else {
                // The same update as RealPush, written with the script operators. A change to the
                // formula, the order of operations or the wrapping has to be made in both, or
                // particles would behave differently depending on the kinds of values they hold.
                Value cellx = (px0 - s.grid_minx) / s.cell_width;
                Value celly = (py0 - s.grid_miny) / s.cell_height;
                const Value fracx = frac(cellx), fracy = frac(celly);
                cellx = floor(cellx);
                celly = floor(celly);
                cellx = (cellx + offx) % gsx;
                celly = (celly + offy) % gsy;
                // The remainder can be negative for a position left of or above the grid, so one
                // grid size is added to bring it back into range.
                if (cellx < Value(0)) cellx += gsx;
                if (celly < Value(0)) celly += gsy;
                const Value x0 = cellx, x1 = (cellx + 1) % gsx;
                const Value row0 = celly * gsx, row1 = ((celly + 1) % gsy) * gsx;
                const Value i00 = (row0 + x0) * 2, i10 = (row0 + x1) * 2, i01 = (row1 + x0) * 2, i11 = (row1 + x1) * 2;
                const auto bilinear = [&](int c) {
                    const Value f00 = grid[i00 + c], f10 = grid[i10 + c], f01 = grid[i01 + c], f11 = grid[i11 + c];
                    const Value upper = (f10 - f00) * fracx + f00;
                    const Value lower = (f11 - f01) * fracx + f01;
                    return (lower - upper) * fracy + upper;
                };
                const Value forcex = bilinear(0), forcey = bilinear(1);
                const Value m = p[mass];
                Value vx = p[velx], vy = p[vely];
                vx += forcex / m * s.dt;
                vy += forcey / m * s.dt;
                vy += grav * s.dt;
                Value dragx = drag_k * m * (vx * vx), dragy = drag_k * m * (vy * vy);
                if (vx > Value(0)) dragx = -dragx;
                if (vy > Value(0)) dragy = -dragy;
                vx += dragx / m * s.dt;
                vy += dragy / m * s.dt;
                p[velx] = vx;
                p[vely] = vy;
                move(p, px0, py0, vx, vy, &moved_x, &moved_y);
                respawn = left_region(vx, vy, moved_x, moved_y);
            }
        }
        if (respawn && num_particles > wanted_particles) {
            // The last live particle fills the gap, which keeps the live ones contiguous without
            // shifting the rest. If the dropped particle is itself the last, it is copied onto
            // itself and the lower count ends the loop.
            particles[i] = particles[num_particles - 1];
            num_particles -= 1;
        } else if (respawn) {
            // The old particle's trail is not removed with it. It stays on the effect's list, gets
            // no more points and fades until update_trails drops it.
            particles[i] = setup();
            i += 1;
        } else {
            // Reached only by particles that stay. One being replaced gets no further trail point
            // for the position where it left.
            trail_and_turn(p, moved_x, moved_y);
            i += 1;
        }
    }
    // The frame counts passes, not drawn frames, so warm-up passes age particles and trails as
    // well.
    frame += 1;
}

// Moves the grid's centre by whole cells towards the region's centre,
// scrolling its ring offset along.
void FollowAxis(const Value& centre, const Var& grid_centre, const Var& offset, const Value& grid_size,
                const Value& cell)
{
    // The grid moves by whole cells only, so existing cells keep their place in the world.
    // Rounding down leaves the centre less than one cell ahead of the grid's centre, a gap the
    // one-cell margin covers. With cells of 50 and a centre 130 ahead, the shift is 2, the grid
    // moves by 100 and 30 remain.
    const Value shift = floor((centre - grid_centre) / cell);
    if (shift > Value(0)) {
        offset += shift;
        offset = offset % grid_size;
        grid_centre += shift * cell;
    } else if (shift < Value(0)) {
        // A move the other way is turned into a positive step so that the offset stays from 0 up
        // to the grid size. In 8 cells a shift of -3 from offset 1 adds 5 and gives 6; a shift of
        // -8 leaves the offset unchanged.
        const Value s = (-shift) % grid_size;
        offset += grid_size - s;
        offset = offset % grid_size;
        grid_centre += shift * cell;
    }
}

void Step()
{
    Pass s;
    s.fps = game_get_speed(0);
    // The gradients are rebuilt each step so that changed settings take effect. This has to
    // precede ParticlePass, because setup_particle blends its colours from these arrays.
    update_colours();
    s.minx = 0;
    s.miny = 0;
    s.maxx = 0;
    s.maxy = 0;
    if (view_enabled) {
        // The first visible view sets the bounds and later ones widen them. Starting from the
        // zeros above would drag the region to the room's origin: views at 500 to 800 and 700 to
        // 1000 must give 500 to 1000. With views enabled but none visible, the region stays empty
        // and the step ends below.
        bool first = true;
        for (int v = 0; v < 8; ++v) {
            if (!view_visible[v]) continue;
            const Value cam = view_camera[v];
            const Value x = camera_get_view_x(cam), y = camera_get_view_y(cam);
            const Value x2 = x + camera_get_view_width(cam), y2 = y + camera_get_view_height(cam);
            if (first) {
                s.minx = x;
                s.miny = y;
                s.maxx = x2;
                s.maxy = y2;
                first = false;
            } else {
                s.minx = min(s.minx, x);
                s.miny = min(s.miny, y);
                s.maxx = max(s.maxx, x2);
                s.maxy = max(s.maxy, y2);
            }
        }
    } else {
        s.maxx = room_width;
        s.maxy = room_height;
    }
    s.centrex = (s.minx + s.maxx) / 2;
    s.centrey = (s.miny + s.maxy) / 2;
    // Kept on the effect for layer_end, whose debug view works out the cells again from these
    // bounds.
    views_minx = s.minx;
    views_maxx = s.maxx;
    views_miny = s.miny;
    views_maxy = s.maxy;
    views_centrex = s.centrex;
    views_centrey = s.centrey;
    // With no region to fill or no frame time, nothing moves and nothing
    // spawns: the rest divides by both.
    if (s.maxx - s.minx <= Value(0) || s.maxy - s.miny <= Value(0)) {
        TellOnce(wind_told_region, "Wind effect: no visible region; nothing moves.");
        return;
    }
    if (s.fps <= Value(0)) {
        TellOnce(wind_told_speed, "Wind effect: the game speed is not above 0; nothing moves.");
        return;
    }
    s.dt = Value(1) / s.fps;

    // Without a previous centre, the first frame would take the distance from 0 as movement: a
    // centre at 960 would count as 57600 units per second at 60 frames a second. Setting it to the
    // current centre makes the view's first velocity 0.
    if (frame == Value(0)) {
        last_view_centrex = s.centrex;
        last_view_centrey = s.centrey;
    }
    s.view_velx = s.centrex - last_view_centrex;
    s.view_vely = s.centrey - last_view_centrey;
    if (s.dt != Value(0)) {
        s.view_velx = s.view_velx / s.dt;
        s.view_vely = s.view_vely / s.dt;
    }
    last_view_centrex = s.centrex;
    last_view_centrey = s.centrey;

    Value grid_sizex = floor(param_force_grid_sizex), grid_sizey = floor(param_force_grid_sizey);
    // One margin cell lies on either side of the views and at least one cell must remain between
    // them, so the least size is 3. The divisions below take the margin off the size and would
    // otherwise divide by 0 or less.
    const Value least = grid_margin * 2 + 1;
    if (grid_sizex < least || grid_sizey < least) {
        TellOnce(wind_told_grid, "Wind effect: a force grid that small leaves no cells for the views; it is enlarged.");
        grid_sizex = max(grid_sizex, least);
        grid_sizey = max(grid_sizey, least);
    }
    // The cells inside the margins span the views: 8 columns over a width of 600 leave 6, so a
    // cell is 100 wide and the whole grid 800.
    s.cell_width = (s.maxx - s.minx) / (grid_sizex - grid_margin * 2);
    s.cell_height = (s.maxy - s.miny) / (grid_sizey - grid_margin * 2);
    // reset() sets the sizes to -1, so the first step after it builds the grid. The scroll offsets
    // need no clearing here, as they are wrapped by the current size wherever they are used, and
    // the loop below fills each cell before a particle reads it.
    if (force_grid_sizex != grid_sizex || force_grid_sizey != grid_sizey) {
        force_grid_sizex = grid_sizex;
        force_grid_sizey = grid_sizey;
        force_grid = array_create(force_grid_sizex * force_grid_sizey * 2);
        force_grid_centrex = s.centrex;
        force_grid_centrey = s.centrey;
    }
    FollowAxis(s.centrex, force_grid_centrex, force_grid_offsetx, force_grid_sizex, s.cell_width);
    FollowAxis(s.centrey, force_grid_centrey, force_grid_offsety, force_grid_sizey, s.cell_height);
    s.grid_minx = force_grid_centrex - force_grid_sizex * s.cell_width * 0.5;
    s.grid_miny = force_grid_centrey - force_grid_sizey * s.cell_height * 0.5;

    const Value wanted_blowers = floor(param_num_blowers);
    if (num_blowers < wanted_blowers) {
        if (array_length(blowers) < wanted_blowers) array_resize(blowers, wanted_blowers);
        for (Value i = num_blowers; i < wanted_blowers; i += 1) {
            blowers[i] = spawn_blower(s.minx, s.maxx, s.miny, s.maxy);
        }
        num_blowers = wanted_blowers;
    }
    for (Value i = 0; i < num_blowers;) {
        const Value b = blowers[i];
        // The scale sets how far blowers follow the view. At the default -1 the view's velocity is
        // added: a blower at 200 under a view moving at 300 travels at 500, and so still drifts
        // across the screen at 200.
        b[posx] += (b[velx] - s.view_velx * param_blower_camvec_scale) * s.dt;
        b[rot] += b[rotspeed] * s.dt;
        const Value bx = b[posx], by = b[posy], bs = b[size], bv = b[velx];
        // Sideways a blower counts as leaving only when it is also heading outwards, so one just
        // spawned beyond an edge and moving in survives. Blowers have no vertical velocity, so
        // being wholly above or below the views is enough.
        const bool leaving = (bv < Value(0) && bx + bs < s.minx) || (bv > Value(0) && bx - bs > s.maxx) ||
                             by + bs < s.miny || by - bs > s.maxy;
        // Works as for the particles: a surplus blower is replaced by the last one, and the index
        // stays so that the moved blower gets its own update.
        if (leaving && num_blowers > wanted_blowers) {
            blowers[i] = blowers[num_blowers - 1];
            num_blowers -= 1;
        } else if (leaving) {
            blowers[i] = spawn_blower(s.minx, s.maxx, s.miny, s.maxy);
            i += 1;
        } else {
            i += 1;
        }
    }
    // This must follow the spawning above, since spawn_blower does not set vecx and vecy, and both
    // the grid below and the debug view read them. The angle is in radians; at 0 the whole force
    // points along y.
    for (Value i = 0; i < num_blowers; i += 1) {
        const Value b = blowers[i];
        b[vecx] = sin(b[rot]) * b[force];
        b[vecy] = cos(b[rot]) * b[force];
    }

    const Value live = num_blowers, wx_wind = param_wind_vector_x, wy_wind = param_wind_vector_y;
    // Every cell weighs every blower: their numbers are read once, as the
    // grid's measures are (the cells' stores change neither).
    struct BlowerAt {
        Value x, y, size, vx, vy;
    };
    std::vector<BlowerAt> at_cells;
    {
        const Value list = blowers;
        for (Value n = 0; n < live; n += 1) {
            const Value b = list[n];
            at_cells.push_back({b[posx], b[posy], b[size], b[vecx], b[vecy]});
        }
    }
    // With the grid's measures, the wind and every blower's numbers reals,
    // a cell's sums are taken on the numbers, one operation at a time as
    // the operators take them, and stored in copies of the wind's values
    // (whose flags the sums would keep).
    bool reals = s.grid_minx.IsReal() && s.grid_miny.IsReal() && s.cell_width.IsReal() && s.cell_height.IsReal() &&
                 wx_wind.IsReal() && wy_wind.IsReal();
    // One blower with a value that is not a real sends the whole grid through the operator path.
    // With no blowers the flag rests on the grid and the wind alone.
    for (const BlowerAt& b : at_cells) {
        reals = reals && b.x.IsReal() && b.y.IsReal() && b.size.IsReal() && b.vx.IsReal() && b.vy.IsReal();
    }
    const NumberOrder order;
    const Value gsx = force_grid_sizex, gsy = force_grid_sizey;
    const Value offx = force_grid_offsetx, offy = force_grid_offsety;
    const Value me = self;
    const Ring cells(me, force_grid);
    for (Value j = gsy - 1; j >= Value(0); j -= 1) {
        for (Value k = 0; k < gsx; k += 1) {
            if (reals && k.IsReal() && j.IsReal()) [[likely]] {
                const double kx = k.Number() * s.cell_width.Number(), jy = j.Number() * s.cell_height.Number();
                // The force is sampled at the cell's upper left corner. This matches the particle
                // update, where a position exactly on that corner has fractions of 0 and takes
                // this cell's force unblended.
                const double wx = s.grid_minx.Number() + kx, wy = s.grid_miny.Number() + jy;
                double sum_x = wx_wind.Number(), sum_y = wy_wind.Number();
                for (const BlowerAt& b : at_cells) {
                    const double dx = b.x.Number() - wx, dy = b.y.Number() - wy;
                    const double dx2 = dx * dx, dy2 = dy * dy;
                    const double d2 = dx2 + dy2;
                    const double reach = b.size.Number() * b.size.Number();
                    // Comparing squares spares the square root for cells out of reach. It also
                    // protects the division below, since a blower of size 0 has no reach and does
                    // not pass the test.
                    if (order.less(d2, reach)) {
                        const double part = std::sqrt(d2) / b.size.Number();
                        // The push falls off in a straight line from full at the centre to none at
                        // the rim. For size 200 and distance 50 the falloff is 0.75, so a blower
                        // vector of 10 adds 7.5, and a wind of -4 becomes 3.5 in that cell.
                        const double falloff = 1.0 - part;
                        const double push_x = b.vx.Number() * falloff, push_y = b.vy.Number() * falloff;
                        sum_x += push_x;
                        sum_y += push_y;
                    }
                }
                Value fx = wx_wind, fy = wy_wind;
                fx.SetNumber(sum_x);
                fy.SetNumber(sum_y);
                // The loop counts cells by their place in the world, and the offset turns that
                // into the place in the ring. With 8 columns and offset 3, world column 5 is
                // stored in column 0. The particle update and the debug view use the same mapping.
                const Value c = (k + offx) % gsx;
                const Value r = (j + offy) % gsy;
                const Value at = (r * gsx + c) * 2;
                cells.set(at, fx);
                cells.set(at + 1, fy);
                continue;
            }
            // The operator version of the sums above; the two must stay alike in formula and in
            // where they store.
            const Value wx = s.grid_minx + k * s.cell_width, wy = s.grid_miny + j * s.cell_height;
            Value fx = wx_wind, fy = wy_wind;
            for (const BlowerAt& b : at_cells) {
                const Value dx = b.x - wx, dy = b.y - wy;
                const Value d2 = dx * dx + dy * dy;
                if (d2 < b.size * b.size) {
                    const Value falloff = Value(1) - sqrt(d2) / b.size;
                    fx += b.vx * falloff;
                    fy += b.vy * falloff;
                }
            }
            const Value c = (k + offx) % gsx;
            const Value r = (j + offy) % gsy;
            const Value at = (r * gsx + c) * 2;
            cells.set(at, fx);
            cells.set(at + 1, fy);
        }
    }

    // Squared so that add_trail_segment can compare squared distances: a least length of 20
    // becomes 400.
    trail_min_segment_length_sq = param_trail_min_segment_length * param_trail_min_segment_length;
    sprwidth = sprite_get_width(param_sprite);
    sprheight = sprite_get_height(param_sprite);
    // Scales sprites so that the heaviest possible particle is drawn at its full set scale. With
    // masses from 0.005 to 0.01 the factor is 100, and a particle of 0.005 is drawn at half scale.
    // It is set before ParticlePass because setup_particle uses it for the trail's thickness.
    const Value heaviest = max(param_particle_mass_min, param_particle_mass_max);
    particle_scale_compensation = heaviest != Value(0) ? Value(1) / heaviest : Value(1);

    // A sprite that is no sprite (sizes -1) gives no margin rather than a
    // negative one that would cross the ring's edges.
    s.max_sprite_size = max(0, max(sprwidth, sprheight) *
                                   max(param_particle_start_sprite_scale, param_particle_end_sprite_scale));
    // The small minimum keeps the spawn ring from having no width. The areas below then add up to
    // more than 0, which the division into weights needs.
    const Value border_prop = max(0.001, param_particle_spawn_border_prop);
    const Value borderx = (s.maxx - s.minx) * border_prop, bordery = (s.maxy - s.miny) * border_prop;
    const Value m = s.max_sprite_size;
    s.edges_x = array_create(4);
    s.edges_y = array_create(4);
    // Four borders per axis: outer, inner, inner, outer. The inner ones lie one sprite size
    // outside the views, so new particles appear unseen. For views from 0 to 600, a border share
    // of 0.25 and a sprite size of 16, they are -166, -16, 616 and 766.
    const Value ex[4] = {s.minx - borderx - m, s.minx - m, s.maxx + m, s.maxx + borderx + m};
    const Value ey[4] = {s.miny - bordery - m, s.miny - m, s.maxy + m, s.maxy + bordery + m};
    for (int n = 0; n < 4; ++n) {
        s.edges_x[n] = ex[n];
        s.edges_y[n] = ey[n];
    }
    // The ring is a three by three grid without its middle: 0 to 2 along the top, 3 at the left, 4
    // at the right, 5 to 7 along the bottom. setup_particle takes the inner borders from entries
    // 0, 2 and 5, so this order cannot change alone.
    static const int kCol[8] = {0, 1, 2, 0, 2, 0, 1, 2};
    static const int kRow[8] = {0, 0, 0, 1, 1, 2, 2, 2};
    s.region_minx = array_create(8);
    s.region_maxx = array_create(8);
    s.region_miny = array_create(8);
    s.region_maxy = array_create(8);
    s.region_weights = array_create(8);
    Value total = 0;
    Value area[8];
    for (int n = 0; n < 8; ++n) {
        s.region_minx[n] = ex[kCol[n]];
        s.region_maxx[n] = ex[kCol[n] + 1];
        s.region_miny[n] = ey[kRow[n]];
        s.region_maxy[n] = ey[kRow[n] + 1];
        // Weighing by area spreads new particles evenly over the ring. With column widths of 150,
        // 632 and 150 and row heights of 75, 332 and 75, a corner gets about 0.047, the top middle
        // 0.198 and the left side 0.208.
        area[n] = (ex[kCol[n] + 1] - ex[kCol[n]]) * (ey[kRow[n] + 1] - ey[kRow[n]]);
        total = total + area[n];
    }
    for (int n = 0; n < 8; ++n) s.region_weights[n] = area[n] / total;

    // The frame has already been advanced when the test runs, so a warm-up of 0 gives one pass and
    // a warm-up of 60 gives 61 passes in the first step. Later steps make one pass each. View,
    // blowers and force grid stay still through the extra passes.
    do {
        ParticlePass(s);
    } while (frame <= param_warmup_frames);
}

} // namespace fx::wind

// The asset's top-level code: the effect type known by name.
kit::Value GlobalScript_corvane_qv_effect_windblown_particles_1_0_0__effect_windblown_particles_script(kit::Args)
{
    using namespace kit;
    line(1);
    fx::wind::_effect_windblown_particles = method(corvane_qv_effect_windblown_particles_1_0_0__effect_windblown_particles);
    return Value();
}

// The constructor: the defaults, the constants, the gradient arrays, the
// methods, then a reset.
kit::Value Script_corvane_qv_effect_windblown_particles_1_0_0__effect_windblown_particles(kit::Args)
{
    using namespace fx::wind;
    line(1);
    param_num_particles = 100;
    // Milliseconds between new particles; 0 brings them all in at once.
    param_particle_spawn_time = 100;
    param_particle_spawn_all_at_start = 0;
    param_warmup_frames = 0;
    param_sprite = spr_particle;
    param_particle_mass_min = 0.005;
    param_particle_mass_max = 0.01;
    param_particle_start_sprite_scale = 0.25;
    param_particle_end_sprite_scale = 0.25;
    param_particle_initial_velocity_range_x_min = -100;
    param_particle_initial_velocity_range_x_max = 100;
    param_particle_initial_velocity_range_y_min = -100;
    param_particle_initial_velocity_range_y_max = 100;
    param_particle_initial_rotation_min = 0;
    param_particle_initial_rotation_max = 360;
    param_particle_rot_speed_min = -360;
    param_particle_rot_speed_max = 360;
    // Seconds, turned into frames by setup_particle. The trail lifetimes below are in seconds too.
    param_particle_lifetime_min = 100;
    param_particle_lifetime_max = 100;
    param_particle_update_skip = 1;
    param_particle_spawn_border_prop = 0.25;
    param_particle_src_blend = 5;
    param_particle_dest_blend = 6;
    param_particle_align_vel = 1;
    param_trails_only = 0;
    line(2);
    // Each colour is red, green, blue and alpha from 0 to 1; update_colours multiplies the first
    // three by 255. A particle lands at a random point between the main set and the alt set.
    param_particle_col_1 = Array(1, 1, 1, 1);
    param_particle_col_2 = Array(1, 1, 1, 1);
    param_particle_col_3 = Array(1, 1, 1, 1);
    param_particle_col_4 = Array(1, 1, 1, 1);
    param_particle_col_alt_1 = Array(1, 1, 1, 1);
    param_particle_col_alt_2 = Array(1, 1, 1, 1);
    param_particle_col_alt_3 = Array(1, 1, 1, 1);
    param_particle_col_alt_4 = Array(1, 1, 1, 1);
    param_particle_col_enabled_2 = 0;
    param_particle_col_enabled_3 = 0;
    param_particle_col_2_pos = 0.33;
    param_particle_col_3_pos = 0.66;
    line(3);
    param_trail_chance = 20;
    param_trail_lifetime_min = 0.1;
    param_trail_lifetime_max = 0.5;
    param_trail_thickness_min = 0.25;
    param_trail_thickness_max = 1;
    param_trail_col_1 = Array(1, 1, 1, 0.1);
    param_trail_col_2 = Array(1, 1, 1, 0.1);
    param_trail_col_3 = Array(1, 1, 1, 0.1);
    // The last stop has alpha 0, so a trail fades out completely towards its oldest end.
    param_trail_col_4 = Array(1, 1, 1, 0);
    param_trail_col_alt_1 = Array(1, 1, 1, 0.25);
    param_trail_col_alt_2 = Array(1, 1, 1, 0.25);
    param_trail_col_alt_3 = Array(1, 1, 1, 0.25);
    param_trail_col_alt_4 = Array(1, 1, 1, 0);
    param_trail_col_enabled_2 = 1;
    param_trail_col_enabled_3 = 0;
    param_trail_col_2_pos = 0.5;
    param_trail_col_3_pos = 0.66;
    param_trail_min_segment_length = 20;
    param_trail_src_blend = 5;
    param_trail_dest_blend = 6;
    line(4);
    // The size includes the margin cells, so 8 leaves 6 columns across the views.
    param_force_grid_sizex = 8;
    param_force_grid_sizey = 8;
    param_wind_vector_x = -4;
    param_wind_vector_y = -1;
    param_num_blowers = 3;
    // Sizes are shares of the views' width, and speeds are shares of it per second. At a width of
    // 600 the defaults give sizes from 120 to 360 and speeds from 120 to 300. Rotation speeds are
    // in degrees per second.
    param_blower_size_min = 0.2;
    param_blower_size_max = 0.6;
    param_blower_speed_min = 0.2;
    param_blower_speed_max = 0.5;
    param_blower_rot_speed_min = -180;
    param_blower_rot_speed_max = 180;
    param_blower_force_min = 5;
    param_blower_force_max = 15;
    param_blower_camvec_scale = -1;
    param_dragcoeff = 1;
    param_grav_accel = 100;
    // Above 0 the debug view draws the force arrows, and above 1 the blowers as well.
    param_debug_grid = 0;
    line(5);
    air_density = 0.01;
    debug_grid_alpha = 0.25;
    debug_force_scale = 10;
    particle_scale_compensation = 1;
    time_since_last_particle = 0;
    trails_use_trilists = 0;
    line(6);
    // The gradient arrays have to exist before reset() runs, as update_colours stores into their
    // elements. There are four stops, and so three distances between them.
    particle_col = array_create(4);
    particle_alpha = array_create(4);
    particle_col_alt = array_create(4);
    particle_alpha_alt = array_create(4);
    particle_col_pos = array_create(4);
    particle_col_dist = array_create(3);
    trail_col = array_create(4);
    trail_alpha = array_create(4);
    trail_col_alt = array_create(4);
    trail_alpha_alt = array_create(4);
    trail_col_pos = array_create(4);
    trail_col_dist = array_create(3);
    line(7);
    update_colours = method(WIND_UNIT(1));
    reset = method(WIND_UNIT(2));
    cleanup = method(WIND_UNIT(3));
    spawn_blower = method(WIND_UNIT(4));
    spawn_trail = method(WIND_UNIT(5));
    add_trail_segment = method(WIND_UNIT(6));
    update_trails = method(WIND_UNIT(7));
    draw_trails = method(WIND_UNIT(8));
    setup_particle = method(WIND_UNIT(9));
    draw_particles = method(WIND_UNIT(10));
    step = method(WIND_UNIT(11));
    room_start = method(WIND_UNIT(12));
    room_end = method(WIND_UNIT(13));
    layer_begin = method(WIND_UNIT(14));
    layer_end = method(WIND_UNIT(15));
    line(8);
    // Must come last: reset() calls update_colours through its member and reads the sprite,
    // segment length and colour settings assigned above.
    reset();
    return Value();
}

// update_colours(): the particles' gradient, then the trails'.
kit::Value WIND_METHOD(1)(kit::Args)
{
    using namespace fx::wind;
    line(1);
    // The tables hold the members to read, not their values, so they can be static and shared:
    // build reads each one from the current effect on every call.
    static const Var* const p_main[4] = {&param_particle_col_1, &param_particle_col_2, &param_particle_col_3,
                                         &param_particle_col_4};
    static const Var* const p_alt[4] = {&param_particle_col_alt_1, &param_particle_col_alt_2,
                                        &param_particle_col_alt_3, &param_particle_col_alt_4};
    static const Var* const t_main[4] = {&param_trail_col_1, &param_trail_col_2, &param_trail_col_3,
                                         &param_trail_col_4};
    static const Var* const t_alt[4] = {&param_trail_col_alt_1, &param_trail_col_alt_2, &param_trail_col_alt_3,
                                        &param_trail_col_alt_4};
    // The gradient arrays, each read once from the effect: their elements
    // are stored into the arrays themselves.
    const Value me = self;
    const auto build = [&](const Var* const* stops, const Var* const* alt, const Var& e2, const Var& e3,
                           const Var& p2, const Var& p3, const Var& col_var, const Var& col_alt_var,
                           const Var& alpha_var, const Var& alpha_alt_var, const Var& pos_var, const Var& dist_var) {
        // These hold references to me and to the members passed in, all of which outlive the call.
        const Ring col(me, col_var), col_alt(me, col_alt_var), alpha(me, alpha_var), alpha_alt(me, alpha_alt_var),
            pos(me, pos_var), dist(me, dist_var);
        for (int k = 0; k < 4; ++k) {
            const Value c = *stops[k];
            col.set(k, make_colour_rgb(c[0] * 255, c[1] * 255, c[2] * 255));
        }
        for (int k = 0; k < 4; ++k) {
            const Value c = *alt[k];
            col_alt.set(k, make_colour_rgb(c[0] * 255, c[1] * 255, c[2] * 255));
        }
        for (int k = 0; k < 4; ++k) alpha.set(k, Value(*stops[k])[3]);
        for (int k = 0; k < 4; ++k) alpha_alt.set(k, Value(*alt[k])[3]);
        pos.set(0, 0);
        pos.set(1, p2);
        pos.set(2, p3);
        pos.set(3, 1);
        // A switched-off third stop becomes a copy of the fourth at position 1, leaving an empty
        // span at the end.
        if (e3 == Value(0)) {
            col.set(2, col.get(3));
            col_alt.set(2, col_alt.get(3));
            alpha.set(2, alpha.get(3));
            alpha_alt.set(2, alpha_alt.get(3));
            pos.set(2, 1);
        }
        // This has to come after the third stop is settled, since it copies from there. With both
        // stops off, the fourth passes down to both, the positions are 0, 1, 1, 1 and the gradient
        // runs straight from the first stop to the fourth.
        if (e2 == Value(0)) {
            col.set(1, col.get(2));
            col_alt.set(1, col_alt.get(2));
            alpha.set(1, alpha.get(2));
            alpha_alt.set(1, alpha_alt.get(2));
            pos.set(1, pos.get(2));
        }
        dist.set(0, pos.get(1) - pos.get(0));
        dist.set(1, pos.get(2) - pos.get(1));
        dist.set(2, pos.get(3) - pos.get(2));
    };
    build(p_main, p_alt, param_particle_col_enabled_2, param_particle_col_enabled_3, param_particle_col_2_pos,
          param_particle_col_3_pos, particle_col, particle_col_alt, particle_alpha, particle_alpha_alt,
          particle_col_pos, particle_col_dist);
    line(2);
    build(t_main, t_alt, param_trail_col_enabled_2, param_trail_col_enabled_3, param_trail_col_2_pos,
          param_trail_col_3_pos, trail_col, trail_col_alt, trail_alpha, trail_alpha_alt, trail_col_pos,
          trail_col_dist);
    return Value();
}

// reset(): the running state back to its start.
kit::Value WIND_METHOD(2)(kit::Args)
{
    using namespace fx::wind;
    line(1);
    // Frame 0 makes the next step treat itself as the first: the view velocity starts at 0, and
    // the option to spawn all particles at once applies again.
    frame = 0;
    particles = array_create(0);
    num_particles = 0;
    trail_min_segment_length_sq = param_trail_min_segment_length * param_trail_min_segment_length;
    // A size no step can ask for, which makes the next step build the grid. Until then force_grid
    // is no array, and the debug loops do not run with a negative size.
    force_grid_sizex = -1;
    force_grid_sizey = -1;
    force_grid = -1;
    force_grid_centrex = 0;
    force_grid_centrey = 0;
    force_grid_offsetx = 0;
    force_grid_offsety = 0;
    grid_margin = 1;
    last_view_centrex = 0;
    last_view_centrey = 0;
    blowers = array_create(0);
    num_blowers = 0;
    trails = array_create(0);
    num_trails = 0;
    views_minx = 0;
    views_maxx = 0;
    views_miny = 0;
    views_maxy = 0;
    views_centrex = 0;
    views_centrey = 0;
    line(2);
    update_colours();
    line(3);
    sprwidth = sprite_get_width(param_sprite);
    sprheight = sprite_get_height(param_sprite);
    particle_scale_compensation = 1;
    return Value();
}

// cleanup(): nothing of its own to free.
kit::Value WIND_METHOD(3)(kit::Args) { return kit::Value(); }

// spawn_blower(minx, maxx, miny, maxy): a blower just outside the left or
// right edge, moving in.
kit::Value WIND_METHOD(4)(kit::Args args)
{
    using namespace fx::wind;
    const Value minx = args[0], maxx = args[1], miny = args[2], maxy = args[3];
    line(1);
    const Value vx = (maxx - minx) * random_range(param_blower_speed_min, param_blower_speed_max);
    const Value py = random_range(miny, maxy);
    const Value sz = random_range(param_blower_size_min, param_blower_size_max) * (maxx - minx);
    // The settings are in degrees, while Step takes the sine and cosine of the angle, so the speed
    // is turned into radians here.
    const Value rs = random_range(param_blower_rot_speed_min / 180 * kPi, param_blower_rot_speed_max / 180 * kPi);
    const Value r = random_range(0, 6.283185307179586);
    const Value f = random_range(param_blower_force_min, param_blower_force_max);
    // The blower is not complete yet: vecx and vecy are added by Step before anything reads them.
    const Value b = Struct({{velx, vx}, {posy, py}, {size, sz}, {rotspeed, rs}, {rot, r}, {force, f}});
    line(2);
    // Half the blowers go left. Those start one size beyond the right edge and the others one size
    // beyond the left, so the circle just touches the views and moves in.
    if (random(100) < Value(50)) b[velx] = -b[velx];
    b[posx] = b[velx] < Value(0) ? maxx + sz : minx - sz;
    return b;
}

// spawn_trail(lifetime, thickness): a ring sized for the lifetime, on the
// effect's list.
kit::Value WIND_METHOD(5)(kit::Args args)
{
    using namespace fx::wind;
    const Value trail_lifetime = args[0], thickness = args[1];
    line(1);
    // The list grows by one entry when it is full. Slots freed by update_trails lie behind
    // num_trails and are used again first.
    if (array_length(trails) <= num_trails) array_resize(trails, num_trails + 1);
    const Value life = trail_lifetime * game_get_speed(0);
    // One slot per frame of life plus one, so 0.5 seconds at 60 frames a second gives 30 frames
    // and 31 slots.
    const Value total = min(ceil(life) + 1, kMostTrailSlots);
    const Value t = Struct({{tail_segment, 0},
                            {head_segment, 0},
                            {lifetime, life},
                            {total_num_segs, total},
                            {halfwidth, random_range(param_trail_thickness_min, param_trail_thickness_max) *
                                            thickness * 0.5},
                            {num_segs, 0}});
    line(2);
    // A negative lifetime could make the total negative, which is no array size. The total is
    // stored as it is, and add_trail_segment turns away a trail with fewer than two slots.
    const Value slots = max(total, 0);
    t[posx] = array_create(slots);
    t[posy] = array_create(slots);
    t[pt1_posx] = array_create(slots);
    t[pt1_posy] = array_create(slots);
    t[pt2_posx] = array_create(slots);
    t[pt2_posy] = array_create(slots);
    // The name frame does double duty: on the trail it is the array of the frames at which points
    // were placed, on the effect it is the running pass count.
    t[frame] = array_create(slots);
    t[alphascale] = 1;
    line(3);
    // One mix for all four stops keeps the trail on a single blend between the two colour sets. A
    // new mix per stop would give gradients that belong to neither.
    const Value mix = random_range(0, 1);
    t[cols] = array_create(4);
    t[alphas] = array_create(4);
    for (int k = 0; k < 4; ++k) {
        t[cols][k] = merge_colour(trail_col[k], trail_col_alt[k], mix);
        t[alphas][k] = lerp(trail_alpha[k], trail_alpha_alt[k], mix);
    }
    line(4);
    trails[Value(num_trails)] = t;
    num_trails += 1;
    return t;
}

// add_trail_segment(trail, x, y): moves the live point, committing it once
// it lies far enough from the point before.
kit::Value WIND_METHOD(6)(kit::Args args)
{
    using namespace fx::wind;
    const Value t = args[0], x = args[1], y = args[2];
    line(1);
    const Value n = t[total_num_segs];
    // Checked before anything else, because every index below is taken modulo n.
    if (n < Value(2)) {
        show_debug_message("Trail has less than two segments and is unusable."_s);
        return Value();
    }
    const Value now = frame;
    // The ring's arrays, each read once from the trail, which alone holds
    // them: a store into the array is the store into the trail's member.
    const Ring ring_px(t, posx), ring_py(t, posy), ring_time(t, frame), ring_p1x(t, pt1_posx), ring_p1y(t, pt1_posy),
        ring_p2x(t, pt2_posx), ring_p2y(t, pt2_posy);
    const auto place = [&](const Value& slot, const Value& px, const Value& py, const Value& ox, const Value& oy) {
        ring_p1x.set(slot, px - ox);
        ring_p1y.set(slot, py - oy);
        ring_p2x.set(slot, px + ox);
        ring_p2y.set(slot, py + oy);
    };
    // The first call lays down two points in the same place: slot 0 is fixed and slot 1 is the
    // live one that later calls move. The head then stands at 2, one past the live point. The
    // edges stay 0 until a direction is known.
    if (t[num_segs] == Value(0)) {
        const Value h = t[head_segment];
        for (const Value& slot : {h, (h + 1) % n}) {
            ring_px.set(slot, x);
            ring_py.set(slot, y);
            ring_time.set(slot, now);
            ring_p1x.set(slot, 0);
            ring_p1y.set(slot, 0);
            ring_p2x.set(slot, 0);
            ring_p2y.set(slot, 0);
        }
        t[head_segment] = (h + 2) % n;
        t[num_segs] = 2;
        return Value();
    }
    line(2);
    // The live point is the slot before the head. Adding n first keeps the result from going
    // negative: with 31 slots and the head at 0 it is slot 30.
    const Value c = (t[head_segment] + n - 1) % n;
    ring_px.set(c, x);
    ring_py.set(c, y);
    ring_time.set(c, now);
    const Value q = (c + n - 1) % n;
    const Value qx = ring_px.get(q), qy = ring_py.get(q);
    const Value dx = x - qx, dy = y - qy;
    const Value d = dx * dx + dy * dy;
    const Value hw = t[halfwidth];
    // Without movement there is no direction, so the width is laid along x instead of dividing by
    // a length of 0.
    Value ox = hw, oy = 0;
    if (d > Value(0)) {
        const Value length = sqrt(d);
        // The offset is the direction turned by a quarter and scaled to half the width. From (0,
        // 0) to (3, 4) with a half width of 5 it is (-4, 3), which puts the edges at (7, 1) and
        // (-1, 7).
        ox = -(dy / length) * hw;
        oy = (dx / length) * hw;
    }
    place(c, x, y, ox, oy);
    // The first point was placed before any direction existed, so it borrows the live point's
    // offset until that point is committed.
    if (t[num_segs] == Value(2)) place(q, qx, qy, ox, oy);
    line(3);
    // Distance is measured from the last fixed point, so slow movement adds up until it is enough.
    // The live point then stays where it is, and a new live point starts in the next slot at the
    // same place.
    if (d >= trail_min_segment_length_sq) {
        const Value h = t[head_segment];
        ring_px.set(h, x);
        ring_py.set(h, y);
        ring_time.set(h, now);
        place(h, x, y, ox, oy);
        const Value head = (h + 1) % n;
        t[head_segment] = head;
        // The ring is full when the head reaches the tail. The oldest point is given up and the
        // count stays the same, which keeps the head different from the tail, as equal ones mean
        // an empty trail to update_trails.
        if (head == t[tail_segment]) {
            t[tail_segment] = (t[tail_segment] + 1) % n;
        } else {
            t[num_segs] += 1;
        }
    }
    return Value();
}

// update_trails(): ages every trail from its tail and drops those run out.
kit::Value WIND_METHOD(7)(kit::Args)
{
    using namespace fx::wind;
    line(1);
    Value i = 0;
    while (i < num_trails) {
        const Value t = trails[i];
        // The oldest frame still alive: at frame 100 with a lifetime of 30 it is 70, and points
        // from before that are too old.
        const Value dead = frame - t[lifetime];
        const Value n = t[total_num_segs];
        Value tail = t[tail_segment];
        const auto remove = [&] {
            // The last trail takes the freed place. The loop goes on without advancing, so that
            // the moved trail is aged too.
            trails[i] = trails[num_trails - 1];
            num_trails -= 1;
        };
        if (t[head_segment] == tail) {
            remove();
            continue;
        }
        const Value times = t[frame];
        Value next = (tail + 1) % n;
        // The tail is dropped only once the point after it is too old as well, so the segment
        // crossing the age limit stays whole. With points from frames 60, 68 and 72 and a limit of
        // 70, the tail moves to 68 and stops.
        while (next != t[head_segment] && times[next] < dead) {
            tail = next;
            next = (next + 1) % n;
            t[num_segs] -= 1;
        }
        const Value newest = (t[head_segment] + n - 1) % n;
        // If even the newest point is too old, nothing visible remains. This is how the trail of a
        // replaced particle ends.
        if (times[newest] < dead) {
            remove();
            continue;
        }
        t[tail_segment] = tail;
        i += 1;
    }
    return Value();
}

// draw_trails(): each trail one primitive, coloured by its points' ages.
kit::Value WIND_METHOD(8)(kit::Args)
{
    using namespace fx::wind;
    line(1);
    gpu_set_blendmode_ext(param_trail_src_blend, param_trail_dest_blend);
    const Value pos = trail_col_pos, dist = trail_col_dist;
    const bool lists = Value(trails_use_trilists).Truth();
    // Drawing changes none of the effect's members: the list and the frame
    // are read once.
    const Value list = trails, count = num_trails, now = frame;
    for (Value i = 0; i < count; i += 1) {
        const Value t = list[i];
        const Value n = t[total_num_segs];
        // A single point has no segment to draw.
        if (t[num_segs] < Value(2)) continue;
        const Value tc = t[cols], ta = t[alphas], scale = t[alphascale], life = t[lifetime];
        const Value times = t[frame], p1x = t[pt1_posx], p1y = t[pt1_posy], p2x = t[pt2_posx], p2y = t[pt2_posy];
        const auto shade = [&](const Value& slot, Value* colour, Value* alpha) {
            // Age over lifetime, 0 for a fresh point and 1 for one at the limit. The alpha is also
            // scaled by alphascale, which draw_particles sets; as layer_end draws the trails
            // first, they use the value from the draw before.
            const Value a = Clamp01((now - times[slot]) / life);
            int j = 0;
            Value m;
            GradientSpan(a, pos, dist, &j, &m);
            *colour = merge_colour(tc[j], tc[j + 1], m);
            *alpha = lerp(ta[j], ta[j + 1], m) * scale;
        };
        const Value head = t[head_segment];
        line(2);
        if (lists) {
            draw_primitive_begin(4);
            Value prev = t[tail_segment], pc, pa;
            shade(prev, &pc, &pa);
            // Each pair of neighbouring points makes two triangles, six vertices in all. The
            // earlier point's colour and alpha are carried over, so each point is shaded only
            // once.
            for (Value c = (Value(t[tail_segment]) + 1) % n; c != head; c = (c + 1) % n) {
                Value cc, ca;
                shade(c, &cc, &ca);
                draw_vertex_colour(p1x[prev], p1y[prev], pc, pa);
                draw_vertex_colour(p2x[prev], p2y[prev], pc, pa);
                draw_vertex_colour(p1x[c], p1y[c], cc, ca);
                draw_vertex_colour(p1x[c], p1y[c], cc, ca);
                draw_vertex_colour(p2x[prev], p2y[prev], pc, pa);
                draw_vertex_colour(p2x[c], p2y[c], cc, ca);
                prev = c;
                pc = cc;
                pa = ca;
            }
            draw_primitive_end();
        } else {
            draw_primitive_begin(5);
            // The strip needs just the two edge points per step, since neighbouring triangles
            // share them. The head is one past the newest point, so the loop ends before reading
            // it.
            for (Value c = t[tail_segment]; c != head; c = (c + 1) % n) {
                Value cc, ca;
                shade(c, &cc, &ca);
                draw_vertex_colour(p1x[c], p1y[c], cc, ca);
                draw_vertex_colour(p2x[c], p2y[c], cc, ca);
            }
            draw_primitive_end();
        }
    }
    return Value();
}

// setup_particle(spawn_minx, spawn_maxx, spawn_miny, spawn_maxy,
// region_weights, centrex, centrey, view_velx, view_vely, fps,
// spawn_anywhere): a new particle in the spawn ring (or anywhere).
kit::Value WIND_METHOD(9)(kit::Args args)
{
    using namespace fx::wind;
    const Value sminx = args[0], smaxx = args[1], sminy = args[2], smaxy = args[3], weights = args[4];
    const Value cx = args[5], cy = args[6], vvx = args[7], vvy = args[8], fps = args[9];
    const bool anywhere = args[10].Truth();
    line(1);
    const Value vx = random_range(param_particle_initial_velocity_range_x_min,
                                  param_particle_initial_velocity_range_x_max);
    const Value vy = random_range(param_particle_initial_velocity_range_y_min,
                                  param_particle_initial_velocity_range_y_max);
    const Value r = random_range(param_particle_initial_rotation_min, param_particle_initial_rotation_max);
    const Value rs = random_range(param_particle_rot_speed_min, param_particle_rot_speed_max);
    // The upper bound can itself be drawn, hence the -1 to stay within the sprite's frames.
    const Value sub = irandom_range(0, sprite_get_number(param_sprite) - 1);
    // The force update divides by mass, so it is kept above 0.
    const Value m = max(random_range(param_particle_mass_min, param_particle_mass_max), 0.00001);
    // At least one frame of life: a life of 0 frames would divide the age
    // by 0 in drawing and replace the particle on every pass.
    const Value life = max(random_range(param_particle_lifetime_min, param_particle_lifetime_max) * fps, 1);
    const Value p = Struct({{velx, vx},
                            {vely, vy},
                            {rot, r},
                            {rotspeed, rs},
                            {subimage, sub},
                            {mass, m},
                            {lifetime, life},
                            {spawnframe, frame}});
    line(2);
    if (anywhere) {
        p[posx] = random_range(sminx, smaxx);
        p[posy] = random_range(sminy, smaxy);
        // With both positions equal, draw_particles adds no heading before the particle has moved.
        p[lastposx] = p[posx];
        p[lastposy] = p[posy];
    } else {
        // Walks the weights until the pick is used up. With 0.047 and 0.198 as the first two, a
        // pick of 0.2 leaves 0.153 and then falls below 0, so region 1 is chosen. The bound of 7
        // catches a remainder left by rounding.
        Value pick = random_range(0, 0.9999);
        int i = 0;
        pick = pick - weights[0];
        while (pick > Value(0) && i < 7) {
            i += 1;
            pick = pick - weights[i];
        }
        p[posx] = random_range(sminx[i], smaxx[i]);
        p[posy] = random_range(sminy[i], smaxy[i]);
        p[lastposx] = p[posx];
        p[lastposy] = p[posy];
        const Value rvx = vx - vvx, rvy = vy - vvy;
        const Value px = p[posx], py = p[posy];
        // A particle outside the views that is moving away from them, relative to the view, would
        // not be seen. It is mirrored through the centre to the side it will enter from: with the
        // centre at 300, -100 becomes 700.
        if ((px < smaxx[0] && rvx < Value(0)) || (px > sminx[2] && rvx > Value(0))) {
            p[posx] = cx + (cx - px);
        }
        if ((py < smaxy[0] && rvy < Value(0)) || (py > sminy[5] && rvy > Value(0))) p[posy] = cy + (cy - py);
    }
    line(3);
    const Value mix = random_range(0, 1);
    p[cols] = array_create(4);
    p[alphas] = array_create(4);
    for (int k = 0; k < 4; ++k) {
        p[cols][k] = merge_colour(particle_col[k], particle_col_alt[k], mix);
        p[alphas][k] = lerp(particle_alpha[k], particle_alpha_alt[k], mix);
    }
    line(4);
    // A percentage: 20 gives about one particle in five a trail.
    if (random(100) < param_trail_chance) {
        // The particle's drawn size at its start. A 64 pixel sprite at mass 0.01, scale 0.25 and
        // factor 100 gives 16, which spawn_trail turns into a half width between 2 and 8 with the
        // default settings.
        const Value thickness =
            min(sprwidth, sprheight) * m * param_particle_start_sprite_scale * particle_scale_compensation;
        p[trail] = spawn_trail(random_range(param_trail_lifetime_min, param_trail_lifetime_max), thickness);
        add_trail_segment(p[trail], p[posx], p[posy]);
    } else {
        p[trail] = Value();
    }
    return p;
}

// draw_particles(): every particle's sprite at its colour, alpha and scale
// for its age; trails take their particle's alpha.
kit::Value WIND_METHOD(10)(kit::Args)
{
    using namespace fx::wind;
    line(1);
    gpu_set_blendmode_ext(param_particle_src_blend, param_particle_dest_blend);
    const Value pos = particle_col_pos, dist = particle_col_dist;
    // Drawing changes none of the effect's members: the list and the
    // settings every particle uses are read once.
    const Value list = particles, count = num_particles, now = frame, sprite = param_sprite;
    const Value compensation = particle_scale_compensation, start_scale = param_particle_start_sprite_scale,
                end_scale = param_particle_end_sprite_scale;
    // The two switches are read where the loop first needs them, once:
    // -1 until then.
    int trails_only = -1, align = -1;
    for (Value i = 0; i < count; i += 1) {
        const Value p = list[i];
        const Value life = p[lifetime];
        // A life of 0 or less counts as fully aged, which avoids dividing by it.
        const Value t = life <= Value(0) ? Value(1) : Clamp01((now - p[spawnframe]) / life);
        int j = 0;
        Value a;
        GradientSpan(t, pos, dist, &j, &a);
        const Value pc = p[cols], pa = p[alphas];
        const Value colour = merge_colour(pc[j], pc[j + 1], a);
        const Value alpha = lerp(pa[j], pa[j + 1], a);
        const Value tr = p[trail];
        // Handed over before the trails-only check, so trails still follow their particle's fading
        // when the sprites are not drawn.
        if (!tr.IsUndefined()) tr[alphascale] = alpha;
        if (trails_only < 0) trails_only = param_trails_only != Value(0) ? 1 : 0;
        if (trails_only != 0) continue;
        line(2);
        Value g = 0;
        const Value px = p[posx], py = p[posy], lx = p[lastposx], ly = p[lastposy];
        if (align < 0) align = param_particle_align_vel > Value(0) ? 1 : 0;
        if (align != 0 && lx != px && ly != py) {
            const Value dx = px - lx, dy = py - ly;
            const Value length = sqrt(dx * dx + dy * dy);
            // The angle between straight up and the movement, in degrees. Moving by (3, -4) gives
            // the arc cosine of 0.8, about 36.87. Sprite angles run anticlockwise, so a move to
            // the right takes the negative.
            g = arccos(-dy / length) / kPi * 180;
            if (dx > Value(0)) g = -g;
        }
        // Mass 0.01 with factor 100 gives 1, so the heaviest particle is drawn at exactly the set
        // scale, blended from start to end over its life.
        const Value scale = p[mass] * compensation * lerp(start_scale, end_scale, t);
        draw_sprite_ext(sprite, p[subimage], px, py, scale, scale, p[rot] + g, colour, alpha);
    }
    return Value();
}

// step(): one frame of the wind, the blowers and the particles.
kit::Value WIND_METHOD(11)(kit::Args)
{
    kit::line(1);
    fx::wind::Step();
    return kit::Value();
}

// room_start(): nothing to do.
kit::Value WIND_METHOD(12)(kit::Args) { return kit::Value(); }

// room_end(): an empty field for the next entry.
kit::Value WIND_METHOD(13)(kit::Args)
{
    using namespace fx::wind;
    line(1);
    // Besides emptying the lists this puts the frame back to 0, so the warm-up runs again in the
    // next room.
    reset();
    return Value();
}

// layer_begin(): nothing to do.
kit::Value WIND_METHOD(14)(kit::Args) { return kit::Value(); }

// layer_end(): in the plain Draw pass, the trails, the particles and the
// debug view, with the GPU state, colour and alpha put back on every path.
kit::Value WIND_METHOD(15)(kit::Args)
{
    using namespace fx::wind;
    line(1);
    if (event_type != Value(8) || event_number != Value(0)) return Value();
    gpu_push_state();
    // Colour and alpha are saved separately and put back beside the popped GPU state. The push and
    // both reads come before the try block, so its second part has something to restore whenever
    // it runs.
    const Value c = draw_get_colour(), a = draw_get_alpha();
    try_finally(
        [&] {
            line(2);
            draw_trails();
            draw_particles();
            if (param_debug_grid > Value(0)) {
                line(3);
                draw_set_colour(make_colour_rgb(255, 255, 255));
                draw_set_alpha(debug_grid_alpha);
                // The same cell measure as in Step, worked out from the stored bounds.
                const Value cellw = (views_maxx - views_minx) / (force_grid_sizex - grid_margin * 2);
                const Value cellh = (views_maxy - views_miny) / (force_grid_sizey - grid_margin * 2);
                const Value left = force_grid_centrex - force_grid_sizex * cellw * 0.5;
                const Value top = force_grid_centrey - force_grid_sizey * cellh * 0.5;
                for (Value y = 0; y < force_grid_sizey; y += 1) {
                    for (Value x = 0; x < force_grid_sizex; x += 1) {
                        const Value kx = (x + force_grid_offsetx) % force_grid_sizex;
                        const Value ky = (y + force_grid_offsety) % force_grid_sizey;
                        const Value i = (ky * force_grid_sizex + kx) * 2;
                        const Value fx = force_grid[i] * debug_force_scale;
                        const Value fy = force_grid[i + 1] * debug_force_scale;
                        // Half the arrow is taken off its start, so the arrow is centred in its
                        // cell. A force of 4 with the scale of 10 is drawn 40 long, from 20 before
                        // the middle to 20 after it.
                        const Value x1 = left + (x + 0.5) * cellw - fx * 0.5;
                        const Value y1 = top + (y + 0.5) * cellh - fy * 0.5;
                        draw_arrow(x1, y1, x1 + fx, y1 + fy, 10);
                    }
                }
                if (param_debug_grid > Value(1)) {
                    line(4);
                    draw_set_colour(make_colour_rgb(255, 255, 0));
                    for (Value i = 0; i < num_blowers; i += 1) {
                        const Value b = blowers[i];
                        draw_circle(b[posx], b[posy], b[size], true);
                        // Half the scaled vector on either side centres the arrow on the blower.
                        const Value hx = b[vecx] * debug_force_scale * 0.5;
                        const Value hy = b[vecy] * debug_force_scale * 0.5;
                        draw_arrow(b[posx] - hx, b[posy] - hy, b[posx] + hx, b[posy] + hy, 10);
                    }
                }
            }
        },
        [&] {
            draw_set_colour(c);
            draw_set_alpha(a);
            gpu_pop_state();
        });
    return Value();
}

} // namespace game
