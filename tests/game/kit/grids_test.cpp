// Grid cells and rectangles through the kit: a cell read or written by
// grid_get and grid_set is what ds_grid_get and ds_grid_set read and write,
// a rectangle lands as the grid-region built-ins place it, and every handle
// or cell the built-ins refuse gives the built-ins' own error, warning and
// result, word for word.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "game/kit/GridCells.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

Builtin ds_grid_create{"ds_grid_create"};
Builtin ds_grid_destroy{"ds_grid_destroy"};
Builtin ds_grid_resize{"ds_grid_resize"};
Builtin ds_grid_get{"ds_grid_get"};
Builtin ds_grid_set{"ds_grid_set"};
Builtin ds_grid_set_grid_region{"ds_grid_set_grid_region"};
Builtin ds_grid_add_grid_region{"ds_grid_add_grid_region"};
Builtin ds_list_create{"ds_list_create"};
Var grid_member{"grid_member"};

class KitGridsTest : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        DsTables_Reset();
        MakeObject(0);
        FinishObjects();
        self_ = Instance_AsObject(Spawn(0));
    }
    void TearDown() override
    {
        DsTables_Reset();
        KitWorld::TearDown();
    }

    // What a piece of code raised and printed, and what it gave.
    struct Outcome {
        std::string error, log, result;
    };
    Outcome Run(const std::function<Value()>& body)
    {
        Outcome out;
        RuntimeTest::BeginLogCapture();
        out.error = ErrorOf(self_, [&] {
            const Value got = body();
            out.result = std::string(RValueKind_GetName(got.v.kind)) + ":" +
                         (got.IsReal() ? std::to_string(got.Real()) : std::string());
        });
        RuntimeTest::EndLogCapture();
        out.log = RuntimeTest::Logged;
        return out;
    }

    // The grid's cells as text, each then set back to 0.
    static std::string Cells(const Value& grid)
    {
        std::string out;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                out += std::to_string(ds_grid_get(grid, x, y).Real()) + " ";
                ds_grid_set(grid, x, y, 0);
            }
        }
        return out;
    }

    ZQObjectBase* self_ = nullptr;
};

TEST_F(KitGridsTest, CellsAreTheBuiltInsCells)
{
    RunUnit(self_, [&] {
        const Value grid = ds_grid_create(3, 2);
        grid_set(grid, 2, 1, 7);
        EXPECT_EQ(ds_grid_get(grid, 2, 1).Real(), 7);
        ds_grid_set(grid, 0, 1, "moss"_s);
        EXPECT_EQ(grid_get(grid, 0, 1), "moss"_s);
        // A string cell overwritten by a number and back again.
        grid_set(grid, 0, 1, integer(5));
        EXPECT_EQ(ds_grid_get(grid, 0, 1).Int64(), 5);
        grid_set(grid, 0, 1, "river"_s);
        EXPECT_EQ(ds_grid_get(grid, 0, 1), "river"_s);
        // A plain number names the grid too.
        grid_set(Value(grid.Int()), 1, 0, 3);
        EXPECT_EQ(grid_get(Value(grid.Int()), 1, 0).Real(), 3);
        // A collectable value makes the grid hold it for the collector.
        const Value held = Struct({{grid_member, 9}});
        grid_set(grid, 1, 1, held);
        EXPECT_NE(static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, grid.Int()))->m_proxy, nullptr);
        EXPECT_EQ(grid_get(grid, 1, 1), held);
    });
}

