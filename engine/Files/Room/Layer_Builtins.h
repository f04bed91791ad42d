#pragma once
// What the layer and layer-element built-ins share: results, argument-count
// tests, the element of an id in the target room with its kind test, and
// the create and destroy steps that every element family repeats.
//
// The accessor families (sprites, texts, tiles, backgrounds, particle
// systems) are tables of rows; each row becomes one routine through
// Layer_AccessorRoutines, so a call costs the table's constants, one cached
// or indexed element lookup and one store. Main thread only.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Room/Builtin_Results.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_ElementIndex.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"


namespace layer_builtins {

using Args = RValue*;

using namespace builtin_results;

// Removes the element of argument 0 as every destroy built-in does: in the
// current room it is queued for the next flush (it stops counting as its
// kind now); in another target room it goes at once, a dynamic layer left
// empty with it. Any kind.
void DestroyElementArgument(Args args);

// Gives a new element the next id and links it into the layer; in the
// current room its run-time part is made. The element's id.
int32_t AddCreatedElement(CRoom* room, CLayer* layer, CLayerElement* element);

// The layer of argument i in the target room for an element built-in that
// reports a missing layer as a runtime error with message (none when null).
CLayer* LayerOrError(CRoom* room, Args args, int i, const char* message);

// 1 when the layer holds an element of the id (argument 1) whose whole kind
// word is kind: the walk stops at the first element of that id.
bool LayerHoldsElementOfKind(const CLayer* layer, int32_t id, uint32_t kind);

// The id of the first element of the layer whose name equals name ignoring
// case when it is of the kind, else -1 (the search stops at that element).
int32_t ElementIdByName(const CLayer* layer, const char* name, uint32_t kind);

// A value as an unsigned 32-bit colour.
inline double Unsigned(int32_t bits)
{
    return static_cast<double>(static_cast<uint32_t>(bits));
}

// A built-in of a family's own, by name.
struct NamedRoutine {
    const char* name;
    TRoutine routine;
};

template <size_t N>
TRoutine FindRoutine(const NamedRoutine (&table)[N], const char* name)
{
    for (const NamedRoutine& entry : table) {
        if (std::strcmp(entry.name, name) == 0) return entry.routine;
    }
    return nullptr;
}

// ---- accessor families ----------------------------------------------------------------------

// One accessor row: its name, registered count (tested unless countTested
// is false), the preset and, for getters, the default that replaces it once
// the count passed; get or set works on an element that passed the kind test.
// A row with setPlaced gives elements a UI layer placed to it instead of set:
// the element index knows them, so set never reads the element's owner.
// A row of a position value names it in position instead of get or set: it
// is read or written in the element's position block, which the element
// index keeps beside the element, so the call touches no line of the record.
template <typename E>
struct AccessorRow {
    const char* name;
    int argCount;
    bool countTested;
    double preset;
    bool hasDefault;
    double defaultValue;
    void (*get)(E* element, RValue& result);
    void (*set)(E* element, Args args);
    // The count message when it is not "<name>() - wrong number of arguments".
    const char* countMessage = nullptr;
    // A preset that is a reference of this type naming nothing (0: a real).
    int32_t presetRefType = 0;
    void (*setPlaced)(E* element, Args args) = nullptr;
    float LayerElementPosition::*position = nullptr;
};


// The argument readers' results, a plain number read in place: accessors
// are called in tight loops and the number is by far the common argument.
inline int32_t IntArg(Args args, int i)
{
    const RValue& v = args[i];
    if (v.Kind() == KIND_NUMBER && v.val > -2147483649.0 && v.val < 2147483648.0) return static_cast<int32_t>(v.val);
    return Arg_GetInt32(args, i);
}

inline float FloatArg(Args args, int i)
{
    const RValue& v = args[i];
    return v.Kind() == KIND_NUMBER ? static_cast<float>(v.val) : Arg_GetFloat(args, i);
}

// The element of argument 0 in the target room (through its element index)
// when its whole kind word is kind; *uiPlaced tells whether a UI layer placed
// it and *position gives its position block. The index keeps each element's
// kind word, UI owner test and position block beside it: the tests read no
// line of the element.
inline CLayerElement* AccessorElement(Args args, uint32_t kind, bool* uiPlaced, LayerElementPosition** position)
{
    CRoom* room = Layer_GetTargetRoom();
    const int32_t id = IntArg(args, 0);
    if (room == nullptr) return nullptr;
    CLayerElement* element = room->m_ElementIndex.FindOfKind(id, kind, uiPlaced, position);
    if (element != nullptr) room->m_pElementCache = element;
    return element;
}
inline CLayerElement* AccessorElement(Args args, uint32_t kind)
{
    bool uiPlaced = false;
    LayerElementPosition* position = nullptr;
    return AccessorElement(args, kind, &uiPlaced, &position);
}

template <typename E, uint32_t Kind, const auto& Rows, int I>
void Accessor(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    constexpr const AccessorRow<E>& row = Rows[I];
    if constexpr (row.presetRefType != 0) {
        Result_SetRef(result, row.presetRefType, -1);
    } else {
        SetReal(result, row.preset);
    }
    if (row.countTested && argc != row.argCount) {
        if (row.countMessage != nullptr) {
            ReportRuntimeErrorText(row.countMessage);
        } else {
            ReportRuntimeError("%s() - wrong number of arguments", row.name);
        }
        return;
    }
    constexpr bool setter = row.set != nullptr || row.setPlaced != nullptr;
    // A built-in that tests no count reads only what was passed.
    if (argc < (setter ? 2 : 1)) return;
    if constexpr (row.hasDefault) SetReal(result, row.defaultValue);
    bool uiPlaced = false;
    LayerElementPosition* position = nullptr;
    E* element = static_cast<E*>(AccessorElement(args, Kind, &uiPlaced, &position));
    if (element == nullptr) return;
    if constexpr (row.setPlaced != nullptr) {
        if (uiPlaced) {
            row.setPlaced(element, args);
            return;
        }
    }
    if constexpr (row.position != nullptr) {
        if (position == nullptr) return; // a record made outside the pools
        if constexpr (setter) {
            position->*row.position = FloatArg(args, 1);
        } else {
            SetReal(result, position->*row.position);
        }
    } else if constexpr (row.set != nullptr) {
        row.set(element, args);
    } else {
        row.get(element, result);
    }
}

template <typename E, uint32_t Kind, const auto& Rows, int... I>
constexpr auto AccessorRoutinesOf(std::integer_sequence<int, I...>)
{
    struct Table {
        NamedRoutine entries[sizeof...(I)];
    };
    return Table{{NamedRoutine{Rows[I].name, &Accessor<E, Kind, Rows, I>}...}};
}

// The routine of the row named name, null when the table has none.
template <typename E, uint32_t Kind, const auto& Rows>
TRoutine AccessorRoutine(const char* name)
{
    constexpr int count = static_cast<int>(sizeof(Rows) / sizeof(Rows[0]));
    static constexpr auto table = AccessorRoutinesOf<E, Kind, Rows>(std::make_integer_sequence<int, count>{});
    return FindRoutine(table.entries, name);
}

} // namespace layer_builtins
