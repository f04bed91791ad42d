#pragma once
// What the overlay's frame asks of the script-built debug views: the "Views"
// menu, one toggle per view.

void DebugView_DrawViewsMenu();
