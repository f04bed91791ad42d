#pragma once
// What a sequence instance keeps per track occurrence, found by the track
// path the evaluation stack holds right now. The maps own copies of their
// paths. Main thread only.

#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"

// The record of the current path, or null.
template <class Map>
typename Map::Cell* StateMap_FindCurrent(Map* map)
{
    return map != nullptr ? map->Find(SequenceTrackStack_Snapshot()) : nullptr;
}

// Stores a value under the current path (replacing the value of a record
// already there); the record's cell.
template <class Map, class Value>
typename Map::Cell* StateMap_InsertCurrent(Map* map, const Value& value)
{
    if (typename Map::Cell* cell = StateMap_FindCurrent(map)) {
        cell->value = value;
        return cell;
    }
    TrackPath copy{};
    const TrackPath current = SequenceTrackStack_Snapshot();
    TrackPath_Assign(&copy, &current);
    return map->Insert(copy, value);
}

// Removes the record of the current path and frees its path copy.
template <class Map>
void StateMap_RemoveCurrent(Map* map)
{
    typename Map::Cell* cell = StateMap_FindCurrent(map);
    if (cell == nullptr) return;
    TrackPath owned = cell->key;
    map->Remove(owned);
    TrackPath_Release(&owned);
}

// Nesting went past SequenceEval_MaxNesting (said once).
void Sequence_NoteTooDeep();
