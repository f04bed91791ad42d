#pragma once
// The random-number built-ins ("Math.." group), all drawing from the
// runtime's one generator (engine/Files/Base/Random.h).

// While set (by the rollback session, whose simulation owns the generator's
// state), random_set_seed and randomise refuse with a runtime error.
extern bool Random_SeedReadOnly;

// Registers random ... random_get_seed with Function_Add.
void RandomFunctions_Register();
