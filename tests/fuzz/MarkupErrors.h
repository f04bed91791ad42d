#pragma once
// The errors broken markup may end in: the text library's own, or, for an
// in-line surface or texture tag naming an image that does not exist, the
// argument error of the engine's size query the tag hands its number to
// (the error a game's author gets for such a tag). The markup fuzz target
// and the game's markup tests hold a model's build to this.

#include <string>

inline bool MarkupErrorIsExpected(const std::string& message)
{
    if (message.find("Rudazivo Divizu") != std::string::npos) return true;
    for (const char* query : {"surface_get_width ", "surface_get_height ", "texture_get_texel_width ",
                              "texture_get_texel_height "}) {
        if (message.rfind(query, 0) == 0) return true;
    }
    return false;
}
