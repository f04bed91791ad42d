// The setup written back out as script source: every ducker, mix, pattern,
// sound pattern and metadata entry as one array literal of configuration
// entries, and the macros that name mixes, patterns and queue templates.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_setup_export_qvl {

namespace {

using namespace kit;
using namespace platter;

} // namespace

} // namespace platter_setup_export_qvl

// __PlatterGetMixMacro(name)
kit::Value Script___PlatterGetMixMacro(kit::Args args)
{
    using namespace platter_setup_export_qvl;
    return "vinMix"_s + args[0];
}

// __PlatterGetPatternMacro(name)
kit::Value Script___PlatterGetPatternMacro(kit::Args args)
{
    using namespace platter_setup_export_qvl;
    return "vin"_s + args[0];
}

// __PlatterGetQueueTemplateMacro(name)
kit::Value Script___PlatterGetQueueTemplateMacro(kit::Args args)
{
    using namespace platter_setup_export_qvl;
    return "vinQT"_s + args[0];
}

} // namespace game
