#include "engine/Files/Buffer/Async_Frame.h"

void Async_CompleteJobs() {}
void TempDirectory_Delete() {}
void File_CloseAllBinary() {}
