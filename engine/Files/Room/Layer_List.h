#pragma once
// The doubly linked lists of layers and elements: the room's layers, a
// layer's elements, the pending layers and a legacy tile layer's blocks all
// link their records through m_pNext and m_pPrev, with a first, a last and
// a count kept by their owner.

#include <cstdint>

template <typename T>
void List_LinkBefore(T*& first, T*& last, int32_t& count, T* node, T* before)
{
    node->m_pNext = before;
    node->m_pPrev = before != nullptr ? before->m_pPrev : last;
    if (node->m_pPrev != nullptr) {
        node->m_pPrev->m_pNext = node;
    } else {
        first = node;
    }
    if (before != nullptr) {
        before->m_pPrev = node;
    } else {
        last = node;
    }
    ++count;
}

template <typename T>
void List_Unlink(T*& first, T*& last, int32_t& count, T* node)
{
    if (node->m_pPrev != nullptr) {
        node->m_pPrev->m_pNext = node->m_pNext;
    } else if (first == node) {
        first = node->m_pNext;
    }
    if (node->m_pNext != nullptr) {
        node->m_pNext->m_pPrev = node->m_pPrev;
    } else if (last == node) {
        last = node->m_pPrev;
    }
    node->m_pNext = nullptr;
    node->m_pPrev = nullptr;
    --count;
}
