/*
 * Splices instance links into and out of circular lists, whose sentinel spares both operations any
 * end-of-list case.
 */
#include "engine/Files/Object/Instance_Links.h"

InstanceLinkList WithIterationList;

void InstanceLink::Unlink()
{
    if (list == nullptr) return;
    prev->next = next;
    next->prev = prev;
    --list->count;
    next = this;
    prev = this;
    list = nullptr;
}

void InstanceLinkList::Append(InstanceLink* link)
{
    if (link == nullptr || link == &sentinel) return;
    // Comes before sentinel.prev is read, since a link already at the tail would otherwise become
    // its own neighbour.
    link->Unlink();
    link->prev = sentinel.prev;
    link->next = &sentinel;
    sentinel.prev->next = link;
    sentinel.prev = link;
    link->list = this;
    ++count;
}

CInstance* InstanceLinkList::First() const
{
    return sentinel.next != &sentinel ? sentinel.next->instance : nullptr;
}

// Each Unlink moves sentinel.next on, so the loop ends with count at 0.
void InstanceLinkList::Clear()
{
    while (sentinel.next != &sentinel) sentinel.next->Unlink();
}
