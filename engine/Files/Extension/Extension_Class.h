#pragma once
// The objects an extension package is described by in the game data: the
// package with its files and options, each file with its functions.
//
// Every text field holds its own memory-manager copy: setting a text frees
// the previous copy and stores a copy of the new one (null stays null).
// Packages, files, functions and options own what they list; nothing here is
// changed after the game data is loaded.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"

class CExtensionPackage;

// Argument and result kinds of a function.
constexpr int32_t ExtensionKind_String = 1;
constexpr int32_t ExtensionKind_Real = 2;
// File kind whose functions are bound but never callable.
constexpr int32_t ExtensionFileKind_NotCallable = 5;
// Declared calling convention of a cdecl function (anything else: stdcall).
constexpr int32_t ExtensionCallType_Cdecl = 12;
// Option kinds.
constexpr int32_t ExtensionOptionKind_Bool = 0;
constexpr int32_t ExtensionOptionKind_Real = 1;
constexpr int32_t ExtensionOptionKind_String = 2;

// Most arguments a function description keeps kinds for.
constexpr int32_t ExtensionMaxArgKinds = 16;

// Stores a memory-manager copy of text in *field after freeing the old one.
void Extension_SetText(char** field, const char* text);

// A growable array of owned elements with its count. Resizing deletes the
// elements dropped and (with fill) makes new default elements for the new
// positions; without fill new positions are empty.
template <typename T>
class ExtensionOwnedArray {
public:
    ExtensionOwnedArray() = default;
    ~ExtensionOwnedArray() { Resize(0, false); }
    ExtensionOwnedArray(const ExtensionOwnedArray&) = delete;
    ExtensionOwnedArray& operator=(const ExtensionOwnedArray&) = delete;

    int32_t Count() const { return count_; }
    T* At(int32_t index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }
    // Replaces (and deletes) the element at index; ignored outside the array.
    void Put(int32_t index, T* element);
    // False when the array could not grow (it is left as it was).
    bool Resize(int32_t count, bool fill);

private:
    T** items_ = nullptr;
    int32_t count_ = 0;
};

class CExtensionFunction {
public:
    CExtensionFunction();
    virtual ~CExtensionFunction();
    CExtensionFunction(const CExtensionFunction&) = delete;
    CExtensionFunction& operator=(const CExtensionFunction&) = delete;

    const char* GetName() const { return name_; }
    void SetName(const char* text) { Extension_SetText(&name_, text); }
    const char* GetExternalName() const { return externalName_; }
    void SetExternalName(const char* text) { Extension_SetText(&externalName_, text); }
    int32_t GetCallType() const { return callType_; }
    void SetCallType(int32_t callType) { callType_ = callType; }
    int32_t GetId() const { return id_; }
    void SetId(int32_t id)
    {
        id_ = id;
        Function_NamesChanged();
    }
    int32_t GetArgCount() const { return argCount_; }
    void SetArgCount(int32_t count) { argCount_ = count; }
    // 2 (real) for an index outside 0 .. 15.
    int32_t GetArgKind(int32_t index) const;
    // Ignored for an index outside 0 .. 15.
    void SetArgKind(int32_t index, int32_t kind);
    int32_t GetResultKind() const { return resultKind_; }
    void SetResultKind(int32_t kind) { resultKind_ = kind; }
    CExtensionPackage* GetPackage() const { return package_; }
    void SetPackage(CExtensionPackage* package) { package_ = package; }

private:
    char* name_ = nullptr;
    char* externalName_ = nullptr;
    int32_t callType_ = 0;
    int32_t id_ = -1;
    int32_t argCount_ = -1;
    int32_t argKinds_[ExtensionMaxArgKinds];
    int32_t resultKind_ = ExtensionKind_Real;
    CExtensionPackage* package_ = nullptr;
};

class CExtensionFile {
public:
    CExtensionFile() = default;
    virtual ~CExtensionFile();
    CExtensionFile(const CExtensionFile&) = delete;
    CExtensionFile& operator=(const CExtensionFile&) = delete;

    const char* GetFileName() const { return fileName_; }
    void SetFileName(const char* text) { Extension_SetText(&fileName_, text); }
    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    const char* GetInitFunction() const { return initFunction_; }
    void SetInitFunction(const char* text) { Extension_SetText(&initFunction_, text); }
    const char* GetFinalFunction() const { return finalFunction_; }
    void SetFinalFunction(const char* text) { Extension_SetText(&finalFunction_, text); }

