// The list built-ins. ds_list_create and ds_list_clear hold "DsMutex" (a
// clear may destroy nested maps that other threads reach); the others run
// on the main thread without it.

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Function/Function_Data_Structures/DsBuiltins.h"
#include "engine/Files/Function/Function_Data_Structures/DsList_Engine.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"

namespace {

using namespace DsBuiltin;

CDS_List* ListArg(const RValue* args, int i = 0, int32_t* index = nullptr)
{
    return Arg<CDS_List>(args, i, DS_KIND_LIST, index);
}

void F_ListCreate(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    DsMutexGuard lock;
    auto* list = new CDS_List();
    const int32_t index = DsTable_Add(DS_KIND_LIST, list);
    if (index < 0) delete list;
    SetHandle(result, DS_KIND_LIST, index);
}

// Only the index range is checked: destroying an emptied slot is silent.
void F_ListDestroy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = DsHandle_Resolve(args, 0, DS_KIND_LIST, false);
    if (index >= 0) DsTable_Destroy(DS_KIND_LIST, index);
}

void F_ListClear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_List* list = ListArg(args)) list->Clear();
}

void F_ListCopy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* destination = ListArg(args, 0);
    if (destination == nullptr) return;
    CDS_List* source = ListArg(args, 1);
    if (source != nullptr) destination->Copy(source);
}

void F_ListSize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArg(args)) SetReal(result, list->Size());
}

void F_ListEmpty(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArg(args)) SetReal(result, list->Empty() ? 1.0 : 0.0);
}

void F_ListAdd(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    for (int i = 1; i < argc; ++i) list->Add(args[i]);
}

void F_ListInsert(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    const int32_t position = Arg_GetInt32(args, 1);
    list->Insert(position, args[2]);
}

void F_ListReplace(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    const int32_t position = Arg_GetInt32(args, 1);
    list->Replace(position, args[2]);
}

void F_ListDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    list->Delete(Arg_GetInt32(args, 1));
}

void F_ListFindIndex(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArg(args)) SetReal(result, list->FindIndex(args[1]));
}

// The element at the position argument, or null outside the list.
RValue* ElementArg(CDS_List* list, const RValue* args)
{
    return list == nullptr ? nullptr : list->Get(Arg_GetInt32(args, 1));
}

void F_ListFindValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (RValue* element = ElementArg(ListArg(args), args)) SetCopy(result, *element);
}

template <uint32_t Mark>
void F_ListIsMarked(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (RValue* element = ElementArg(ListArg(args), args)) SetBool(result, (element->kind & Mark) != 0);
}

// Sets the mark on the stored element (the other mark stays as it was) and
// hands the element out without marks; -1 when there is no element.
template <uint32_t Mark>
void F_ListMarkAs(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    SetReal(result, -1.0);
    RValue* element = ElementArg(list, args);
    if (element == nullptr) return;
    element->kind |= Mark;
    SetCopy(result, *element);
}

void F_ListSort(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    list->Sort(Arg_GetBool(args, 1));
}

void F_ListShuffle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArg(args)) list->Shuffle();
}

void F_ListWrite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArg(args)) SetTakenText(result, list->Write());
}

void F_ListRead(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    const char* text = Arg_GetString(args, 1);
    list->Read(text, LegacyArg(argc, args));
}

void F_ListSet(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    int32_t index = -1;
    CDS_List* list = ListArg(args, 0, &index);
    if (list == nullptr) return;
    const int32_t position = Arg_GetInt32(args, 1);
    if (position < 0) {
        ReportWarning("LIST %d index is negative (%d)\n", index, position);
        return;
    }
    list->Set(position, args[2], nullptr);
}

void F_ListSetPost(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    const int32_t position = Arg_GetInt32(args, 1);
    RValue previous{};
    previous.kind = KIND_UNDEFINED;
    list->Set(position, args[2], &previous);
    result.FreeCounted();
    result = previous;
}

