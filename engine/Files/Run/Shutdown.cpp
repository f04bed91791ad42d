#include "engine/Files/Run/Shutdown.h"

#include <iterator>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Platform/JobManager.h"

namespace {

// -1 while no shutdown runs; else the index of the next step.
int NextStep = -1;
// Set by the catch block just before HandleUncaughtException calls back in.
bool ResumeAfterError = false;

using Step = void (*)();

// The steps in their order, read from the stage table when the sequence starts
// (so tests can record them).
struct Steps {
    Step list[32];
    int count = 0;
};

Steps Collect()
{
    const FrameStageTable& s = g_FrameStages;
    const Step order[] = {
        s.ioShutdown,          s.gestureShutdown,      s.fontShutdown,      s.textReset,
        s.spriteShutdown,      s.spritesFreeAll,       s.audioQuit,            s.asyncWorkStop,     s.dsFreeAll,         s.buffersFreeAll,
        s.tempDirectoryDelete, s.filesCloseAll,        s.sequenceShutdown,  s.socketsFreeAll,
        s.particleShutdown,    s.profilerShutdown,     s.flexPanelFreeConfig,
        s.gcReleaseGlobalRoots, s.gcCollectAll,        s.gcReset,           s.gcStop,
        s.functionsFreeAll,    s.builtInVariablesFree, s.codeVariablesFree, s.scriptsFree,
        s.gameDataFree,        s.jobsShutdown,        s.vertexFormatsFreeAll, s.vertexBuffersRelease, s.graphicsShutdown,
        s.displayShutdown,     s.windowDestroy,
    };
    static_assert(std::size(order) <= std::size(Steps{}.list));
    Steps steps;
    for (Step step : order) steps.list[steps.count++] = step;
    return steps;
}

Steps Current;

} // namespace

void Shutdown_JobManager()
{
    if (g_pJobManager != nullptr) g_pJobManager->Shutdown();
}

void ShutdownRunner()
{
    if (NextStep >= 0 && !ResumeAfterError) return;
    if (NextStep < 0) {
        Current = Collect();
        NextStep = 0;
    }
    ResumeAfterError = false;
    try {
        while (NextStep < Current.count) {
            const Step step = Current.list[NextStep++];
            step();
        }
    } catch (const ZQQVLException& exception) {
        ResumeAfterError = true;
        HandleUncaughtException(exception);
    } catch (...) {
        NextStep = -1;
        throw;
    }
    NextStep = -1;
}
