#pragma once
// The sync-test diff report: two states saved for the same frame (the base
// and the re-simulated one) decoded side by side, printing on the debug
// console every header field, instance field and script value that differs,
// with a path naming where it sits (varMap.hp, varMap.inventory[2],
// varMap.target.varMap.x). It tells a game's developer which variable of
// which instance is not deterministic. Main thread only.
//
// Where a line shows whether a side has something (an array body, an
// object, a variable map, entries left in a map) it prints 1 or 0, so the
// report reads the same on every run.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Files/Code/Value/RValue.h"

class CAnimCurve;
class CAnimCurveChannel;
class CCurvePoint;
class CInstance;
class ZQObjectBase;

class StateDiff {
public:
    // With reportAll every field comparison prints, equal or not.
    explicit StateDiff(bool reportAll = false) : reportAll_(reportAll) {}

    void Report(const uint8_t* base, int32_t baseLength, const uint8_t* rollback, int32_t rollbackLength);

    void CompareInstances(int32_t i, CInstance* base, CInstance* rollback);
    void CompareValues(int32_t i, const char* name, const std::string& path, const RValue& base,
                       const RValue& rollback, int32_t depth);
    void CompareObjects(int32_t i, const char* name, const std::string& path, ZQObjectBase* base,
                        ZQObjectBase* rollback, int32_t depth);
    void CompareArrays(int32_t i, const char* name, const std::string& path, const RValue& base,
                       const RValue& rollback, int32_t depth);
    void CompareVariables(int32_t i, const char* name, const std::string& path, SlotMap* base, SlotMap* rollback,
                          int32_t depth);
    void CompareCurves(int32_t i, const char* name, const std::string& path, const CAnimCurve* base,
                       const CAnimCurve* rollback);
    void CompareChannels(int32_t i, const char* name, const std::string& path, const CAnimCurveChannel* base,
                         const CAnimCurveChannel* rollback);
    void ComparePoints(int32_t i, const char* name, const std::string& path, const CCurvePoint* base,
                       const CCurvePoint* rollback);

    void CompareInts(int32_t i, const char* name, const char* field, int32_t base, int32_t rollback);
    void CompareUnsigned(int32_t i, const char* name, const char* field, uint32_t base, uint32_t rollback);
    void CompareFloats(int32_t i, const char* name, const char* field, float base, float rollback);
    void CompareWords(int32_t i, const char* name, const char* field, uint64_t base, uint64_t rollback);
    void CompareStrings(int32_t i, const char* name, const char* field, const char* base, const char* rollback);

private:
    bool reportAll_;
    // Arrays and objects already entered, one set per state: a graph shared
    // in one state and copied in the other differs at the second place.
    std::unordered_set<const void*> visitedBase_;
    std::unordered_set<const void*> visitedRollback_;
};