TEST_F(KitGridsTest, RefusedHandlesAndCellsAreRefusedAsByTheBuiltIns)
{
    Value grid, gone, empty, list;
    RunUnit(self_, [&] {
        grid = ds_grid_create(3, 2);
        empty = ds_grid_create(2, 2);
        ds_grid_resize(empty, 0, 2);
        gone = ds_grid_create(1, 1);
        ds_grid_destroy(gone);
        list = ds_list_create();
    });
    struct Case {
        const char* name;
        std::function<Value()> handle;
        int64_t x, y;
    } cases[] = {
        {"inside", [&] { return grid; }, 1, 1},
        {"x below", [&] { return grid; }, -1, 0},
        {"y past", [&] { return grid; }, 0, 2},
        {"x past", [&] { return grid; }, 3, 0},
        {"x past int32", [&] { return grid; }, int64_t{1} << 32, 0},
        {"y below int32", [&] { return grid; }, 0, -(int64_t{1} << 32) + 1},
        {"no cells", [&] { return empty; }, 0, 0},
        {"destroyed", [&] { return gone; }, 0, 0},
        {"number outside the table", [] { return Value(40); }, 0, 0},
        {"undefined", [] { return Value(); }, 0, 0},
        {"struct", [] { return Struct({}); }, 0, 0},
        {"list", [&] { return list; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome builtin = Run([&] { return ds_grid_get(c.handle(), c.x, c.y); });
        const Outcome kit = Run([&] { return grid_get(c.handle(), c.x, c.y); });
        EXPECT_EQ(kit.error, builtin.error);
        EXPECT_EQ(kit.log, builtin.log);
        EXPECT_EQ(kit.result, builtin.result);

        // Both stores leave the grid alike (a coordinate past 32 bits is
        // cut to 32 as the built-in cuts it).
        std::string cells[2];
        const Outcome stores[2] = {Run([&] {
                                       ds_grid_set(c.handle(), c.x, c.y, 8);
                                       cells[0] = Cells(grid);
                                       return Value();
                                   }),
                                   Run([&] {
                                       grid_set(c.handle(), c.x, c.y, 8);
                                       cells[1] = Cells(grid);
                                       return Value();
                                   })};
        EXPECT_EQ(stores[1].error, stores[0].error);
        EXPECT_EQ(stores[1].log, stores[0].log);
        EXPECT_EQ(cells[1], cells[0]);
    }
}

} // namespace

namespace {

// A rectangle placed by the kit lands as the built-in places it, onto the
// same grid or another, clipped or overlapping, and a refused handle or a
// coordinate past 32 bits gives what the built-in gives.
TEST_F(KitGridsTest, RectanglesArePlacedAsByTheBuiltIns)
{
    Value grid, source, list;
    RunUnit(self_, [&] {
        grid = ds_grid_create(3, 2);
        source = ds_grid_create(3, 2);
        list = ds_list_create();
    });
    // Both grids filled with distinct numbers (and a text in each).
    const auto fill = [&] {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                ds_grid_set(grid, x, y, 10 * y + x);
                ds_grid_set(source, x, y, 100 + 10 * y + x);
            }
        }
        ds_grid_set(source, 2, 1, "moss"_s);
        ds_grid_set(grid, 1, 1, "stone"_s);
    };
    const auto cells = [&] {
        std::string out;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const Value v = ds_grid_get(grid, x, y);
                out += v.IsReal() ? std::to_string(v.Real()) : std::string("text");
                out += " ";
            }
        }
        return out;
    };
    struct Case {
        const char* name;
        bool add;
        std::function<Value()> to, from;
        int64_t x1, y1, x2, y2, xpos, ypos;
    } cases[] = {
        {"whole", false, [&] { return grid; }, [&] { return source; }, 0, 0, 2, 1, 0, 0},
        {"one row of columns", false, [&] { return grid; }, [&] { return source; }, 2, 0, 2, 1, 0, 0},
        {"a column placed inside", false, [&] { return grid; }, [&] { return source; }, 2, 0, 2, 1, 1, 0},
        {"a column of numbers onto a text", false, [&] { return grid; }, [&] { return source; }, 0, 0, 0, 1, 1, 0},
        {"a column's text onto numbers", false, [&] { return grid; }, [&] { return source; }, 2, 0, 2, 1, 2, 0},
        {"a column past the grid's foot", false, [&] { return grid; }, [&] { return source; }, 0, 0, 0, 1, 0, 1},
        {"a column's corners reversed", false, [&] { return grid; }, [&] { return source; }, 0, 1, 0, 0, 0, 0},
        {"a corner placed inside", false, [&] { return grid; }, [&] { return source; }, 1, 1, 2, 1, 0, 0},
        {"past the source's edge", false, [&] { return grid; }, [&] { return source; }, 1, 0, 3, 1, 0, 0},
        {"before the grid's edge", false, [&] { return grid; }, [&] { return source; }, 0, 0, 1, 1, -1, 0},
        {"clipped at the far edge", false, [&] { return grid; }, [&] { return source; }, 0, 0, 2, 1, 1, 1},
        {"corners reversed", true, [&] { return grid; }, [&] { return source; }, 2, 1, 0, 0, 0, 0},
        {"numbers added inside", true, [&] { return grid; }, [&] { return source; }, 0, 0, 1, 1, 1, 0},
        {"a column of numbers added", true, [&] { return grid; }, [&] { return source; }, 1, 0, 1, 1, 2, 0},
        {"a text added inside", true, [&] { return grid; }, [&] { return source; }, 1, 0, 2, 1, 0, 0},
        {"added past the grid's edge", true, [&] { return grid; }, [&] { return source; }, 0, 0, 1, 1, 2, 0},
        {"onto itself, moving right", false, [&] { return grid; }, [&] { return grid; }, 0, 0, 1, 1, 1, 0},
        {"added onto itself", true, [&] { return grid; }, [&] { return grid; }, 0, 0, 1, 0, 1, 1},
        {"past 32 bits", false, [&] { return grid; }, [&] { return source; }, 0, 0, int64_t{1} << 32, 1, 0, 0},
        {"source a list", false, [&] { return grid; }, [&] { return list; }, 0, 0, 1, 1, 0, 0},
        {"grid undefined", true, [] { return Value(); }, [&] { return source; }, 0, 0, 1, 1, 0, 0},
        {"grid a number", false, [&] { return Value(grid.Int()); }, [&] { return source; }, 0, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string after[2];
        const Outcome builtin = Run([&] {
            fill();
            if (c.add) {
                ds_grid_add_grid_region(c.to(), c.from(), c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
            } else {
                ds_grid_set_grid_region(c.to(), c.from(), c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
            }
            after[0] = cells();
            return Value();
        });
        const Outcome kit = Run([&] {
            fill();
            if (c.add) {
                grid_add_grid_region(c.to(), c.from(), c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
            } else {
                grid_set_grid_region(c.to(), c.from(), c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
            }
            after[1] = cells();
            return Value();
        });
        EXPECT_EQ(kit.error, builtin.error);
        EXPECT_EQ(kit.log, builtin.log);
        EXPECT_EQ(after[1], after[0]);
        // Through cell views: the copy (the sum of numbers) inside two
        // grids, and the handle form for everything else, place the same
        // cells.
        std::string viewed;
        const Outcome views = Run([&] {
            fill();
            if (c.add) {
                grid_add_grid_region(GridCells(c.to()), GridCells(c.from()), c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
            } else {
                grid_set_grid_region(GridCells(c.to()), GridCells(c.from()), c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
            }
            viewed = cells();
            return Value();
        });
        EXPECT_EQ(views.error, builtin.error);
        EXPECT_EQ(views.log, builtin.log);
        EXPECT_EQ(viewed, after[0]);
    }

    // A struct goes over through the views as the built-in's store keeps it:
    // the very struct, with the grid held for the collector.
    RunUnit(self_, [&] {
        fill();
        const Value other = ds_grid_create(2, 2);
        const Value held = Struct({{grid_member, 9}});
        ds_grid_set(source, 0, 0, held);
        grid_set_grid_region(GridCells(other), GridCells(source), 0, 0, 0, 1, 1, 0);
        EXPECT_EQ(ds_grid_get(other, 1, 0), held);
        EXPECT_EQ(ds_grid_get(other, 1, 1).Real(), 110);
        EXPECT_NE(static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, other.Int()))->m_proxy, nullptr);
        // A column of numbers from the grid that holds the struct gives a
        // grid without its proxy the proxy, as the built-in's copy does.
        const Value plain[2] = {ds_grid_create(2, 2), ds_grid_create(2, 2)};
        ds_grid_set_grid_region(plain[0], source, 1, 0, 1, 1, 0, 0);
        grid_set_grid_region(GridCells(plain[1]), GridCells(source), 1, 0, 1, 1, 0, 0);
        for (const Value& copied : plain) {
            EXPECT_NE(static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, copied.Int()))->m_proxy, nullptr);
            EXPECT_EQ(ds_grid_get(copied, 0, 1).Real(), 111);
        }

        // Copied again over itself, then over by another struct (with a
        // member alike), a text and a number, cell by cell as the built-in
        // leaves them; the collector's root stack is as it was after each.
        const Value alike = Struct({{grid_member, 9}});
        const struct {
            const char* name;
            Value value;
        } overs[] = {{"the same struct", held}, {"another struct", alike}, {"a text", "t"_s}, {"a number", 4}};
        for (const auto& over : overs) {
            SCOPED_TRACE(over.name);
            ds_grid_set(source, 0, 0, over.value);
            ZQObjectBase* const top = GCRoots_Top();
            grid_set_grid_region(GridCells(other), GridCells(source), 0, 0, 0, 1, 1, 0);
            EXPECT_EQ(GCRoots_Top(), top);
            const Value copied = ds_grid_get(other, 1, 0);
            EXPECT_EQ(copied.Kind(), over.value.Kind());
            EXPECT_TRUE(copied.Kind() == KIND_STRUCT ? copied.v.pObj == over.value.v.pObj : copied == over.value);
            EXPECT_EQ(ds_grid_get(other, 1, 1).Real(), 110);
        }
    });
}

} // namespace

namespace {

Builtin ds_grid_set_region{"ds_grid_set_region"};
Builtin ds_grid_add_region{"ds_grid_add_region"};
Builtin ds_grid_multiply_region{"ds_grid_multiply_region"};
Builtin ds_grid_get_max{"ds_grid_get_max"};
Builtin ds_grid_get_min{"ds_grid_get_min"};

// A rectangle set, added to or multiplied by the kit, and its largest and
// smallest cells (through the handle and through a cell view), are what the
// region built-ins make and give, clipped, reversed or outside the grid, and
// a refused handle or a coordinate past 32 bits gives what the built-in gives.
TEST_F(KitGridsTest, RegionsAndTheirExtremesAreTheBuiltIns)
{
    Value grid, list;
    RunUnit(self_, [&] {
        grid = ds_grid_create(3, 2);
        list = ds_list_create();
    });
    const auto fill = [&] {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) ds_grid_set(grid, x, y, 10 * y + x - 3);
        }
        ds_grid_set(grid, 1, 1, "moss"_s);
    };
    const auto cells = [&] {
        std::string out;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const Value v = ds_grid_get(grid, x, y);
                out += v.IsReal() ? std::to_string(v.Real()) : std::string(v.Text());
                out += " ";
            }
        }
        return out;
    };
    struct Case {
        const char* name;
        std::function<Value()> handle;
        int64_t x1, y1, x2, y2;
        std::function<Value()> value;
    } cases[] = {
        {"whole", [&] { return grid; }, 0, 0, 2, 1, [] { return Value(2.5); }},
        {"one column", [&] { return grid; }, 2, 0, 2, 1, [] { return Value(-4); }},
        {"corners reversed", [&] { return grid; }, 2, 1, 0, 0, [] { return integer(3); }},
        {"clipped at both edges", [&] { return grid; }, -5, 1, 9, 7, [] { return Value(0.5); }},
        {"outside the grid", [&] { return grid; }, 4, 0, 6, 1, [] { return Value(1); }},
        {"a text value", [&] { return grid; }, 0, 1, 2, 1, []() -> Value { return "x"_s; }},
        {"a row of numbers", [&] { return grid; }, 0, 0, 2, 0, [] { return Value(-1.5); }},
        {"numbers by a whole number", [&] { return grid; }, 0, 0, 2, 0, [] { return integer(3); }},
        {"past 32 bits", [&] { return grid; }, 0, 0, int64_t{1} << 32, 1, [] { return Value(1); }},
        {"grid a number", [&] { return Value(grid.Int()); }, 0, 0, 1, 1, [] { return Value(7); }},
        {"grid a list", [&] { return list; }, 0, 0, 1, 1, [] { return Value(7); }},
        {"grid undefined", [] { return Value(); }, 0, 0, 1, 1, [] { return Value(7); }},
    };
    using Region = void (*)(const Value&, int64_t, int64_t, int64_t, int64_t, const Value&);
    using ViewRegion = void (*)(const GridCells&, int64_t, int64_t, int64_t, int64_t, const Value&);
    const struct {
        const char* name;
        Builtin* builtin;
        Region kit;
        ViewRegion view;
    } ops[] = {{"set", &ds_grid_set_region, &grid_set_region, nullptr},
               {"add", &ds_grid_add_region, &grid_add_region, &grid_add_region},
               {"multiply", &ds_grid_multiply_region, &grid_multiply_region, &grid_multiply_region}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& op : ops) {
            SCOPED_TRACE(op.name);
            std::string after[2];
            const Outcome builtin = Run([&] {
                fill();
                (*op.builtin)(c.handle(), c.x1, c.y1, c.x2, c.y2, c.value());
                after[0] = cells();
                return Value();
            });
            const Outcome kit = Run([&] {
                fill();
                op.kit(c.handle(), c.x1, c.y1, c.x2, c.y2, c.value());
                after[1] = cells();
                return Value();
            });
            EXPECT_EQ(kit.error, builtin.error);
            EXPECT_EQ(kit.log, builtin.log);
            EXPECT_EQ(after[1], after[0]);
            if (op.view == nullptr) continue;
            std::string viewed;
            const Outcome view = Run([&] {
                fill();
                op.view(GridCells(c.handle()), c.x1, c.y1, c.x2, c.y2, c.value());
                viewed = cells();
                return Value();
            });
            EXPECT_EQ(view.error, builtin.error);
            EXPECT_EQ(view.log, builtin.log);
            EXPECT_EQ(viewed, after[0]);
        }
        const Outcome builtin_max = Run([&] {
            fill();
            return ds_grid_get_max(c.handle(), c.x1, c.y1, c.x2, c.y2);
        });
        const Outcome kit_max = Run([&] {
            fill();
            return grid_get_max(c.handle(), c.x1, c.y1, c.x2, c.y2);
        });
        const Outcome builtin_min = Run([&] {
            fill();
            return ds_grid_get_min(c.handle(), c.x1, c.y1, c.x2, c.y2);
        });
        const Outcome kit_min = Run([&] {
            fill();
            return grid_get_min(c.handle(), c.x1, c.y1, c.x2, c.y2);
        });
        const Outcome view_max = Run([&] {
            fill();
            return grid_get_max(GridCells(c.handle()), c.x1, c.y1, c.x2, c.y2);
        });
        const Outcome view_min = Run([&] {
            fill();
            return grid_get_min(GridCells(c.handle()), c.x1, c.y1, c.x2, c.y2);
        });
        for (const Outcome* kit : {&kit_max, &view_max}) {
            EXPECT_EQ(kit->error, builtin_max.error);
            EXPECT_EQ(kit->log, builtin_max.log);
            EXPECT_EQ(kit->result, builtin_max.result);
        }
        for (const Outcome* kit : {&kit_min, &view_min}) {
            EXPECT_EQ(kit->error, builtin_min.error);
            EXPECT_EQ(kit->log, builtin_min.log);
            EXPECT_EQ(kit->result, builtin_min.result);
        }
    }
}

} // namespace

