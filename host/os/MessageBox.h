#pragma once
// Modal message boxes of the host window system.
//
// The window layer installs the function that shows a box once it has a
// window; until then (and in headless runs, where it never installs one)
// there is nothing to show a box with and the engine reports in text only.

// What the user chose in an error box.
enum HostErrorBoxResult : int {
    HostErrorBox_NotShown = -1, // no box could be shown
    HostErrorBox_Ignore = 0,
    HostErrorBox_Abort = 1,
};

// Shows a modal error box with the text (UTF-8) and the buttons Abort, and
// Ignore when allowIgnore is set; returns a HostErrorBoxResult.
using HostErrorBoxFn = int (*)(const char* caption, const char* text, bool allowIgnore);

// Set by the window layer; null while no window system is up.
extern HostErrorBoxFn HostErrorBox;

// Shows the box through HostErrorBox; HostErrorBox_NotShown when none is installed.
int Host_ShowErrorBox(const char* caption, const char* text, bool allowIgnore);
