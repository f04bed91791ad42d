// The collision queries of the instance commands: direct walks, tree
// searches, and the lazy filling of the trees by object.

#include "engine/Files/Run/Run_Collision.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Collision.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "engine/Files/Object/RTree.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

constexpr int32_t kTargetAll = -3;
constexpr int32_t kFirstInstanceId = 100000;
constexpr int32_t kNothing = -1;
constexpr int32_t kTree = 1;
constexpr int32_t kDirect = 2;

bool ForceDirect = false;
// Every object has been filled into the trees, valid while the trees have
// not been reset since (a reset may clear the objects' marks).
bool AllFilled = false;
int64_t AllFilledAtReset = -1;

bool RollbackRunning()
{
    return (Collision_ExclusionMask() & INSTANCE_FLAG_MANAGED) != 0;
}

bool IsInstance(const CInstance* instance)
{
    return instance != nullptr && instance->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

bool LiveCandidate(const CInstance* instance)
{
    return IsInstance(instance) && instance->IsLive();
}

bool TargetMatches(const CInstance* candidate, int32_t target)
{
    if (target == kTargetAll) return true;
    if (target >= kFirstInstanceId) return candidate->m_ID == target;
    if (target >= 0) {
        return candidate->i_objectindex == target ||
               (candidate->m_pObject != nullptr && candidate->m_pObject->IsDescendantOf(target));
    }
    return false;
}

RTreeBox Normalised(double x1, double y1, double x2, double y2)
{
    return RTreeBox{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                    static_cast<float>(std::max(x1, x2)), static_cast<float>(std::max(y1, y2))};
}

// ---- the walk of one query ---------------------------------------------------------------

// What a query looks for; the same record serves the direct walk and the
// tree callback, so both take exactly the same decisions.
struct Query {
    CInstance* self = nullptr;
    int32_t target = kTargetAll;
    int32_t space = -1; // -1: every space
    bool notMe = false;
    bool (*test)(CInstance* candidate, const Query& q) = nullptr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool precise = false;
    CollisionMatches* list = nullptr;
    CInstance* found = nullptr;

    // Whether a candidate is one the query looks at, before its test.
    bool Wants(const CInstance* candidate) const
    {
        if (!LiveCandidate(candidate) || !TargetMatches(candidate, target)) return false;
        if (notMe && candidate == self) return false;
        return space < 0 || Collision_SpaceOf(candidate) == space;
    }

    // Offers a candidate; false once the query is done.
    bool Offer(CInstance* candidate)
    {
        if (!Wants(candidate) || !test(candidate, *this)) return true;
        if (list == nullptr) {
            found = candidate;
            return false;
        }
        list->push_back(candidate);
        return true;
    }
};

bool TreeCallback(CInstance* candidate, void* context)
{
    return static_cast<Query*>(context)->Offer(candidate);
}

void WalkList(ObjectInstanceNode* node, Query& q)
{
    while (node != nullptr) {
        ObjectInstanceNode* next = node->next;
        if (!q.Offer(node->instance)) return;
        node = next;
    }
}

void WalkDirect(Query& q)
{
    if (q.target == kTargetAll) {
        if (CurrentRoom == nullptr) return;
        InstanceLinkList& active = CurrentRoom->m_Active;
        for (InstanceLink* link = active.sentinel.next; link != &active.sentinel;) {
            InstanceLink* next = link->next;
            if (!q.Offer(link->instance)) return;
            link = next;
        }
    } else if (q.target >= kFirstInstanceId) {
        if (CInstance* instance = FindInstanceById(q.target)) q.Offer(instance);
    } else if (q.target >= 0) {
        if (CObject* object = Object_Find(q.target)) WalkList(object->m_InstancesRecursive.head, q);
    }
}

// In line at every query's start: each one asks it first.
[[gnu::always_inline]] inline int32_t PrepareTarget(int32_t target, CObject** named);

// How a query of the target runs; *named (when asked for) the object the
// target names, null for any other target.
[[gnu::always_inline]] inline int32_t Strategy(int32_t target, CObject** named = nullptr)
{
    CObject* object = nullptr;
    const int32_t how = PrepareTarget(target, &object);
    if (named != nullptr) *named = object;
    return how == kTree && ForceDirect ? kDirect : how;
}

// The trees brought up to date for the query; self, when the query leaves
// it out, may wait (its entry is never offered).
CInstance* KeptFromRefresh(const Query& q)
{
    return q.notMe ? q.self : nullptr;
}

// The tree entries that may hold an instance the query wants: those of the
// target object's kind when it names an object, else all.
RTree::Kinds KindsWanted(const Query& q)
{
    return q.target >= 0 && q.target < kFirstInstanceId ? RTree::KindOf(q.target) : RTree::kAnyKind;
}

void SearchTree(Query& q, int32_t space, const RTreeBox& box)
{
    Collision_UpdateDirtyExcept(KeptFromRefresh(q));
    if (RTree* tree = Collision_GetTree(space)) tree->Search(box, KindsWanted(q), TreeCallback, &q);
}

template <class Context>
void SearchTree(Context& context, const Query& q, int32_t space, const RTreeBox& box, RTree::Callback callback)
{
    Collision_UpdateDirtyExcept(KeptFromRefresh(q));
    if (RTree* tree = Collision_GetTree(space)) tree->Search(box, KindsWanted(q), callback, &context);
}

// Fills an object (and its descendants) into the trees: from now on its
// instances are kept there as they move.
void FillObject(CObject* object)
{
    object->MarkTreeFilled();
}

// ---- self moved to another place --------------------------------------------------------

// Moves self for the duration of a test and puts it back, box included.
// The fields are written directly: a move that is undone before anything
// else runs must not send self's tree entry through a refresh twice.
class MovedSelf {
public:
    MovedSelf(CInstance* self, float x, float y) : m_Self(self)
    {
        // An up-to-date box (most queries) needs no call to learn so.
        bool fromShape = false;
        if ((self->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY) != 0) fromShape = self->ComputeBoundingBox();
        // Asked where self already stands (the usual place_meeting(x, y, …)),
        // the box just brought up to date is the one the test needs.
        m_Stays = SameBits(x, self->i_x) && SameBits(y, self->i_y);
        if (m_Stays) return;
        m_Box = self->i_bbox;
        m_X = self->i_x;
        m_Y = self->i_y;
        self->i_x = x;
        self->i_y = y;
        // A box just worked out from the kept shape moves with self.
        if (fromShape) {
            self->ShiftBoundingBox();
        } else {
            self->ComputeBoundingBox(true);
        }
    }
    ~MovedSelf()
    {
        if (m_Stays) return;
        m_Self->i_x = m_X;
        m_Self->i_y = m_Y;
        m_Self->i_bbox = m_Box;
        m_Self->m_Instflags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    }
    MovedSelf(const MovedSelf&) = delete;
    MovedSelf& operator=(const MovedSelf&) = delete;

private:
    static bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    CInstance* m_Self;
    InstanceBBox m_Box{};
    float m_X = 0, m_Y = 0;
    bool m_Stays = false;
};

bool CollidesWithSelf(CInstance* candidate, const Query& q)
{
    return candidate != q.self && candidate->CollidesWith(q.self, true);
}

bool SolidCollidesWithSelf(CInstance* candidate, const Query& q)
{
    return (candidate->m_Instflags & INSTANCE_FLAG_SOLID) != 0 && CollidesWithSelf(candidate, q);
}

RTreeBox BoxOf(const CInstance* instance)
{
    const InstanceBBox& b = instance->i_bbox;
    return Normalised(b.left, b.top, b.right, b.bottom);
}

bool RequireInstanceSelf(CInstance* self)
{
    if (IsInstance(self)) return true;
    ReportRuntimeError("current self is not an instance");
    return false;
}

} // namespace

