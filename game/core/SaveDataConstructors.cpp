// The script asset SaveDataConstructors: the save data's constructors and
// functions. Its top-level body binds them (the generated entry does, in
// the order of the code manifest) and builds one throw-away value of each
// class whose shared members others read, so they exist before anything
// touches them: TimeData before LevelDataV2, which reads TimeData.Empty, and
// SaveData before SaveFile, which reads SaveData.Empty.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_GlobalScript_SaveDataConstructors
kit::Value GlobalScript_SaveDataConstructors(kit::Args)
{
    using namespace kit;
    line(1);
    New(ThumbsDataPresenter, 0, 0);
    line(2);
    New(TimeData);
    line(3);
    New(ThumbsUpDataV2);
    line(4);
    New(LevelDataV2);
    line(5);
    New(GameCartData);
    line(6);
    New(SaveData);
    line(7);
    New(SaveFile);
    return Value();
}

} // namespace game
