#pragma once
// The collision queries behind the collision built-ins: which instances of
// a target contain a point, meet an ellipse, a segment or a rectangle, or
// would overlap an instance moved to another place.
//
// Targets: -3 all instances, 0 .. 99999 an object with its descendants,
// 100000 and above an instance id. A query either walks the candidates
// directly or asks the collision tree of a space for the instances whose
// boxes meet its box; objects enter the trees the first time a query names
// them, and objects with very few instances, or single ids, are walked.
//
// With a list, every match is appended (in the order found) and the query
// returns null; without one it returns the first match. Main thread only.

#include <cstdint>
#include <vector>

class CInstance;

using CollisionMatches = std::vector<CInstance*>;

// How a query with this target searches: -1 nothing can match, 1 the tree
// (objects it names are filled into the trees first), 2 a direct walk.
int32_t CollisionTree_Prepare(int32_t target);

// Whether the segment starting at (sx, sy) with extent (w, h), w >= 0,
// meets the box (left, top, right, bottom) that reaches right + 1 and
// bottom + 1. Along both axes the box counts as the half-open range up to
// its far edge plus one. A segment of no width never divides by its width:
// lying between right and right + 1 it meets the box exactly when its y
// range meets [top, bottom + 1), as an exact clip says (taking the IEEE
// quotient there instead would test only the end it starts from).
bool Segment_HitsBox(double sx, double sy, double w, double h, double left, double top, double right, double bottom);

// Point and ellipse queries walk directly and see every collision space.
CInstance* Collision_Point(CInstance* self, float x, float y, int32_t target, bool precise, bool notMe,
                           CollisionMatches* list);
CInstance* Collision_Ellipse(CInstance* self, float x1, float y1, float x2, float y2, int32_t target, bool precise,
                             bool notMe, CollisionMatches* list);
// Line and rectangle queries see only instances of that collision space.
CInstance* Collision_Line(CInstance* self, float x1, float y1, float x2, float y2, int32_t space, int32_t target,
                          bool precise, bool notMe, CollisionMatches* list);
CInstance* Collision_Rectangle(CInstance* self, float x1, float y1, float x2, float y2, int32_t space,
                               int32_t target, bool precise, bool notMe, CollisionMatches* list);
// The instances of the space whose shapes contain the point (precise).
CInstance* Instance_Position(float x, float y, int32_t space, int32_t target, CollisionMatches* list);

// The instances self would overlap at (x, y); self is put back where it
// was, bounding box included. Self not an instance: "current self is not an
// instance" and null.
CInstance* Instance_Place(CInstance* self, float x, float y, int32_t target, CollisionMatches* list);
// The first instance that Instance_Place(self, x, y, target) finds for the
// targets in turn (null when none does), with every side effect of those
// queries; self is moved to the place once for all of them.
CInstance* Instance_PlaceAmong(CInstance* self, float x, float y, const int32_t* targets, int32_t count);
// The first instance self overlaps where it stands: Instance_Place at self's
// own position, without the move and its undoing.
CInstance* Instance_PlaceHere(CInstance* self, int32_t target);
bool Instance_PlaceMeeting(CInstance* self, int32_t target, float x, float y);
// No instance of the target (other than self) of self's space would
// overlap self at (x, y). True without a room.
bool Instance_PlaceEmpty(CInstance* self, float x, float y, int32_t target);
// No solid instance of self's space would overlap self at (x, y).
bool Instance_PlaceFree(CInstance* self, float x, float y);

// Rollback games leave managed instances out of the trees (and the trees
// are rebuilt).
void Collision_ExcludeManaged();
void Collision_IncludeManaged();

// Tests: every query walks directly, whatever CollisionTree_Prepare says.
void Collision_ForceDirectWalk(bool on);
