#pragma once
// Path texts and the file system's view of them: lexical folding, folder
// containment at '/' boundaries, the current directory, where symbolic links
// really lead, and the case-insensitive fallback that game files made on a
// case-insensitive system need. Paths use '/'; texts are UTF-8.

#include <string>
#include <string_view>

// '\' read as '/', runs of '/' made one, "." parts dropped and each ".."
// removing the part before it (never above the root, or above the start of a
// relative path, where it stays). A trailing '/' is dropped except for "/".
// No file is looked at.
std::string HostPath_Fold(std::string_view path);

// The process's current directory, "" when it cannot be read.
std::string HostPath_CurrentDirectory();

// True when folder is path itself or one of its parents. Both are folded
// absolute paths; folder may end with '/'. "/a/game" holds "/a/game/x" but
// not "/a/game2".
bool HostPath_IsInside(std::string_view path, std::string_view folder);

// The part of path after folder (which must hold it), without a leading '/';
// "" for the folder itself.
std::string HostPath_After(std::string_view path, std::string_view folder);

// The real path (symbolic links followed) of the deepest part of path that
// exists, followed by the parts after it. "" when not even the root can be
// resolved. path is a folded absolute path.
std::string HostPath_RealDeepest(const std::string& path);

// For an absolute path that does not exist as written: each missing part is
// looked for in its folder again, ignoring case (the first match in folder
// order). Parts that match nothing are kept as written, as is everything
// when the path exists.
std::string HostPath_MatchCase(const std::string& path);

// True when the two UTF-8 texts are equal once every code point is mapped
// to lower case.
bool HostText_EqualIgnoringCase(std::string_view a, std::string_view b);
