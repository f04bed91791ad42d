// The gathered reference lists: records added during static initialisation,
// handed to the compiled-game descriptor as null-terminated arrays.

#include "game/kit/References.h"

#include <vector>

namespace kit {

namespace {

struct List {
    // Built on first use: declarations in other files add to it during
    // static initialisation, in an order the language leaves open.
    std::vector<VariableSlotRef*> records{nullptr};

    void Add(VariableSlotRef* ref) { records.insert(records.end() - 1, ref); }
    VariableSlotRef** Reset(int32_t unbound)
    {
        for (VariableSlotRef* ref : records) {
            if (ref != nullptr) ref->id = unbound;
        }
        return records.data();
    }
    int32_t Count() const { return static_cast<int32_t>(records.size()) - 1; }
};

List& Variables()
{
    static List list;
    return list;
}

List& Functions()
{
    static List list;
    return list;
}

} // namespace

uint64_t detail::ReferencesGeneration = 0;

void References_AddVariable(VariableSlotRef* ref)
{
    Variables().Add(ref);
}

void References_AddFunction(VariableSlotRef* ref)
{
    Functions().Add(ref);
}

VariableSlotRef** References_VariableList()
{
    ++detail::ReferencesGeneration;
    return Variables().Reset(VariableSlot_None);
}

VariableSlotRef** References_FunctionList()
{
    return Functions().Reset(0);
}

int32_t References_VariableCount()
{
    return Variables().Count();
}

int32_t References_FunctionCount()
{
    return Functions().Count();
}

} // namespace kit
