/*
 * Passes error box requests to the installed function, read once per call, with null strings made
 * empty.
 */
#include "host/os/MessageBox.h"

HostErrorBoxFn HostErrorBox = nullptr;

int Host_ShowErrorBox(const char* caption, const char* text, bool allowIgnore)
{
    const HostErrorBoxFn show = HostErrorBox;
    if (show == nullptr) return HostErrorBox_NotShown;
    return show(caption != nullptr ? caption : "", text != nullptr ? text : "", allowIgnore);
}
