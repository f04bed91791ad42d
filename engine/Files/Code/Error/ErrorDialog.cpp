/*
 * Reports the pending request's text on stderr, then in a box whose Abort choice alone returns 1.
 */
#include "engine/Files/Code/Error/ErrorDialog.h"

#include <cstdio>

#include "host/os/MessageBox.h"

ErrorDialogRequestState ErrorDialogRequest;

int ErrorDialog_Show()
{
    const std::string& text = ErrorDialogRequest.text;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    // Flushed first, so the text is out before the box waits.
    std::fflush(stderr);

    const int choice = Host_ShowErrorBox("Code Error", text.c_str(), ErrorDialogRequest.allowIgnore);
    return choice == HostErrorBox_Abort ? 1 : 0;
}
