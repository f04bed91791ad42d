/*
 * Shows message and question boxes through the host window system and reads text and file names as
 * lines from the terminal. The asynchronous calls only store a request; Dialog_RunQueued later
 * runs the oldest one through the same blocking functions and appends its outcome to the results,
 * where Dialog_TakeResult picks it up. Both queues are plain globals without a lock, and requests
 * and results are matched by id.
 */
#include "engine/Files/Window/Window_Dialogs.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/Window_Main.h"
#include "host/window/WindowSystem.h"

namespace {

constexpr size_t kInputBytes = 8194;

struct DialogRequest {
    int32_t id;
    DialogKind kind;
    std::string caption;
    std::string text;
    std::string extra; // default text; login: the password
};

// Both queues are first in, first out: pushed at the back and taken from the front.
std::deque<DialogRequest> Queue;
std::deque<DialogResult> Results;
int32_t NextId = 0;

// Boxes need a window system that shows something.
HostWindowSystem* ShowingHost()
{
    if (Runner_IsHeadless()) return nullptr;
    HostWindowSystem* host = Window_GetHostSystem();
    return host != nullptr && !host->IsHeadless() ? host : nullptr;
}

std::string BoxCaption()
{
    const char* caption = Window_GetCaption();
    if (caption != nullptr && caption[0] != '\0') return caption;
    return GameHeader_GetDisplayName();
}

// Lets callers pass null for any text, since building a std::string or printing with %s from a
// null pointer is undefined.
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// One line from standard input when it is a terminal; false otherwise, or on
// end of input.
bool ReadTerminalLine(const char* caption, const char* prompt, const char* defaultText, std::string* line)
{
    if (Runner_IsHeadless() || isatty(STDIN_FILENO) == 0) return false;
    std::fprintf(stderr, "%s\n%s", OrEmpty(caption), OrEmpty(prompt));
    if (defaultText != nullptr && defaultText[0] != '\0') std::fprintf(stderr, " [%s]", defaultText);
    std::fputs(": ", stderr);
    std::fflush(stderr);
    std::string text;
    int c = 0;
    // Tells an empty line from end of input: a bare Enter sets it and is an answer, while EOF at
    // once leaves it false and cancels.
    bool any = false;
    while ((c = std::fgetc(stdin)) != EOF) {
        any = true;
        if (c == '\n') break;
        // Bytes past the limit are still read up to the newline, so the rest of a long line does
        // not answer the next prompt.
        if (text.size() < kInputBytes) text.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // A bare Enter accepts the default shown in brackets.
    if (text.empty() && defaultText != nullptr) text = defaultText;
    *line = text;
    return true;
}

bool FileDialog(const char* title, const char* defaultName, std::string* path)
{
    if (path == nullptr) return false;
    std::string line;
    // An empty path counts as cancelled. With the default "a.sav" a bare Enter gives "a.sav";
    // without a default it returns false.
    if (!ReadTerminalLine(title != nullptr ? title : "File name", "Path", defaultName, &line) || line.empty()) {
        return false;
    }
    *path = line;
    return true;
}

int32_t Enqueue(DialogKind kind, const char* caption, const char* text, const char* extra)
{
    const int32_t id = NextId++;
    // The request holds its own copies of the strings, because it runs after the caller has
    // returned.
    Queue.push_back(DialogRequest{id, kind, OrEmpty(caption), OrEmpty(text), OrEmpty(extra)});
    return id;
}

} // namespace

void ShowMessage(const char* utf8)
{
    const char* text = OrEmpty(utf8);
    // Logged before the host is looked up, so the text reaches the console even when no box can be
    // shown.
    DebugConsole.Output("%s\n", text);
    HostWindowSystem* host = ShowingHost();
    if (host == nullptr) return;
    const char* buttons[] = {"OK"};
    const std::string caption = BoxCaption();
    host->MessageBox(HostMessageBoxKind::Information, caption.c_str(), text, buttons, 1, 0, 0);
}

bool Dialog_Question(const char* caption, const char* text)
{
    DebugConsole.Output("%s\n", OrEmpty(text));
    HostWindowSystem* host = ShowingHost();
    if (host == nullptr) return false;
    const char* buttons[] = {"Yes", "No"};
    const std::string title = caption != nullptr && caption[0] != '\0' ? std::string(caption) : BoxCaption();
    // Yes is the first button, so only the return value 0 counts as yes.
    return host->MessageBox(HostMessageBoxKind::Information, title.c_str(), OrEmpty(text), buttons, 2, 0, 1) == 0;
}

bool Dialog_InputQuery(const char* caption, const char* prompt, const char* defaultText, std::string* result)
{
    if (result == nullptr) return false;
    std::string line;
    if (!ReadTerminalLine(caption, prompt, defaultText, &line)) return false;
    *result = line;
    return true;
}

// The filter and the folder are not used: the prompt takes the path as typed.
bool Dialog_GetOpenFileName(const char*, const char* defaultName, const char*, const char* title, std::string* path)
{
    return FileDialog(title, defaultName, path);
}

bool Dialog_GetSaveFileName(const char*, const char* defaultName, const char*, const char* title, std::string* path)
{
    return FileDialog(title, defaultName, path);
}

int32_t Dialog_InputQueryAsync(const char* caption, const char* prompt, const char* defaultText)
{
    return Enqueue(DialogKind_Input, caption, prompt, defaultText);
}

int32_t Dialog_QuestionAsync(const char* caption, const char* text)
{
    return Enqueue(DialogKind_Question, caption, text, nullptr);
}

int32_t Dialog_MessageAsync(const char* caption, const char* text)
{
    return Enqueue(DialogKind_Message, caption, text, nullptr);
}

// The text slot carries the default user name and the extra slot the default password;
// Dialog_RunQueued reads them back from there.
int32_t Dialog_LoginAsync(const char* userName, const char* password)
{
    return Enqueue(DialogKind_Login, "Login", userName, password);
}

void Dialog_RunQueued()
{
    if (Queue.empty()) return;
    // Copied and removed before the dialog blocks, so a nested call while the box is open would
    // take the next request and not this one again.
    const DialogRequest request = Queue.front();
    Queue.pop_front();
    DialogResult result{request.id, request.kind, false, {}, {}};
    switch (request.kind) {
    case DialogKind_Input:
        result.text = request.extra;
        result.ok = Dialog_InputQuery(request.caption.c_str(), request.text.c_str(), request.extra.c_str(),
                                      &result.text);
        // A cancelled query leaves the default text in place, so it is cleared here to keep it
        // from passing for an answer.
        if (!result.ok) result.text.clear();
        break;
    case DialogKind_Question: result.ok = Dialog_Question(request.caption.c_str(), request.text.c_str()); break;
    case DialogKind_Message:
        ShowMessage(request.text.c_str());
        result.ok = true;
        break;
    case DialogKind_Login: {
        std::string user;
        std::string password;
        // Cancelling the user name skips the password prompt. Both go to locals first, so a
        // half-finished login leaves the result's strings empty.
        result.ok = Dialog_InputQuery("Login", "User name", request.text.c_str(), &user) &&
                    Dialog_InputQuery("Login", "Password", request.extra.c_str(), &password);
        if (result.ok) {
            result.text = user;
            result.password = password;
        }
        break;
    }
    }
    // Cancelled requests are reported too, with ok false, so a script waiting on the id still
    // hears back.
    Results.push_back(std::move(result));
}

bool Dialog_TakeResult(DialogResult* out)
{
    if (out == nullptr || Results.empty()) return false;
    *out = std::move(Results.front());
    Results.pop_front();
    return true;
}

void Dialog_Reset()
{
    Queue.clear();
    Results.clear();
    // Ids start over at 0, so an id kept from before the reset can match a new request.
    NextId = 0;
}
