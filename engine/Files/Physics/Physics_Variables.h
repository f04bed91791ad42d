#pragma once
// The phy_* built-in variables.

// Binds their getters and setters in the built-in variable catalogue.
void Physics_BindBuiltinVariables();