namespace {

// A view of a grid's cells reads and stores what the built-ins read and
// store, refuses what they refuse in their words, sees a resize made while
// it is held, and after its grid is destroyed finds whatever grid its handle
// names then (a new grid at the same index, or none).
TEST_F(KitGridsTest, ACellViewIsTheBuiltInsCells)
{
    Value grid, gone, list;
    RunUnit(self_, [&] {
        grid = ds_grid_create(3, 2);
        gone = ds_grid_create(1, 1);
        ds_grid_destroy(gone);
        list = ds_list_create();
    });
    struct Case {
        const char* name;
        std::function<Value()> handle;
        int64_t x, y;
    } cases[] = {
        {"inside", [&] { return grid; }, 2, 1},
        {"x below", [&] { return grid; }, -1, 0},
        {"y past", [&] { return grid; }, 0, 2},
        {"x past int32", [&] { return grid; }, int64_t{1} << 32, 0},
        {"destroyed", [&] { return gone; }, 0, 0},
        {"a number names the grid", [&] { return Value(grid.Int()); }, 1, 0},
        {"undefined", [] { return Value(); }, 0, 0},
        {"list", [&] { return list; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunUnit(self_, [&] { ds_grid_set(grid, 2, 1, 6.5); });
        const Outcome builtin = Run([&] { return ds_grid_get(c.handle(), c.x, c.y); });
        const Outcome got = Run([&] { return GridCells(c.handle()).get(c.x, c.y); });
        const Outcome real = Run([&] { return Value(GridCells(c.handle()).real(c.x, c.y)); });
        const Outcome whole = Run([&] { return Value(GridCells(c.handle()).int64(c.x, c.y)); });
        EXPECT_EQ(got.error, builtin.error);
        EXPECT_EQ(got.log, builtin.log);
        EXPECT_EQ(got.result, builtin.result);
        const Outcome builtin_real = Run([&] { return Value(ds_grid_get(c.handle(), c.x, c.y).Real()); });
        const Outcome builtin_whole = Run([&] { return Value(ds_grid_get(c.handle(), c.x, c.y).Int64()); });
        EXPECT_EQ(real.error, builtin_real.error);
        EXPECT_EQ(real.result, builtin_real.result);
        EXPECT_EQ(whole.error, builtin_whole.error);
        EXPECT_EQ(whole.result, builtin_whole.result);
        // An item's cells found at once are the same cells, or none (the
        // caller reads cell by cell) where the view reaches none.
        bool found = false, holds = false;
        Value item_cell, item_first, first;
        double item_real = 0;
        const Outcome items = Run([&] {
            const GridCells view(c.handle());
            const GridCells::ItemCells item = view.item(c.x, c.y);
            found = bool(item);
            if (!found) return Value();
            item_cell = item.get(c.y);
            item_real = item.real(c.y);
            item_first = item.get(0);
            first = ds_grid_get(c.handle(), c.x, 0);
            holds = item.holds(c.y, view.get(c.x, c.y));
            return item_cell;
        });
        EXPECT_EQ(items.error, "<not thrown>");
        if (std::string(c.name) == "inside") { EXPECT_TRUE(found); }
        if (found) {
            EXPECT_EQ(items.result, builtin.result);
            EXPECT_EQ(std::to_string(item_real), builtin_real.result.substr(builtin_real.result.find(':') + 1));
            EXPECT_EQ(item_first, first);
            EXPECT_TRUE(holds);
        }

        std::string cells[2];
        const Outcome stores[2] = {Run([&] {
                                       ds_grid_set(grid, 2, 1, 6.5);
                                       ds_grid_set(c.handle(), c.x, c.y, 8);
                                       cells[0] = Cells(grid);
                                       return Value();
                                   }),
                                   Run([&] {
                                       ds_grid_set(grid, 2, 1, 6.5);
                                       GridCells(c.handle()).set(c.x, c.y, 8);
                                       cells[1] = Cells(grid);
                                       return Value();
                                   })};
        EXPECT_EQ(stores[1].error, stores[0].error);
        EXPECT_EQ(stores[1].log, stores[0].log);
        EXPECT_EQ(cells[1], cells[0]);
    }

    RunUnit(self_, [&] {
        const GridCells view(grid);
        // Texts and structs go in and out as the store keeps them: counted,
        // and the grid held for the collector.
        view.set(0, 0, "moss"_s);
        EXPECT_EQ(ds_grid_get(grid, 0, 0), "moss"_s);
        const Value held = Struct({{grid_member, 9}});
        view.set(1, 0, held);
        EXPECT_NE(static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, grid.Int()))->m_proxy, nullptr);
        EXPECT_EQ(view.get(1, 0), held);
        // The very struct is held; another with the same members is not.
        EXPECT_TRUE(view.holds(1, 0, held));
        EXPECT_FALSE(view.holds(1, 0, Struct({{grid_member, 9}})));
        EXPECT_FALSE(view.holds(7, 0, held));
        view.set(1, 0, 4);
        view.set(0, 0, true);
        EXPECT_EQ(ds_grid_get(grid, 1, 0).Real(), 4);
        EXPECT_EQ(ds_grid_get(grid, 0, 0).v.Kind(), KIND_BOOL);

        // An item's cells store and add as the view does: numbers in place,
        // a text counted into its cell and summed onto by the view's rule.
        const GridCells::ItemCells item = view.item(2, 1);
        ASSERT_TRUE(bool(item));
        item.set(0, 2.5);
        item.add(0, 1);
        item.set(1, "moss"_s);
        item.add(1, "es"_s);
        EXPECT_EQ(ds_grid_get(grid, 2, 0).Real(), 3.5);
        EXPECT_EQ(ds_grid_get(grid, 2, 1), "mosses"_s);
        item.set(1, 7);
        EXPECT_EQ(ds_grid_get(grid, 2, 1).Real(), 7);
        EXPECT_EQ(item.int64(1), 7);
        EXPECT_FALSE(bool(view.item(3, 0)));
        EXPECT_FALSE(bool(view.item(2, 2)));

        // A grid grown while the view is held: the new cells are there.
        ds_grid_resize(grid, 6, 2);
        view.set(5, 1, 11);
        EXPECT_EQ(ds_grid_get(grid, 5, 1).Real(), 11);
        EXPECT_EQ(view.real(1, 0), 4);

    });

    // A cell plus an amount is the cell's sum as the built-ins store it:
    // numbers in place, anything else (a text, a cell outside the grid)
    // through the general sum and store.
    const struct {
        const char* name;
        int64_t x, y;
        std::function<Value()> start, amount;
    } sums[] = {
        {"numbers", 1, 0, [] { return Value(2.25); }, [] { return Value(-0.5); }},
        {"a whole number", 1, 0, [] { return Value(2.25); }, [] { return integer(4); }},
        {"texts", 1, 0, []() -> Value { return "moss"_s; }, []() -> Value { return "y"_s; }},
        {"a number and a text", 1, 0, [] { return Value(1); }, []() -> Value { return "y"_s; }},
        {"outside", 9, 0, [] { return Value(1); }, [] { return Value(1); }},
    };
    for (const auto& c : sums) {
        SCOPED_TRACE(c.name);
        std::string got[2];
        const Outcome general = Run([&] {
            ds_grid_set(grid, 1, 0, c.start());
            ds_grid_set(grid, c.x, c.y, ds_grid_get(grid, c.x, c.y) + c.amount());
            const Value v = ds_grid_get(grid, 1, 0);
            got[0] = v.IsReal() ? std::to_string(v.Real()) : std::string(RValueKind_GetName(v.v.kind));
            if (v.IsString()) got[0] += v.Text();
            return Value();
        });
        const Outcome viewed = Run([&] {
            ds_grid_set(grid, 1, 0, c.start());
            GridCells(grid).add(c.x, c.y, c.amount());
            const Value v = ds_grid_get(grid, 1, 0);
            got[1] = v.IsReal() ? std::to_string(v.Real()) : std::string(RValueKind_GetName(v.v.kind));
            if (v.IsString()) got[1] += v.Text();
            return Value();
        });
        EXPECT_EQ(viewed.error, general.error);
        EXPECT_EQ(viewed.log, general.log);
        EXPECT_EQ(got[1], got[0]);
    }

    // Destroyed under the view: the view reads what the built-in reads
    // through the same handle, whichever grid (or none) the index names now.
    const GridCells* held_view = nullptr;
    RunUnit(self_, [&] {
        held_view = new GridCells(grid);
        EXPECT_EQ(held_view->real(5, 1), 11);
        ds_grid_destroy(grid);
        for (int k = 0; k < 3; ++k) ds_grid_set(ds_grid_create(2, 2), 1, 1, 3 + k);
    });
    const Outcome builtin = Run([&] { return ds_grid_get(grid, 1, 1); });
    const Outcome viewed = Run([&] { return held_view->get(1, 1); });
    EXPECT_EQ(viewed.error, builtin.error);
    EXPECT_EQ(viewed.result, builtin.result);
    RunUnit(self_, [&] { delete held_view; });
}

// Numbers read through a view or an item's cells are the engine's
// conversions of the cell, whatever kind of number it holds: 64-bit
// integers (past a double's exact range too), booleans and numeric text.
TEST_F(KitGridsTest, ACellViewReadsEveryKindOfNumberAsTheEngineConverts)
{
    struct Case {
        const char* name;
        std::function<Value()> value;
    } cases[] = {
        {"real", [] { return Value(-2.75); }},
        {"int64", [] { return integer(-7); }},
        {"int64 past a double's exact range", [] { return integer((int64_t{1} << 53) + 1); }},
        {"bool", [] { return Value(true); }},
        {"numeric text", [] { return Value("12"_s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double real = 0, item_real = 0, expected_real = 0;
        int64_t whole = 0, item_whole = 0, expected_whole = 0;
        RunUnit(self_, [&] {
            const Value grid = ds_grid_create(2, 2);
            ds_grid_set(grid, 1, 1, c.value());
            const Value held = ds_grid_get(grid, 1, 1);
            expected_real = held.Real();
            expected_whole = held.Int64();
            const GridCells view(grid);
            real = view.real(1, 1);
            whole = view.int64(1, 1);
            const GridCells::ItemCells item = view.item(1, 1);
            ASSERT_TRUE(bool(item));
            item_real = item.real(1);
            item_whole = item.int64(1);
            ds_grid_destroy(grid);
        });
        EXPECT_EQ(real, expected_real);
        EXPECT_EQ(item_real, expected_real);
        EXPECT_EQ(whole, expected_whole);
        EXPECT_EQ(item_whole, expected_whole);
    }
}

// One field's cells across a grid's items read and write what the view
// reads and writes, numbers change where they lie, a number is copied whole,
// and the cells tell when a resize has moved them.
TEST_F(KitGridsTest, AFieldsCellsAcrossItemsAreTheViewsCells)
{
    RunUnit(self_, [&] {
        const Value grid = ds_grid_create(4, 3), other = ds_grid_create(4, 1), gone = ds_grid_create(2, 2);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 3; ++y) ds_grid_set(grid, x, y, 10 * y + x);
            ds_grid_set(other, x, 0, -1);
        }
        ds_grid_destroy(gone);
        const GridCells view(grid), others(other), none(gone);

        // Found only where the view reaches every cell of the span.
        EXPECT_TRUE(bool(view.field(2, 0, 3)));
        EXPECT_TRUE(bool(view.field(0, 1, 1)));
        EXPECT_FALSE(bool(view.field(3, 0, 3)));
        EXPECT_FALSE(bool(view.field(1, 0, 4)));
        EXPECT_FALSE(bool(view.field(1, -1, 2)));
        EXPECT_FALSE(bool(view.field(1, 2, 1)));
        EXPECT_FALSE(bool(none.field(0, 0, 1)));
        EXPECT_FALSE(GridCells::FieldCells().current());

        const GridCells::FieldCells ones = view.field(1, 0, 3), twos = view.field(2, 0, 3);
        ASSERT_TRUE(ones && twos);
        EXPECT_EQ(ones.real(3), 13);
        ds_grid_set(grid, 3, 1, integer(-4));
        EXPECT_EQ(ones.real(3), -4);

        // Kinds told apart, one field or several at once.
        ds_grid_set(grid, 2, 1, "moss"_s);
        ds_grid_set(grid, 3, 2, integer(5));
        EXPECT_TRUE(ones.hold_numbers(0, 1));
        EXPECT_FALSE(ones.hold_numbers(0, 2));
        EXPECT_FALSE(twos.hold_numbers(3, 3));
        EXPECT_TRUE(ones.hold_numbers(3, 2));
        EXPECT_TRUE(ones.holds_reference(2));
        EXPECT_FALSE(ones.holds_reference(3));
        EXPECT_TRUE(numbers_at(1, ones, twos));
        EXPECT_FALSE(numbers_at(2, ones, twos));
        EXPECT_FALSE(numbers_at(3, twos, ones));
        EXPECT_TRUE(reference_at(2, twos, ones));
        EXPECT_FALSE(reference_at(3, twos, ones));

        // Numbers changed in place; a plain cell made a fresh real.
        ones.number(1) += 0.5;
        ones.number(1) *= 2;
        twos.set_plain(3, 1.25);
        EXPECT_EQ(ds_grid_get(grid, 1, 1).Real(), 23);
        EXPECT_EQ(ds_grid_get(grid, 3, 2).v.Kind(), KIND_NUMBER);
        EXPECT_EQ(ds_grid_get(grid, 3, 2).Real(), 1.25);

        // A number copied whole onto another grid's plain cell.
        const GridCells::FieldCells out = others.field(0, 0, 3);
        ASSERT_TRUE(bool(out));
        out.copy_number(0, twos, 3);
        out.copy_number(1, ones, 1);
        EXPECT_EQ(ds_grid_get(other, 0, 0).Real(), 1.25);
        EXPECT_EQ(ds_grid_get(other, 1, 0).Real(), 23);
        EXPECT_EQ(ds_grid_get(other, 2, 0).Real(), -1);

        // Grids told apart, and the copy that would give a grid the
        // collector proxy it lacks left to the grid copy.
        EXPECT_TRUE(view.distinct_from(others));
        EXPECT_FALSE(view.distinct_from(view));
        EXPECT_FALSE(view.distinct_from(none));
        EXPECT_TRUE(others.copies_in_place_from(view));
        ds_grid_set(grid, 0, 0, Struct({{grid_member, 9}}));
        EXPECT_FALSE(others.copies_in_place_from(view));
        EXPECT_TRUE(view.copies_in_place_from(others));
        EXPECT_FALSE(view.copies_in_place_from(view));
        EXPECT_FALSE(none.copies_in_place_from(view));

        EXPECT_EQ(view.live_width(), 4);
        EXPECT_EQ(none.live_width(), -1);

        // A resize moves the cells, and the fields found before say so.
        EXPECT_TRUE(ones.current());
        ds_grid_resize(grid, 40, 3);
        EXPECT_FALSE(ones.current());
        EXPECT_EQ(view.live_width(), 40);
        const GridCells::FieldCells again = view.field(1, 0, 39);
        ASSERT_TRUE(again.current());
        EXPECT_EQ(again.real(1), 23);
        EXPECT_TRUE(out.current());
    });
}

} // namespace
