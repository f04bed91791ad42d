#pragma once
// Opening the debug console from the game manager's step.

namespace game::core {

// With the run option "-devconsole", a press of the console key (192) opens
// the console: the manager (self) pushes a look-at camera state, which the
// console's Clean Up pops, and the console is made at depth -15000. Does
// nothing while a console is open. Runs with QV as self.
void OpenDebugConsoleOnKey();

} // namespace game::core