// ---- filling the trees ----------------------------------------------------------------------

namespace {

[[gnu::always_inline]] inline int32_t PrepareTarget(int32_t target, CObject** named)
{
    CObject* object = target >= 0 && target < kFirstInstanceId ? Object_Find(target) : nullptr;
    *named = object;
    if (object != nullptr && (object->m_Flags & ObjectFlag_Managed) != 0 && RollbackRunning()) return kDirect;
    if (target >= kFirstInstanceId) return kDirect;
    const auto allFilled = [] { return AllFilled && AllFilledAtReset == Collision_TreeResetCount(); };
    if (target == kTargetAll) {
        if (allFilled()) return kTree;
        AllFilled = true;
        AllFilledAtReset = Collision_TreeResetCount();
        Object_ForEach(
            [](CObject* o, void*) {
                if ((o->m_Flags & (ObjectFlag_CollisionEvents | ObjectFlag_CollisionTree)) == 0) FillObject(o);
            },
            nullptr);
        return kTree;
    }
    if (object == nullptr || object->m_InstancesRecursive.count == 0) return kNothing;
    if (object->m_InstancesRecursive.count < Collision_RoomTreesHeight()) return kDirect;
    if ((object->m_Flags & (ObjectFlag_CollisionEvents | ObjectFlag_CollisionTree)) != 0 || allFilled()) return kTree;
    FillObject(object);
    return kTree;
}

} // namespace

