#include "engine/Files/Buffer/Async_Frame.h"

#include "engine/Files/Buffer/AsyncEvent.h"

void Async_CompleteJobs() { AsyncEvent_DispatchQueued(); }
void ProcessHTTPResults() {}
void TempDirectory_Delete() {}
void File_CloseAllBinary() {}
