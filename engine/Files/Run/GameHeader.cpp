/*
 * Keeps a single copy of the header values in a function-local static and answers the getters from
 * it. GameHeader_Set overwrites the values and marks the cached save prefix as stale;
 * GetSavePrePend rebuilds the prefix on the next call that finds a game name. The char pointers
 * handed out point into the stored strings, so a later GameHeader_Set can invalidate them.
 */
#include "engine/Files/Run/GameHeader.h"

#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "host/os/Folders.h"

namespace {

struct HeaderState {
    uint32_t firstWord = GameHeader_BuiltWithoutDebugging;
    uint32_t infoFlags = 0;
    int32_t gameId = 0;
    std::string displayName = "Made with Corvane";
    std::string projectName;
    std::string gameName;
    std::string savePrePend;
    bool savePrePendKnown = false;
};

HeaderState& State()
{
    static HeaderState state;
    return state;
}

} // namespace

void GameHeader_Set(uint32_t firstWord, uint32_t infoFlags, int32_t gameId, const char* displayName,
                    const char* projectName, const char* gameName)
{
    HeaderState& s = State();
    s.firstWord = firstWord;
    s.infoFlags = infoFlags;
    s.gameId = gameId;
    s.displayName = displayName != nullptr ? displayName : "";
    s.projectName = projectName != nullptr ? projectName : "";
    s.gameName = gameName != nullptr ? gameName : "";
    // The prefix is made from the game name and the roaming flag, so new header values must force
    // a rebuild.
    s.savePrePendKnown = false;
}

uint32_t GameHeader_GetFirstWord() { return State().firstWord; }
uint32_t GameHeader_GetInfoFlags() { return State().infoFlags; }
int32_t GameHeader_GetGameId() { return State().gameId; }
const char* GameHeader_GetDisplayName() { return State().displayName.c_str(); }
const char* GameHeader_GetProjectName() { return State().projectName.c_str(); }
const char* GameHeader_GetGameName() { return State().gameName.c_str(); }

const char* GetSavePrePend()
{
    HeaderState& s = State();
    // Nothing is cached or logged without a name, so a call made before the header is read does
    // not fix the prefix too early.
    if (s.gameName.empty()) return "";
    if (!s.savePrePendKnown) {
        const std::string base = (s.infoFlags & GameHeader_InfoRoamingSaves) != 0 ? HostFolders_RoamingAppData()
                                                                                 : HostFolders_LocalAppData();
        s.savePrePend = base + "/" + s.gameName + "/";
        s.savePrePendKnown = true;
        DebugConsole.Output("SavePrePend = %s\n", s.savePrePend.c_str());
    }
    return s.savePrePend.c_str();
}

const char* Runner_GetExecutablePath()
{
    static const std::string path = HostFolders_ExecutablePath();
    return path.c_str();
}
