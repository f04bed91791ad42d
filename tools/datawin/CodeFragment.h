#pragma once
// The code side of a project: the data fragment that the code generator
// (tools/gamecode) writes from the code manifest, and unit names where a
// code index goes.
//
// With a fragment (lh_datawin ... --code <fragment>) the project's code list,
// scripts and global initialisation come from it, and so do the objects'
// events, matched to the project's objects by name; a project built so
// lists none of these itself. Every code index of the project is then
// checked: within the code list, of the calling style its place runs
// (object events, room, instance, UI-layer and timeline code are event-style
// units; scripts and global initialisation script-style ones), and of the
// kind the place takes (an object's event a qvl_Object_ unit, a room's code
// a qvl_Room_..._Create unit, an instance's its ..._Create or ..._PreCreate
// unit, the global initialisation script files' bodies).
//
// With or without a fragment, a unit's name (a string) may stand wherever an
// object event, a room, an instance, a UI-layer node, a timeline moment, a
// script or the global initialisation takes a code index, and a collision
// event's subkind may be the other object's name; names are resolved against
// the code list (an unknown name is an error naming the entry).

#include <string>

struct json_object;

// Merges the fragment at fragmentPath (none when empty) into the project's
// document and resolves names, in place. Messages name the fragment or the
// project entry ("rooms[2] rm_title.instances[0].pre_creation_code: ...").
bool CodeFragment_Apply(json_object* root, const std::string& fragmentPath, std::string* error);
