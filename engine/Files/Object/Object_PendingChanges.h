#pragma once
// Instances whose object changed since the last flush. Such an instance stays
// listed with its previous object until the flush moves it to the lists of
// its new one (CInstance::ApplyObjectChange). Main thread only.

#include <cstdint>

class CInstance;

// Enters the instance (at most once).
void PendingObjectChanges_Add(CInstance* instance);
// Forgets the instance (nothing when it is not waiting).
void PendingObjectChanges_Remove(const CInstance* instance);
// Applies every waiting change, in the order the changes were made, and
// empties the array.
void PendingObjectChanges_Flush();
namespace PendingObjectChanges {
// Read in line: a query of a small object asks it each time.
extern int32_t Count;
} // namespace PendingObjectChanges

// Instances waiting.
inline int32_t PendingObjectChanges_Count()
{
    return PendingObjectChanges::Count;
}
// The waiting instance i (0 .. count - 1), in the order the changes were made.
CInstance* PendingObjectChanges_At(int32_t i);
