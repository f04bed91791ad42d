#pragma once
// Playback of sequence elements: one step of an element (its head moved by
// the loop mode, its tracks evaluated into the instance's node tree) and
// the pieces of that walk the track handlers and the draw pass share.
// Main thread only.

#include <cstdint>

class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;
class TrackEvalNode;
struct CLayerSequenceElement;

// A 4x4 matrix of row vectors: a point p maps to p x M.
struct SequenceMatrix {
    float m[4][4];
};
SequenceMatrix SequenceMatrix_Identity();
// a x b, ordinary row-major product.
SequenceMatrix SequenceMatrix_Multiply(const SequenceMatrix& a, const SequenceMatrix& b);
SequenceMatrix SequenceMatrix_Translation(float x, float y);
SequenceMatrix SequenceMatrix_Scale(float x, float y);
// Rotation by degrees with the rows (cos, -sin), (sin, cos).
SequenceMatrix SequenceMatrix_Rotation(float degrees);
bool SequenceMatrix_IsIdentity(const SequenceMatrix& a);

// Applies a sequence's loop mode to a head position and direction. Returns
// nothing; *finished and *wrapped say what happened.
void Sequence_WrapHead(const CSequence* sequence, float* head, float* direction, bool* finished, bool* wrapped);
// The value wrapped into [0, length) (itself when length <= 0 or inside).
float Sequence_PositiveRemainder(float value, float length);

// One step of one sequence element; refresh: the draw pass brings an
// element a script changed up to date before drawing it.
void SequenceElement_Update(CLayerSequenceElement* element, bool refresh);

// Everything a track handler needs about the node it fills.
struct TrackEvalContext {
    CLayerSequenceElement* element;
    CSequence* sequence; // the sequence being evaluated (nested ones too)
    CSequenceInstance* instance;
    TrackEvalNode* node;
    CSequenceBaseTrack* track;
    float head, prevHead, direction;
    bool reevaluated; // the node's parameters were evaluated in this pass
    bool force;
};

// Evaluates a sibling list of tracks into the node chain at *slot.
void TrackEval_EvaluateTracks(CLayerSequenceElement* element, CSequence* sequence, CSequenceInstance* instance,
                              TrackEvalNode** slot, TrackEvalNode* parentNode, SequenceMatrix* world,
                              CSequenceBaseTrack* parentTrack, CSequenceBaseTrack* firstTrack, float head,
                              float prevHead, float direction, bool force);
void TrackEval_BuildLocalMatrix(TrackEvalNode* node, float posx, float posy, float scalex, float scaley,
                                float rotation, float xorigin, float yorigin);
// Fills a node's values from the parameter tracks under an object track.
void TrackEval_EvaluateParameters(CSequenceBaseTrack* track, float head, float length, TrackEvalNode* node,
                                  uint32_t inherited);

// Type handlers: before the node's matrix is built (graphic, text, first
// pass of a nested sequence) and with its world matrix (audio, second pass
// of a nested sequence, instance, particle).
void TrackEval_GraphicTrack(const TrackEvalContext& c);
void TrackEval_TextTrack(const TrackEvalContext& c);
void TrackEval_SequenceTrack(const TrackEvalContext& c, bool secondPass, SequenceMatrix* world);
void TrackEval_AudioTrack(const TrackEvalContext& c, const SequenceMatrix& world);
void TrackEval_InstanceTrack(const TrackEvalContext& c, const SequenceMatrix& world);
void TrackEval_ParticleTrack(const TrackEvalContext& c, const SequenceMatrix& world);

// Nested sequences deeper than this are not descended into (a sequence
// that nests itself would otherwise recurse without end).
constexpr int32_t SequenceEval_MaxNesting = 32;
