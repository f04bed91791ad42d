#pragma once
// The audio built-ins: the "Sound.." group of 117 built-ins through which
// scripts play sounds, move emitters and listeners, load audio groups, build
// sounds from buffers, record and synchronise music. Each reads its
// arguments, calls one operation of the engine audio interface and turns
// the answer into a script value.

// Registers the "Sound.." group, in its fixed order.
void Function_Sound_Register();