    int32_t GetFunctionCount() const { return functions_.Count(); }
    // Negative counts as 0. False when the array could not grow.
    bool SetFunctionCount(int32_t count) { return functions_.Resize(count < 0 ? 0 : count, true); }
    CExtensionFunction* GetFunction(int32_t index) const { return functions_.At(index); }

private:
    char* fileName_ = nullptr;
    int32_t kind_ = 0;
    char* initFunction_ = nullptr;
    char* finalFunction_ = nullptr;
    ExtensionOwnedArray<CExtensionFunction> functions_;
};

class CExtensionOption {
public:
    CExtensionOption() = default;
    virtual ~CExtensionOption();
    CExtensionOption(const CExtensionOption&) = delete;
    CExtensionOption& operator=(const CExtensionOption&) = delete;

    const char* GetName() const { return name_; }
    void SetName(const char* text) { Extension_SetText(&name_, text); }
    // The value in standard base64.
    const char* GetValue() const { return value_; }
    void SetValue(const char* text) { Extension_SetText(&value_, text); }
    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }

private:
    char* name_ = nullptr;
    char* value_ = nullptr;
    int32_t kind_ = ExtensionOptionKind_Bool;
};

class CExtensionPackage {
public:
    // The folder text starts as "temp" + a random number 0 .. 998.
    CExtensionPackage();
    virtual ~CExtensionPackage();
    CExtensionPackage(const CExtensionPackage&) = delete;
    CExtensionPackage& operator=(const CExtensionPackage&) = delete;

    const char* GetName() const { return name_; }
    void SetName(const char* text) { Extension_SetText(&name_, text); }
    const char* GetVersion() const { return version_; }
    void SetVersion(const char* text) { Extension_SetText(&version_, text); }
    const char* GetFolderName() const { return folderName_; }
    void SetFolderName(const char* text) { Extension_SetText(&folderName_, text); }
    // The fourth text of the package record, kept and never read.
    const char* GetExtra() const { return extra_; }
    void SetExtra(const char* text) { Extension_SetText(&extra_, text); }

    int32_t GetFileCount() const { return files_.Count(); }
    bool SetFileCount(int32_t count) { return files_.Resize(count < 0 ? 0 : count, true); }
    CExtensionFile* GetFile(int32_t index) const { return files_.At(index); }

    int32_t GetOptionCount() const { return options_.Count(); }
    bool SetOptionCount(int32_t count) { return options_.Resize(count < 0 ? 0 : count, true); }
    CExtensionOption* GetOption(int32_t index) const { return options_.At(index); }

    // Files in order, functions in order: the first whose external name or
    // name equals the text; null when none.
    CExtensionFunction* FindFunction(const char* name) const;
    // The first function with that id, files in order; null when none.
    CExtensionFunction* FindFunctionById(int32_t id) const;
    // The first option with that name; null when none.
    CExtensionOption* FindOption(const char* name) const;

    // The package made by the engine maker itself, which loads no libraries.
    bool IsEngineOwn() const;

private:
    char* name_ = nullptr;
    char* version_ = nullptr;
    char* folderName_ = nullptr;
    char* extra_ = nullptr;
    ExtensionOwnedArray<CExtensionFile> files_;
    ExtensionOwnedArray<CExtensionOption> options_;
};

// ---- template members ------------------------------------------------------

void* Extension_ReallocArray(void* items, uint64_t bytes);
void Extension_FreeArray(void* items);

template <typename T>
void ExtensionOwnedArray<T>::Put(int32_t index, T* element)
{
    // Packages, files and functions added or dropped change what a name finds.
    Function_NamesChanged();
    if (index < 0 || index >= count_) {
        delete element;
        return;
    }
    delete items_[index];
    items_[index] = element;
}

template <typename T>
bool ExtensionOwnedArray<T>::Resize(int32_t count, bool fill)
{
    Function_NamesChanged();
    if (count < 0) count = 0;
    for (int32_t i = count; i < count_; ++i) {
        delete items_[i];
        items_[i] = nullptr;
    }
    if (count == 0) {
        Extension_FreeArray(items_);
        items_ = nullptr;
        count_ = 0;
        return true;
    }
    if (count > count_) {
        auto** grown = static_cast<T**>(Extension_ReallocArray(items_, static_cast<uint64_t>(count) * sizeof(T*)));
        if (grown == nullptr) return false;
        items_ = grown;
        for (int32_t i = count_; i < count; ++i) items_[i] = nullptr;
        // The count covers the new positions before they are filled, so a
        // failing constructor leaves nothing unowned.
        const int32_t old = count_;
        count_ = count;
        if (fill)
            for (int32_t i = old; i < count; ++i) items_[i] = new T();
        return true;
    }
    count_ = count;
    return true;
}