int32_t CollisionTree_Prepare(int32_t target)
{
    CObject* object = nullptr;
    return PrepareTarget(target, &object);
}

bool Segment_HitsBox(double sx, double sy, double w, double h, double left, double top, double right, double bottom)
{
    const double farX = right + 1.0;
    const double farY = bottom + 1.0;
    const double ex = sx + w;
    const double ey = sy + h;
    if (sx >= farX || ex < left || std::min(sy, ey) >= farY) return false;
    if (top > std::max(sy, ey)) return false;
    // The segment's y where it enters the box's x range, and where it
    // leaves it; a segment of no width has its own two ends.
    const double yl = sx < left ? sy + (left - sx) * (ey - sy) / (ex - sx) : sy;
    double yr = ey;
    if (farX < ex) yr = ey + (farX - ex) * (ey - yl) / (ex - std::max(sx, left));
    const bool bothAbove = top > yl && top > yr;
    const bool bothBelow = yl >= farY && yr >= farY;
    return !bothAbove && !bothBelow;
}

// ---- the queries -----------------------------------------------------------------------------

CInstance* Collision_Point(CInstance* self, float x, float y, int32_t target, bool precise, bool notMe,
                           CollisionMatches* list)
{
    Query q;
    q.self = self;
    q.target = target;
    q.notMe = notMe;
    q.precise = precise;
    q.x1 = x;
    q.y1 = y;
    q.list = list;
    q.test = [](CInstance* c, const Query& p) {
        return c->CollisionPoint(static_cast<float>(p.x1), static_cast<float>(p.y1), p.precise);
    };
    WalkDirect(q);
    return q.found;
}

CInstance* Collision_Ellipse(CInstance* self, float x1, float y1, float x2, float y2, int32_t target, bool precise,
                             bool notMe, CollisionMatches* list)
{
    Query q;
    q.self = self;
    q.target = target;
    q.notMe = notMe;
    q.precise = precise;
    q.x1 = x1, q.y1 = y1, q.x2 = x2, q.y2 = y2;
    q.list = list;
    q.test = [](CInstance* c, const Query& p) {
        return c->CollisionEllipse(static_cast<float>(p.x1), static_cast<float>(p.y1), static_cast<float>(p.x2),
                                   static_cast<float>(p.y2), p.precise);
    };
    WalkDirect(q);
    return q.found;
}

CInstance* Collision_Line(CInstance* self, float x1, float y1, float x2, float y2, int32_t space, int32_t target,
                          bool precise, bool notMe, CollisionMatches* list)
{
    Query q;
    q.self = self;
    q.target = target;
    q.space = space;
    q.notMe = notMe;
    q.precise = precise;
    q.x1 = x1, q.y1 = y1, q.x2 = x2, q.y2 = y2;
    q.list = list;
    q.test = [](CInstance* c, const Query& p) {
        return c->CollisionLine(static_cast<float>(p.x1), static_cast<float>(p.y1), static_cast<float>(p.x2),
                                static_cast<float>(p.y2), p.precise);
    };
    const int32_t how = Strategy(target);
    if (how == kNothing) return nullptr;
    if (how == kDirect) {
        WalkDirect(q);
        return q.found;
    }
    // The tree is walked along the segment, which starts at its end with
    // the smaller x (at the second end when both x are equal).
    struct Segment {
        double sx, sy, w, h;
    } seg{};
    if (x1 < x2) {
        seg = {x1, y1, static_cast<double>(x2) - x1, static_cast<double>(y2) - y1};
    } else {
        seg = {x2, y2, static_cast<double>(x1) - x2, static_cast<double>(y1) - y2};
    }
    struct Context {
        Segment seg;
        Query* q;
    } context{seg, &q};
    Collision_UpdateDirty();
    if (RTree* tree = Collision_GetTree(space)) {
        tree->Walk(
            [](const RTreeBox& box, void* c) {
                const Segment& s = static_cast<Context*>(c)->seg;
                return Segment_HitsBox(s.sx, s.sy, s.w, s.h, box.minX, box.minY, box.maxX, box.maxY);
            },
            [](CInstance* candidate, void* c) { return static_cast<Context*>(c)->q->Offer(candidate); }, &context);
    }
    return q.found;
}

