#pragma once
// The three sequential containers behind ds_stack_*, ds_queue_* and
// ds_priority_*: growable arrays of values (the priority queue keeps two,
// values and priorities, unordered, and finds the minimum or maximum by a
// linear scan). Storage grows by 16 slots when full; new slots hold the
// number 0. Values handed out by pop, dequeue and the priority deletes pass
// to the caller, and the container keeps no reference to them.
// Main thread; no lock.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class DS_GCProxy;

class CDS_Stack {
public:
    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    void Push(const RValue& value);
    // The top value moves into out (which holds nothing); false when empty.
    bool Pop(RValue* out);
    // The top slot, or null when empty.
    RValue* Top();
    int32_t Size() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    // Values released, the storage freed, proxy detached.
    void Clear();
    void Copy(const CDS_Stack* source);
    char* Write() const;
    bool Read(const char* text, bool legacy);

    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    RValue* m_Items = nullptr; // bottom first
    DS_GCProxy* m_Proxy = nullptr;
};

class CDS_Queue {
public:
    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    void Enqueue(const RValue& value);
    // The head value moves into out (which holds nothing); false when empty.
    // Once more than 16 values and more than half the used slots lie before
    // the head, the rest moves to the front.
    bool Dequeue(RValue* out);
    RValue* Head();
    RValue* Tail();
    int32_t Size() const { return m_Tail - m_Head; }
    bool Empty() const { return m_Head == m_Tail; }
    // Head and tail 0, every slot released and left undefined, capacity 0
    // (the block stays for the next enqueue), proxy detached.
    void Clear();
    void Copy(const CDS_Queue* source);
    char* Write() const;
    bool Read(const char* text, bool legacy);

    // Values are m_Items[m_Head .. m_Tail - 1]; 0 <= head <= tail <= capacity.
    int32_t m_Tail = 0;
    int32_t m_Head = 0;
    int32_t m_Capacity = 0;
    RValue* m_Items = nullptr;
    DS_GCProxy* m_Proxy = nullptr;
};

class CDS_Priority {
public:
    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    void Add(const RValue& value, const RValue& priority);
    // The first pair whose value equals value takes the new priority.
    void ChangePriority(const RValue& value, const RValue& priority);
    // The priority slot of the first pair whose value equals value, or null.
    RValue* FindPriority(const RValue& value);
    // Removes the first pair whose value equals value.
    void DeleteValue(const RValue& value);
    // The value slot of the pair with the smallest or largest priority (the
    // earliest in array order among equals), or null when empty.
    RValue* FindMin();
    RValue* FindMax();
    // result (a value the caller holds) becomes the number 0, then, unless
    // empty, a copy of the best pair's value; the pair is removed and the
    // last pair takes its place.
    void DeleteMin(RValue& result);
    void DeleteMax(RValue& result);
    int32_t Size() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    // Every pair released, both arrays freed, proxy detached.
    void Clear();
    void Copy(const CDS_Priority* source);
    char* Write() const;
    bool Read(const char* text, bool legacy);

    // Index of the best pair (0 .. count - 1), or -1 when empty.
    int32_t BestIndex(bool maximum) const;
    // Removes pair index: released, the last pair moves into its place.
    void RemoveAt(int32_t index);

    int32_t m_Count = 0;
    int32_t m_ValueCapacity = 0;
    RValue* m_Values = nullptr;
    int32_t m_PriorityCapacity = 0;
    RValue* m_Priorities = nullptr;
    DS_GCProxy* m_Proxy = nullptr;
};
