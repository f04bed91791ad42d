#include "engine/Files/Buffer/Async_Frame.h"

#include "engine/Files/Buffer/Buffer_Async.h"
#include "engine/Files/IO/Http_Client.h"
#include "engine/Files/Run/Run_Command.h"

void Async_CompleteJobs()
{
    ZipJobs_RunMainThread();
}

void AsyncWork_Stop()
{
    // Zip jobs first: their requests are among those the HTTP shutdown frees.
    ZipJobs_Stop();
    AsyncSaveLoad_CompleteSaves();
    Http_Shutdown();
}
