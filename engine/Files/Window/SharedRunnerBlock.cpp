#include "engine/Files/Window/SharedRunnerBlock.h"

namespace {
SharedRunnerBlock Block{};
} // namespace

SharedRunnerBlock& SharedRunnerBlock_Get() { return Block; }
bool SharedRunnerBlock_Inherited() { return false; }
