// The headers most benchmark sources include, compiled once for all the
// benchmark programs of a build (cmake/Lanternhop.cmake, lh_bench). A source
// still includes what it uses.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The engine's value, object and runner headers and the game's kit, which
// the benchmarks of the running game reach.
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Platform/MemoryManager.h"
#include "game/kit/Kit.h"