CInstance* Collision_Rectangle(CInstance* self, float x1, float y1, float x2, float y2, int32_t space,
                               int32_t target, bool precise, bool notMe, CollisionMatches* list)
{
    if (notMe && IsInstance(self) && target == self->m_ID) return nullptr;
    Query q;
    q.self = self;
    q.target = target;
    q.space = space;
    q.notMe = notMe;
    q.precise = precise;
    q.x1 = x1, q.y1 = y1, q.x2 = x2, q.y2 = y2;
    q.list = list;
    q.test = [](CInstance* c, const Query& p) {
        return c->CollisionRectangle(static_cast<float>(p.x1), static_cast<float>(p.y1), static_cast<float>(p.x2),
                                     static_cast<float>(p.y2), p.precise);
    };
    const int32_t how = Strategy(target);
    if (how == kNothing) return nullptr;
    if (how == kDirect) {
        WalkDirect(q);
    } else {
        SearchTree(q, space, Normalised(x1, y1, x2, y2));
    }
    return q.found;
}

CInstance* Instance_Position(float x, float y, int32_t space, int32_t target, CollisionMatches* list)
{
    Query q;
    q.target = target;
    q.space = space;
    q.x1 = x;
    q.y1 = y;
    q.list = list;
    q.test = [](CInstance* c, const Query& p) {
        return c->CollisionPoint(static_cast<float>(p.x1), static_cast<float>(p.y1), true);
    };
    WalkDirect(q);
    return q.found;
}

namespace {

// Self, placed somewhere, against every instance of the target but itself in
// self's collision space.
Query PlaceQuery(CInstance* self, int32_t target, CollisionMatches* list)
{
    Query q;
    q.self = self;
    q.target = target;
    q.space = Collision_SpaceOf(self);
    q.notMe = true;
    q.list = list;
    q.test = CollidesWithSelf;
    return q;
}

} // namespace

namespace {

// What a search of self's tree about self's box may offer of the instances
// of the object (or of a child) other than self.
enum class TreeOffer {
    None, // none of them has a tree entry that meets the box
    One,  // exactly one has, of the kinds searched for: the search would offer it alone
    Any,  // the search decides
};

// The trees are brought up to date first as the search would bring them.
// With no object change pending, every instance the search could take for
// one of them is on the object's list; a list too long to be worth reading,
// or a change pending, answers Any and leaves the trees to the search. With
// One, *only is the instance: a search reaches an entry whose box meets its
// own and whose kinds it looks for (every node above holds the entry's box
// and kinds), and offers the other entries it reaches to a query that wants
// none of them.
TreeOffer TreeMayOffer(const CObject* object, CInstance* self, const RTreeBox& box, RTree::Kinds kinds,
                       CInstance** only)
{
    constexpr int32_t kMostRead = 8;
    if (object->m_InstancesRecursive.count > kMostRead || PendingObjectChanges_Count() != 0) return TreeOffer::Any;
    // Self's own entry is not read here either.
    Collision_UpdateDirtyExcept(self);
    // The strategy has made the trees of spaces 0 and 1; the search would
    // make the tree of space 2, the space of an instance with its flag (the
    // flag Collision_SpaceOf reads first).
    if ((self->m_Instflags & INSTANCE_FLAG_COLLISION_SPACE_2) != 0) Collision_GetTree(2);
    CInstance* met = nullptr;
    for (const ObjectInstanceNode* n = object->m_InstancesRecursive.head; n != nullptr; n = n->next) {
        if (n->instance == self || !Collision_EntryMeets(n->instance, box)) continue;
        if (met != nullptr) return TreeOffer::Any;
        met = n->instance;
    }
    if (met == nullptr) return TreeOffer::None;
    if (!Collision_EntryOfKinds(met, kinds)) return TreeOffer::Any;
    *only = met;
    return TreeOffer::One;
}

} // namespace

