// One step of a sequence element: the head advanced and fitted to the loop
// mode, the tracks evaluated into the instance's node tree, the messages and
// moments the head crossed collected, and what a finished play releases.

#include <cmath>

#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_Events.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "engine/Files/Sound/Audio_Interface.h"

// Moves a sequence element's head by one step and brings everything that depends on it up to date.
// UpdateElement advances the head, lets Sequence_WrapHead fit it to the loop mode, then evaluates
// the tracks from the previous and new head, so both must be settled before evaluation.
// Sequence_PositiveRemainder does the folding for the looping modes: -1 in a length of 10 becomes
// 9, and 10 becomes 0. Messages and moments are collected after evaluation, and a play that
// reached its end releases its instances and sounds last.
float Sequence_PositiveRemainder(float value, float length)
{
    if (length <= 0.0f || (value >= 0.0f && value < length)) return value;
    return std::fmod(std::fmod(value, length) + length, length);
}

void Sequence_WrapHead(const CSequence* sequence, float* head, float* direction, bool* finished, bool* wrapped)
{
    *finished = false;
    *wrapped = false;
    const float length = sequence->length;
    switch (sequence->loopmode) {
    case SequenceLoop_Once:
        // Reaching an end finishes the play only when the head is travelling towards it, so a
        // forward play starting at 0 is clamped there without finishing.
        if (*head <= 0.0f) {
            *head = 0.0f;
            *finished = *direction < 0.0f;
        } else if (*head >= length) {
            *head = length;
            *finished = *direction > 0.0f;
        }
        *wrapped = *finished;
        return;
    case SequenceLoop_Loop:
        if (*head < 0.0f || *head >= length) {
            *head = Sequence_PositiveRemainder(*head, length);
            *wrapped = true;
        }
        return;
    case SequenceLoop_PingPong:
        if (*head < 0.0f || *head >= length) {
            // The head is reflected by counting whole lengths. With length 10, a head of 12 gives
            // m = 2 and one period, which is odd, so it lands on 8 going backward; -1 gives no
            // period and lands on 1 going forward.
            const float h = std::fabs(*head);
            const float m = Sequence_PositiveRemainder(h, length);
            // With no length there are no periods to count (h / 0 is not
            // a number of bounces): the head rests at 0 going forward.
            const double periods = length > 0.0f ? std::trunc(static_cast<double>(h) / length) : 0.0;
            const bool odd = std::fmod(periods, 2.0) == 1.0;
            if (length <= 0.0f) {
                *head = 0.0f;
                *direction = 1.0f;
            } else if (odd) {
                *head = length - m;
                *direction = -1.0f;
            } else {
                *head = m;
                *direction = 1.0f;
            }
            *wrapped = true;
        }
        return;
    default:
        return;
    }
}

void CSequenceManager::UpdateElement(CLayerSequenceElement* element, bool refresh)
{
    if (element == nullptr) return;
    CSequenceInstance* instance = GetInstance(element->m_InstanceID);
    if (instance == nullptr) return;
    // A set m_Changed overrides every reason to skip. Without it, a paused instance still gets
    // through once, until started is set, so its track instances and emitters get created.
    if (element->m_Changed == 0 && (refresh || instance->finished || (instance->paused && instance->started))) return;
    const double fps = GameSpeed_GetFPS();
    instance->wrapped = 0;
    const int32_t layerId = element->m_pLayer != nullptr ? element->m_pLayer->m_ID : -1;
    if (!instance->started) {
        if (CSequence* sequence = GetSequence(instance->sequence)) {
            SequenceTrackStackScope pushed(sequence);
            instance->CreateTrackInstances(sequence->firstTrack, -1, -1, layerId);
            instance->CreateAudioEmitters(sequence->firstTrack);
        }
        instance->started = 1;
    }
    CSequence* sequence = GetSequence(instance->sequence);
    if (sequence == nullptr) return;
    SequenceTrackStackScope pushed(sequence);
    const bool moving = !refresh && !instance->paused && !instance->finished;
    // Saved before the head moves or wraps. After a loop from 9.5 to 0.5 the previous head is
    // therefore the larger one although the direction is forward.
    instance->prevHead = instance->headPosition;
    if (moving) {
        double step = sequence->playbackSpeed;
        // Type 0 is a speed per second: 30 at 60 fps moves the head 0.5 a step. Other types use
        // the speed as the distance per step.
        if (sequence->playbackSpeedType == 0) step /= fps;
        instance->headPosition += instance->speedScale * instance->headDirection * static_cast<float>(step);
    }
    bool finished = false, wrapped = false;
    // Runs for a head that did not move as well, so a position set from elsewhere is also brought
    // into range.
    Sequence_WrapHead(sequence, &instance->headPosition, &instance->headDirection, &finished, &wrapped);
    instance->wrapped = wrapped ? 1 : 0;

    SequenceMatrix world = SequenceMatrix_Identity();
    const float layerX = element->m_pLayer != nullptr ? element->m_pLayer->m_XOffset : 0.0f;
    const float layerY = element->m_pLayer != nullptr ? element->m_pLayer->m_YOffset : 0.0f;
    if (sequence->xorigin != 0.0f || sequence->yorigin != 0.0f || element->m_X != 0.0f || element->m_Y != 0.0f ||
        element->m_Angle != 0.0f || layerX != 0.0f || layerY != 0.0f || element->m_XScale != 1.0f ||
        element->m_YScale != 1.0f) {
        // The origin is moved to zero first, so scale and rotation pivot on it. Unrotated, with
        // origin 16, scale 2, element x 100 and no layer offset, x = 20 becomes 4, then 8, then
        // 108.
        world = SequenceMatrix_Translation(-sequence->xorigin, -sequence->yorigin);
        world = SequenceMatrix_Multiply(world, SequenceMatrix_Scale(element->m_XScale, element->m_YScale));
        world = SequenceMatrix_Multiply(world, SequenceMatrix_Rotation(element->m_Angle));
        world = SequenceMatrix_Multiply(world,
                                        SequenceMatrix_Translation(layerX + element->m_X, layerY + element->m_Y));
    }
    TrackEval_EvaluateTracks(element, sequence, instance, &instance->activeTracks, nullptr, &world, nullptr,
                             sequence->firstTrack, instance->headPosition, instance->prevHead,
                             instance->headDirection, false);
    // A paused, finished or refreshed instance is evaluated without collecting, so a resting head
    // does not raise its events again.
    if (moving) {
        Sequence_CollectMessages(instance, sequence, element->m_ID, fps);
        Sequence_CollectMoments(instance, sequence, element->m_ID, fps);
    }
    if (finished) {
        instance->ReleaseInstances();
        AudioBusStruct* main = AudioBus_GetMain();
        const int32_t mainId = main != nullptr ? main->GetBusId() : -1;
        for (int32_t i = 0; i < instance->audioStates->Capacity(); ++i) {
            AudioStateMap::Cell* cell = instance->audioStates->CellAt(i);
            if (!AudioStateMap::IsUsed(*cell)) continue;
            Audio_SoundStop(cell->value.sound);
            if (Audio_EmitterExists(cell->value.emitter)) {
                const int32_t bus = Audio_EmitterGetBus(cell->value.emitter);
                // The main bus keeps its emitters; only another bus found on one of this
                // instance's emitters is cleared.
                if (bus >= 0 && bus != mainId) Audio_BusClearEmitters(bus);
            }
            cell->value.sound = -1;
        }
    }
    // Worked out afresh each time: a finished play whose head was put back inside the length
    // becomes unfinished here, and moves again from the next step.
    instance->finished = finished ? 1 : 0;
    element->m_Changed = 0;
}
