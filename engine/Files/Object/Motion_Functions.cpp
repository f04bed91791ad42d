// The motion-planning built-ins: mp_grid_* over the grid table, and the
// linear and potential-field steps and paths. They read the arguments and
// call Motion_Grid / Motion_Planning.

#include "engine/Files/Object/Motion_Functions.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Iterator.h"
#include "engine/Files/Object/Motion_Grid.h"
#include "engine/Files/Object/Motion_Planning.h"
#include "engine/Files/Path/Path_Main.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "engine/Files/Variable/Variable_Targets.h"

using namespace BuiltinSupport;

namespace {

// The path a path built-in writes into; null (after the error) when it does
// not exist.
CPath* PathArgument(RValue* args, int i)
{
    // An index with no path behind it still returns null, so the callers stop on null. Each of
    // them sets its result to false before asking, which leaves that early return with a defined
    // answer.
    CPath* path = Path_Data(Arg_GetInt32(args, i));
    if (path == nullptr) ReportRuntimeError("Trying to assign to a non-existing path.");
    return path;
}

// The object an _object form steps against; self and other become their ids.
int32_t ObjectTarget(RValue* args, int i, CInstance* self, CInstance* other)
{
    // The ids are needed because the motion code takes a plain number for its target and is not
    // given other.
    const int32_t target = Arg_GetInt32(args, i);
    // A null pointer, or an object of another kind than an instance, has no id to step against and
    // becomes Target_Noone.
    auto idOf = [](const CInstance* instance) {
        return instance != nullptr && instance->m_Kind == ZQOBJECT_KIND_INSTANCE ? instance->m_ID : Target_Noone;
    };
    if (target == Target_Self) return idOf(self);
    if (target == Target_Other) return idOf(other);
    // Anything but self and other passes through unchanged, whether or not it names something that
    // exists.
    return target;
}

// Null for an index that is out of range or whose grid was destroyed. No error is reported here,
// so the callers below quietly do nothing, or give their default result, when the grid is missing.
CGrid* GridArgument(RValue* args)
{
    return MPGrid_Get(Arg_GetInt32(args, 0));
}

// ---- grids -----------------------------------------------------------------------------------

void F_GridCreate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The order is left, top, columns, rows, cell width, cell height. The result is the new grid's
    // index, or -1 after an error when MPGrid_Create refuses the sizes.
    SetNumber(&result, MPGrid_Create(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                     Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5)));
}

// Destroying an index that holds no grid does nothing, so a second call with the same index is
// harmless until a new grid takes over the slot.
void F_GridDestroy(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    MPGrid_Destroy(Arg_GetInt32(args, 0));
}

void F_GridClearAll(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    if (CGrid* grid = GridArgument(args)) grid->ClearAll();
}

// One body serves both clearing and adding a cell: Value is fixed at registration as MPGrid_Free
// or MPGrid_Blocked. The two arguments are a column and a row, not room positions, and a cell
// outside the grid is ignored.
template <int32_t Value>
void F_GridSetCell(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    if (CGrid* grid = GridArgument(args)) grid->Set(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Value);
}

void F_GridGetCell(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CGrid* grid = GridArgument(args);
    // A missing grid reads as blocked, the same answer CGrid::Get gives for a cell outside the
    // grid, so a script sees no way through in either case.
    SetNumber(&result, grid != nullptr ? grid->Get(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)) : MPGrid_Blocked);
}

// Unlike the single-cell form, the four numbers are room positions that SetRectangle turns into
// cells. The two corners may come in either order, and the part outside the grid is dropped.
template <int32_t Value>
void F_GridSetRectangle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    if (CGrid* grid = GridArgument(args)) {
        grid->SetRectangle(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), Arg_GetInt32(args, 4),
                           Value);
    }
}

// mp_grid_add_instances(grid, target, precise): every live instance the
// target names blocks its cells.
void F_GridAddInstances(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(&result, 0);
    CGrid* grid = GridArgument(args);
    if (grid == nullptr) return;
    // Read once before the walk; it makes AddInstance test the shape for each cell instead of
    // filling the bounding box outright.
    const bool precise = Arg_GetBool(args, 2);
    InstanceIterator it;
    it.Init(Arg_GetInt32(args, 1), self, other, false);
    for (; it.Current() != nullptr; it.Next()) {
        CInstance* instance = it.Current();
        // The walk can meet objects that are not instances, or instances that are no longer live;
        // neither may block cells.
        if (instance->m_Kind != ZQOBJECT_KIND_INSTANCE || !instance->IsLive()) continue;
        grid->AddInstance(instance, precise);
    }
}

// mp_grid_path(grid, path, xstart, ystart, xgoal, ygoal, diagonal).
void F_GridPath(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitBool(false);
    // Both look-ups run before either is tested, so a missing path reports its error even when the
    // grid is missing too. A missing grid alone just gives false.
    CPath* path = PathArgument(args, 1);
    CGrid* grid = GridArgument(args);
    if (path == nullptr || grid == nullptr) return;
    // When no route exists, FindPath returns before touching the path, so the path keeps the
    // points it had.
    result.InitBool(grid->FindPath(path, Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), Arg_GetInt32(args, 4),
                                   Arg_GetInt32(args, 5), Arg_GetBool(args, 6)));
}

void F_GridDraw(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    if (const CGrid* grid = GridArgument(args)) grid->Draw();
}

