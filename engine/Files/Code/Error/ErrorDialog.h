#pragma once
// The "Code Error" dialog of runtime errors.
//
// The error path lays its text out, stores it in ErrorDialogRequest and calls
// ErrorDialog_Show. The text is always written to standard error as well;
// the box itself is shown through the host's error box once the window layer
// has installed one (host/os/MessageBox.h).

#include <string>

struct ErrorDialogRequestState {
    std::string text;         // laid-out UTF-8 text
    bool allowIgnore = false; // show the Ignore button
};

extern ErrorDialogRequestState ErrorDialogRequest;

// Shows the request modally. Returns 1 when the user chose Abort, 0 for
// Ignore, and 0 when no box could be shown (the text went to standard error
// only, and nobody chose to abort).
int ErrorDialog_Show();