void F_ListSetPre(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    const int32_t position = Arg_GetInt32(args, 1);
    list->Set(position, args[2], nullptr);
    SetValue(result, args[2]);
}

} // namespace

// ---- engine entry points ---------------------------------------------------------------

int32_t DsList_Create()
{
    RValue handle{};
    handle.kind = KIND_UNDEFINED;
    F_ListCreate(handle, nullptr, nullptr, 0, nullptr);
    return static_cast<int32_t>(handle.v64);
}

void DsList_Clear(int32_t index)
{
    DsMutexGuard lock;
    RValue arg{};
    arg.InitReal(index);
    if (CDS_List* list = ListArg(&arg)) list->Clear();
}

void DsList_AddInt64(int32_t index, int64_t value)
{
    RValue arg{};
    arg.InitReal(index);
    CDS_List* list = ListArg(&arg);
    if (list == nullptr) return;
    RValue v{};
    v.InitInt64(value);
    list->Add(v);
}

void DsList_AddMap(int32_t list, int32_t map)
{
    DsMutexGuard lock;
    RValue arg{};
    arg.InitReal(list);
    CDS_List* target = ListArg(&arg);
    if (target == nullptr) return;
    RValue v{};
    v.InitReal(map);
    target->Add(v);
    target->Get(target->Size() - 1)->kind |= RVALUE_MARK_NESTED_MAP;
}

namespace DsBuiltin {

void RegisterLists()
{
    Function_Add("ds_list_create", Counted<F_ListCreate, 0, 0>, 0, true);
    Function_Add("ds_list_destroy", Counted<F_ListDestroy, 1, 1>, 1, true);
    Function_Add("ds_list_clear", Counted<F_ListClear, 1, 1>, 1, true);
    Function_Add("ds_list_copy", Counted<F_ListCopy, 2, 2>, 2, true);
    Function_Add("ds_list_size", Counted<F_ListSize, 1, 1>, 1, true);
    Function_Add("ds_list_empty", Counted<F_ListEmpty, 1, 1>, 1, true);
    Function_Add("ds_list_add", Counted<F_ListAdd, 1, -1>, -1, true);
    Function_Add("ds_list_insert", Counted<F_ListInsert, 3, 3>, 3, true);
    Function_Add("ds_list_replace", Counted<F_ListReplace, 3, 3>, 3, true);
    Function_Add("ds_list_delete", Counted<F_ListDelete, 2, 2>, 2, true);
    Function_Add("ds_list_find_index", Counted<F_ListFindIndex, 2, 2>, 2, true);
    Function_Add("ds_list_find_value", Counted<F_ListFindValue, 2, 2>, 2, true);
    Function_Add("ds_list_is_map", Counted<F_ListIsMarked<RVALUE_MARK_NESTED_MAP>, 2, 2>, 2, true);
    Function_Add("ds_list_is_list", Counted<F_ListIsMarked<RVALUE_MARK_NESTED_LIST>, 2, 2>, 2, true);
    Function_Add("ds_list_mark_as_list", Counted<F_ListMarkAs<RVALUE_MARK_NESTED_LIST>, 2, 2>, 2, true);
    Function_Add("ds_list_mark_as_map", Counted<F_ListMarkAs<RVALUE_MARK_NESTED_MAP>, 2, 2>, 2, true);
    Function_Add("ds_list_sort", Counted<F_ListSort, 2, 2>, 2, true);
    Function_Add("ds_list_shuffle", Counted<F_ListShuffle, 1, 1>, 1, true);
    Function_Add("ds_list_write", Counted<F_ListWrite, 1, 1>, 1, true);
    Function_Add("ds_list_read", Counted<F_ListRead, 2, 3>, 2, true);
    Function_Add("ds_list_set", Counted<F_ListSet, 3, 3>, 3, true);
    Function_Add("ds_list_set_post", Counted<F_ListSetPost, 3, 3>, 3, true);
    Function_Add("ds_list_set_pre", Counted<F_ListSetPre, 3, 3>, 3, true);
}

} // namespace DsBuiltin