void F_GridToDsGrid(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    // Both indices go on unresolved: MPGrid_ToDsGrid looks them up and reports the error for a
    // missing grid or for sizes that differ.
    MPGrid_ToDsGrid(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

// ---- stepping --------------------------------------------------------------------------------

// (x, y, step, check-all) steps against every instance (or the solid ones);
// (x, y, step, object) against the instances of an object.
template <bool Potential, bool ObjectForm>
void F_Step(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // Argument 3 has two meanings: the object in the object form, the check-all flag otherwise.
    // The plain form therefore always steps against Target_All.
    const int32_t target = ObjectForm ? ObjectTarget(args, 3, self, other) : Target_All;
    // The object form has no flag to read, so it passes true; the short circuit keeps its object
    // argument from being read as a boolean.
    const bool checkAll = ObjectForm || Arg_GetBool(args, 3);
    const double x = Arg_GetReal(args, 0), y = Arg_GetReal(args, 1), step = Arg_GetReal(args, 2);
    // Potential is a template constant, so each registered version calls just one of the two step
    // functions.
    result.InitBool(Potential ? Instance_PotentialStep(self, x, y, step, target, checkAll)
                              : Instance_LinearStep(self, x, y, step, target, checkAll));
}

// mp_linear_path(path, x, y, step, check-all) and its object form.
template <bool ObjectForm>
void F_LinearPath(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    result.InitBool(false);
    CPath* path = PathArgument(args, 0);
    // Stops before the target is resolved, as there is nowhere to write the points.
    if (path == nullptr) return;
    // The path in front moves every argument up by one from F_Step, so the object or flag is
    // argument 4 here.
    const int32_t target = ObjectForm ? ObjectTarget(args, 4, self, other) : Target_All;
    const bool checkAll = ObjectForm || Arg_GetBool(args, 4);
    result.InitBool(Instance_LinearPath(self, path, Arg_GetReal(args, 1), Arg_GetReal(args, 2), Arg_GetReal(args, 3),
                                        target, checkAll));
}

// mp_potential_path(path, x, y, step, factor, check-all) and its object form.
template <bool ObjectForm>
void F_PotentialPath(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    result.InitBool(false);
    CPath* path = PathArgument(args, 0);
    if (path == nullptr) return;
    // The extra factor, argument 4, pushes the object or flag on to argument 5.
    const int32_t target = ObjectForm ? ObjectTarget(args, 5, self, other) : Target_All;
    const bool checkAll = ObjectForm || Arg_GetBool(args, 5);
    result.InitBool(Instance_PotentialPath(self, path, Arg_GetReal(args, 1), Arg_GetReal(args, 2),
                                           Arg_GetReal(args, 3), Arg_GetReal(args, 4), target, checkAll));
}

void F_PotentialSettings(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(&result, 0);
    // Three reals and a flag go on in argument order. The calling instance is not passed, so the
    // settings are not tied to it.
    Potential_Settings(Arg_GetReal(args, 0), Arg_GetReal(args, 1), Arg_GetReal(args, 2), Arg_GetBool(args, 3));
}

} // namespace

// Makes the built-ins callable by name. The count appears twice in each line, in Arg_Exactly and
// as Function_Add's number, and the two must agree. It must also cover the highest argument the
// body reads, because the bodies do not look at the count themselves: F_GridPath reads arguments 0
// to 6 and so needs 7.
void Motion_RegisterFunctions()
{
    Function_Add("mp_grid_create", Arg_Exactly<F_GridCreate, 6>, 6, true);
    Function_Add("mp_grid_destroy", Arg_Exactly<F_GridDestroy, 1>, 1, true);
    Function_Add("mp_grid_clear_all", Arg_Exactly<F_GridClearAll, 1>, 1, true);
    Function_Add("mp_grid_clear_cell", Arg_Exactly<F_GridSetCell<MPGrid_Free>, 3>, 3, true);
    Function_Add("mp_grid_add_cell", Arg_Exactly<F_GridSetCell<MPGrid_Blocked>, 3>, 3, true);
    Function_Add("mp_grid_get_cell", Arg_Exactly<F_GridGetCell, 3>, 3, true);
    Function_Add("mp_grid_clear_rectangle", Arg_Exactly<F_GridSetRectangle<MPGrid_Free>, 5>, 5, true);
    Function_Add("mp_grid_add_rectangle", Arg_Exactly<F_GridSetRectangle<MPGrid_Blocked>, 5>, 5, true);
    Function_Add("mp_grid_add_instances", Arg_Exactly<F_GridAddInstances, 3>, 3, true);
    Function_Add("mp_grid_path", Arg_Exactly<F_GridPath, 7>, 7, true);
    Function_Add("mp_grid_draw", Arg_Exactly<F_GridDraw, 1>, 1, true);
    Function_Add("mp_grid_to_ds_grid", Arg_Exactly<F_GridToDsGrid, 2>, 2, true);

    // The first template flag chooses potential over linear stepping, the second the object form.
    // Both forms take the same number of arguments, since the object takes the place of the
    // check-all flag.
    Function_Add("mp_linear_step", Arg_Exactly<F_Step<false, false>, 4>, 4, true);
    Function_Add("mp_linear_step_object", Arg_Exactly<F_Step<false, true>, 4>, 4, true);
    Function_Add("mp_linear_path", Arg_Exactly<F_LinearPath<false>, 5>, 5, true);
    Function_Add("mp_linear_path_object", Arg_Exactly<F_LinearPath<true>, 5>, 5, true);
    Function_Add("mp_potential_settings", Arg_Exactly<F_PotentialSettings, 4>, 4, true);
    Function_Add("mp_potential_step", Arg_Exactly<F_Step<true, false>, 4>, 4, true);
    Function_Add("mp_potential_step_object", Arg_Exactly<F_Step<true, true>, 4>, 4, true);
    Function_Add("mp_potential_path", Arg_Exactly<F_PotentialPath<false>, 6>, 6, true);
    Function_Add("mp_potential_path_object", Arg_Exactly<F_PotentialPath<true>, 6>, 6, true);
}