namespace {

// The query of self as it stands now, its box up to date, by the target's
// strategy (not kNothing). In line in both entries: a zone asks it of the
// player every frame, and most times it answers before any search.
[[gnu::always_inline]] inline CInstance* PlaceAsItStands(CInstance* self, int32_t how, const CObject* object,
                                                        int32_t target, CollisionMatches* list)
{
    if (how == kDirect) {
        Query q = PlaceQuery(self, target, list);
        WalkDirect(q);
        return q.found;
    }
    // Self's box as it stands before the trees' refresh; a place where no
    // instance of a small object is near (a zone's test of the player, most
    // frames) is answered without the search, and one where only one is
    // near (a piece inside the one area where pieces last) by the test of
    // that one.
    const RTreeBox box = BoxOf(self);
    Query q = PlaceQuery(self, target, list);
    CInstance* only = nullptr;
    const TreeOffer offer =
        object != nullptr ? TreeMayOffer(object, self, box, KindsWanted(q), &only) : TreeOffer::Any;
    if (offer == TreeOffer::None) return nullptr;
    if (offer == TreeOffer::One) {
        q.Offer(only);
    } else {
        SearchTree(q, q.space, box);
    }
    return q.found;
}

} // namespace

CInstance* Instance_Place(CInstance* self, float x, float y, int32_t target, CollisionMatches* list)
{
    if (!RequireInstanceSelf(self)) return nullptr;
    CObject* object = nullptr;
    const int32_t how = Strategy(target, &object);
    if (how == kNothing) return nullptr;
    MovedSelf moved(self, x, y);
    return PlaceAsItStands(self, how, object, target, list);
}

CInstance* Instance_PlaceAmong(CInstance* self, float x, float y, const int32_t* targets, int32_t count)
{
    if (count <= 0 || !RequireInstanceSelf(self)) return nullptr;
    // Self's box at the place, once: each Instance_Place would move self
    // there and make the same box again, as no test of a candidate changes
    // what the box comes from. A box that may come from a skeleton, whose
    // tests pose and make skeletons, takes the queries one by one.
    const CSprite* own = Instance_CollisionSprite(self);
    if (own != nullptr && self->MayCollideBySkeleton(own)) {
        CInstance* hit = nullptr;
        for (int32_t i = 0; i < count && hit == nullptr; ++i) hit = Instance_Place(self, x, y, targets[i], nullptr);
        return hit;
    }
    std::optional<MovedSelf> moved;
    for (int32_t i = 0; i < count; ++i) {
        CObject* object = nullptr;
        const int32_t how = Strategy(targets[i], &object);
        if (how == kNothing) continue;
        // Moved when the first query needs it, as that query would move it.
        if (!moved) moved.emplace(self, x, y);
        if (CInstance* hit = PlaceAsItStands(self, how, object, targets[i], nullptr)) return hit;
    }
    return nullptr;
}

CInstance* Instance_PlaceHere(CInstance* self, int32_t target)
{
    if (!RequireInstanceSelf(self)) return nullptr;
    CObject* object = nullptr;
    const int32_t how = Strategy(target, &object);
    if (how == kNothing) return nullptr;
    // What the move to its own place leaves: the box brought up to date.
    if ((self->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY) != 0) self->ComputeBoundingBox();
    return PlaceAsItStands(self, how, object, target, nullptr);
}

