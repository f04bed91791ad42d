#pragma once
// Intrusive links of instances: circular doubly linked lists with a sentinel.
// Every instance carries three links; the third belongs to the with-iteration
// list below, the other two to the instance system's own lists. A link knows
// the list it is on, so an instance is on a list at most once and can be
// taken off whatever list holds it. Main thread only.

#include <cstdint>

class CInstance;
struct InstanceLinkList;

struct InstanceLink {
    InstanceLink* next = this;
    InstanceLink* prev = this;
    InstanceLinkList* list = nullptr; // the list it is on, null when on none
    CInstance* instance = nullptr;    // the record it belongs to (null for a sentinel)

    InstanceLink() = default;
    InstanceLink(const InstanceLink&) = delete;
    InstanceLink& operator=(const InstanceLink&) = delete;

    bool IsLinked() const { return list != nullptr; }
    // Takes the link off its list (nothing when on none); it is left linked
    // to itself.
    void Unlink();
};

struct InstanceLinkList {
    InstanceLink sentinel;
    int32_t count = 0;

    InstanceLinkList() = default;
    InstanceLinkList(const InstanceLinkList&) = delete;
    InstanceLinkList& operator=(const InstanceLinkList&) = delete;

    // Moves the link to the tail of this list, off any list it was on.
    void Append(InstanceLink* link);
    // The instance at the head, or null when the list is empty.
    CInstance* First() const;
    // Takes every link off the list.
    void Clear();
};

// The with-iteration list: with-blocks over three or more instances of an
// object collect those instances here.
extern InstanceLinkList WithIterationList;
