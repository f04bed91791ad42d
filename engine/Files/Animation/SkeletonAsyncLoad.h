#pragma once
// Skeleton sprites added at run time in the background: the atlas and JSON
// files of a ".json" name reach the sprite load request, and a job reads
// them into the request's skeleton holder once both reads are done.

#include <cstdint>
#include <string>

// Starts reading "<folder><base>.atlas" and "<folder><base>.json" for the
// sprite load request asyncId; false when there is no such request.
bool SkeletonAsync_Start(const std::string& folder, const std::string& base, int32_t asyncId);