namespace {

// The candidates of a yes-or-no place test, gathered from the tree before
// any is tested.
struct Gathering {
    static constexpr int kMost = 16;
    const Query* q = nullptr;
    CInstance* found[kMost] = {};
    float overlap[kMost] = {};
    int count = 0;
    bool full = false;
};

bool Gather(CInstance* candidate, void* context)
{
    auto& g = *static_cast<Gathering*>(context);
    if (!g.q->Wants(candidate)) return true;
    if (g.count == Gathering::kMost) {
        g.full = true;
        return false;
    }
    g.found[g.count++] = candidate;
    return true;
}

float Overlap(const InstanceBBox& a, const InstanceBBox& b)
{
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// A candidate whose test changes nothing: its box is up to date, so the
// test's refresh of it does nothing, and neither side collides by a skeleton,
// which the test would make or pose.
bool TestsPurely(const CInstance* candidate)
{
    if ((candidate->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY) != 0) return false;
    const CSprite* sprite = Instance_CollisionSprite(candidate);
    return sprite == nullptr || sprite->GetCollisionKind() != SPRITE_COLLISION_SKELETON;
}

// Whether self placed at x, y meets any instance of the target. Only the
// answer counts, not which instance gives it, so when every candidate's test
// changes nothing they are tried from the most box overlap down: the likeliest
// to meet self go first, and most queries that meet something are answered
// without the pixel walks of the candidates that only graze it. Otherwise the
// candidates are tried in the tree's order, as instance_place tries them.
// Whether self placed at x, y surely misses the one instance the target
// names, from the two boxes alone, without moving self: both boxes up to date
// and neither side colliding by a skeleton (TestsPurely), so the test it
// spares would change nothing. A box placed elsewhere is the same shape moved
// by the difference, up to the rounding of its edges (to floats, or to whole
// pixels), which the margin covers; boxes apart by more than that never meet.
// A block walk asks this of each block's solid, most of them far off.
bool MissesOneInstance(CInstance* self, float x, float y, const Query& q)
{
    constexpr double kMargin = 2;
    CInstance* candidate = FindInstanceById(q.target);
    if (candidate == nullptr || candidate == self || !q.Wants(candidate)) return false;
    const double dx = static_cast<double>(x) - self->i_x, dy = static_cast<double>(y) - self->i_y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    const InstanceBBox& a = self->i_bbox;
    const InstanceBBox& b = candidate->i_bbox;
    const bool apart = a.left + dx > b.right + kMargin || b.left > a.right + dx + kMargin ||
                       a.top + dy > b.bottom + kMargin || b.top > a.bottom + dy + kMargin;
    // The boxes read above count only when both are current and plain.
    return apart && TestsPurely(self) && TestsPurely(candidate);
}

bool PlaceMeetsAny(CInstance* self, float x, float y, int32_t target)
{
    Query q = PlaceQuery(self, target, nullptr);
    const int32_t how = Strategy(target);
    if (how == kNothing) return false;
    if (how == kDirect && target >= kFirstInstanceId && MissesOneInstance(self, x, y, q)) return false;
    MovedSelf moved(self, x, y);
    if (how == kDirect) {
        WalkDirect(q);
        return q.found != nullptr;
    }
    const RTreeBox box = BoxOf(self);
    Gathering g;
    g.q = &q;
    SearchTree(g, q, q.space, box, Gather);
    if (g.full) {
        SearchTree(q, q.space, box);
        return q.found != nullptr;
    }
    const CSprite* own = Instance_CollisionSprite(self);
    bool pure = own == nullptr || own->GetCollisionKind() != SPRITE_COLLISION_SKELETON;
    for (int i = 0; i < g.count && pure; ++i) pure = TestsPurely(g.found[i]);
    if (pure) {
        for (int i = 0; i < g.count; ++i) g.overlap[i] = Overlap(self->i_bbox, g.found[i]->i_bbox);
        // Largest first; equal overlaps keep the tree's order.
        for (int i = 1; i < g.count; ++i) {
            CInstance* c = g.found[i];
            const float o = g.overlap[i];
            int j = i;
            for (; j > 0 && g.overlap[j - 1] < o; --j) {
                g.found[j] = g.found[j - 1];
                g.overlap[j] = g.overlap[j - 1];
            }
            g.found[j] = c;
            g.overlap[j] = o;
        }
    }
    for (int i = 0; i < g.count; ++i) {
        if (CollidesWithSelf(g.found[i], q)) return true;
    }
    return false;
}

} // namespace

bool Instance_PlaceMeeting(CInstance* self, int32_t target, float x, float y)
{
    if (!RequireInstanceSelf(self)) return false;
    return PlaceMeetsAny(self, x, y, target);
}

bool Instance_PlaceEmpty(CInstance* self, float x, float y, int32_t target)
{
    if (CurrentRoom == nullptr) return true;
    if (!RequireInstanceSelf(self)) return true;
    return !PlaceMeetsAny(self, x, y, target);
}

bool Instance_PlaceFree(CInstance* self, float x, float y)
{
    if (!RequireInstanceSelf(self)) return true;
    Query q;
    q.self = self;
    q.target = kTargetAll;
    q.space = Collision_SpaceOf(self);
    q.notMe = true;
    q.test = SolidCollidesWithSelf;
    MovedSelf moved(self, x, y);
    // Solid instances are always kept in the trees, so no filling is needed.
    if (RollbackRunning() || ForceDirect) {
        WalkDirect(q);
    } else {
        SearchTree(q, q.space, BoxOf(self));
    }
    return q.found == nullptr;
}

void Collision_ExcludeManaged()
{
    Collision_SetManagedExcluded(true);
}

void Collision_IncludeManaged()
{
    Collision_SetManagedExcluded(false);
}

void Collision_ForceDirectWalk(bool on)
{
    ForceDirect = on;
}
