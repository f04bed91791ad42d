#pragma once
// Modal dialogs: messages, yes/no questions, text input and file names.
//
// Message and question boxes are the host's message boxes, titled with the
// window caption (the game's display name while the caption is empty);
// their text is also written to the debug console. Text input and file
// dialogs have no box of their own on this system: they read a line from
// standard input when it is a terminal, and are cancelled otherwise.
// Headless runs (and runs without a host window system) show nothing:
// messages are logged, questions answer no, input is cancelled.
//
// Main thread only.

#include <cstdint>
#include <string>

// Shows the text and returns when the box is closed.
void ShowMessage(const char* utf8);
// True when the answer is yes.
bool Dialog_Question(const char* caption, const char* text);
// On OK replaces *result with the entered text (at most 8,194 bytes) and
// returns true; on cancel returns false and leaves *result.
bool Dialog_InputQuery(const char* caption, const char* prompt, const char* defaultText, std::string* result);
// The chosen path, or false when cancelled. filter holds '|'-separated
// pairs of description and pattern; folder and title may be null.
bool Dialog_GetOpenFileName(const char* filter, const char* defaultName, const char* folder, const char* title,
                            std::string* path);
bool Dialog_GetSaveFileName(const char* filter, const char* defaultName, const char* folder, const char* title,
                            std::string* path);

// ---- asynchronous dialogs ---------------------------------------------------------
// Each call queues a request and returns its id (ids count up from 0); the
// queue runs one request at a time from the message pump. A finished request
// waits in the results until the asynchronous-event dispatch takes it.

enum DialogKind : int32_t {
    DialogKind_Input = 0,
    DialogKind_Question = 1,
    DialogKind_Message = 2,
    DialogKind_Login = 3,
};

int32_t Dialog_InputQueryAsync(const char* caption, const char* prompt, const char* defaultText);
int32_t Dialog_QuestionAsync(const char* caption, const char* text);
int32_t Dialog_MessageAsync(const char* caption, const char* text);
int32_t Dialog_LoginAsync(const char* userName, const char* password);

struct DialogResult {
    int32_t id;
    DialogKind kind;
    bool ok;              // OK or yes
    std::string text;     // input: the text entered; login: the user name
    std::string password; // login only
};
// Runs the next queued request, if any (the pump calls it).
void Dialog_RunQueued();
// Moves the oldest finished result into *out; false when there is none.
bool Dialog_TakeResult(DialogResult* out);
// Forgets queued requests and results (shutdown and tests).
void Dialog_Reset();
