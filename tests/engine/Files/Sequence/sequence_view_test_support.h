/*
 * Drives the views through GetVariable and SetVariable, so tests pass the same name lookup, index
 * handling and error paths as a script. Get and Set do the access, and the other readers turn the
 * result into a plain C++ value that is easy to compare. Values made by Array and Text go into a
 * shared list that TearDown releases. Values returned by Get belong to the caller, who frees them.
 */
#pragma once
// Script-style access to the sequence views: member reads and writes by
// name through the variable interface compiled code uses, with or without
// an index, and arrays built as scripts build them.

#include <string>
#include <vector>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "tests/engine/Files/Sequence/sequence_test_support.h"
#include "tests/support/ConsoleCapture.h"

class SequenceViewTest : public SequenceTest {
protected:
    // The base set-up comes first because it names the members the views look up. The sequence
    // table is then emptied, so each test starts without sequences.
    void SetUp() override
    {
        SequenceTest::SetUp();
        CSequenceManager::Clear();
    }
    void TearDown() override
    {
        // Held values are released before the tables are cleared and the base fixture shuts down,
        // while what they refer to can still be let go in the normal way.
        for (RValue& v : held_) v.FreeCounted();
        held_.clear();
        CSequenceManager::Clear();
        SequenceTest::TearDown();
    }

    // The slot a member name has on the views' prototypes.
    static int32_t Slot(const char* name)
    {
        // Built-in names have their own slots and must be tried first, in the same way as when the
        // members were named. Adding such a name as a script variable would give a slot the
        // prototype does not use.
        const int32_t builtIn = Variable_BuiltIn_Find(name);
        return builtIn >= 0 ? builtIn : Code_Variable_FindOrAdd(name);
    }
    // object.name, or object.name[index].
    static RValue Get(ZQObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        RValue target = Object(object);
        RValue out{};
        out.kind = KIND_UNDEFINED;
        GetVariable(&target, Slot(name), index, &out, false, false);
        return out;
    }
    static double Real(ZQObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        RValue v = Get(object, name, index);
        // -999 marks a result that is not a number, so an undefined value or a string fails the
        // comparison instead of passing as 0.
        const double d = v.Kind() == KIND_NUMBER || v.Kind() == KIND_INT32 ? RValue_ToReal(&v) : -999.0;
        v.FreeCounted();
        return d;
    }
    static ZQObjectBase* Struct(ZQObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        RValue v = Get(object, name, index);
        // Null stands for anything that is not a struct, such as the -1 an unset track member
        // reads.
        return v.Kind() == KIND_STRUCT ? v.pObj : nullptr;
    }
    static void Set(ZQObjectBase* object, const char* name, const RValue& value, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        RValue target = Object(object);
        SetVariable(&target, Slot(name), index, &value);
    }
    static std::string SetError(ZQObjectBase* object, const char* name, const RValue& value,
                                int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        // The write runs inside ErrorOf, so the raised error comes back as text and the test can
        // go on to check that nothing changed.
        return ErrorOf([&] { Set(object, name, value, index); });
    }
    static std::string GetError(ZQObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        return ErrorOf([&] {
            RValue v = Get(object, name, index);
            v.FreeCounted();
        });
    }
    // A script array of the values (kept until the test ends).
    RValue Array(const std::vector<RValue>& values)
    {
        RValue a{};
        a.kind = KIND_UNDEFINED;
        // Storing the first element is what turns the undefined value into an array.
        for (size_t i = 0; i < values.size(); ++i) Array_SetElement(&a, &values[i], nullptr, static_cast<int32_t>(i));
        // With no values the loop never runs and no array would exist. One element is stored to
        // create it, then the length is set back to 0.
        if (values.empty()) {
            RValue none{};
            none.InitReal(0);
            Array_SetElement(&a, &none, nullptr, 0);
            a.pArray->length = 0;
        }
        // The list and the caller share one array, and TearDown frees it, so callers must not free
        // it themselves.
        held_.push_back(a);
        return a;
    }
    // A string value (kept until the test ends; the views copy what they keep).
    RValue Text(const char* text)
    {
        RValue v{};
        v.kind = KIND_UNDEFINED;
        RValue_AssignString(&v, text);
        held_.push_back(v);
        return v;
    }
    static RValue Int32(int32_t i)
    {
        RValue v{};
        v.InitInt32(i);
        return v;
    }
    // The elements of an array value as reals.
    static std::vector<double> Reals(const RValue& array)
    {
        std::vector<double> out;
        if (array.Kind() != KIND_ARRAY || array.pArray == nullptr) return out;
        for (int32_t i = 0; i < array.pArray->length; ++i) out.push_back(RValue_ToReal(&array.pArray->elements[i]));
        return out;
    }
    // Reads each element as an object without looking at its kind, so it is meant for arrays of
    // tracks or keyframes. A value that is no array gives an empty list.
    static std::vector<ZQObjectBase*> Objects(const RValue& array)
    {
        std::vector<ZQObjectBase*> out;
        if (array.Kind() != KIND_ARRAY || array.pArray == nullptr) return out;
        for (int32_t i = 0; i < array.pArray->length; ++i) out.push_back(array.pArray->elements[i].pObj);
        return out;
    }

    std::vector<RValue> held_;
};
