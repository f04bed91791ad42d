#pragma once
// Background loading for a test: a job manager of the test's own installed as
// the engine's, and the texture load manager started empty. Stop waits for
// what is still loading before the workers go and puts the engine's manager
// back.

#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Platform/JobManager.h"

class BackgroundLoads {
public:
    void Start(int workers)
    {
        jobs_.Init(workers);
        saved_ = g_pJobManager;
        g_pJobManager = &jobs_;
        TextureLoadManager_Init();
        TextureLoadManager_Reset();
    }
    void Stop()
    {
        TextureLoadManager_Reset();
        jobs_.Shutdown();
        g_pJobManager = saved_;
    }

private:
    JobManager jobs_;
    JobManager* saved_ = nullptr;
};
