// Reading the skeleton JSON (the common 3.x layout; a 4.x-style skins array
// is read too) into SkeletonData, and binding its region attachments to an
// atlas. See FORMATS.md for what is read and what is ignored.
#pragma once

#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace wf {

class Atlas;

// Parses skeleton JSON text; `scale` multiplies every length. False, with `error`, when malformed.
bool parseSkeletonJson(const std::string& text, float scale, SkeletonData& out, std::string& error);
// Gives every region attachment its corner offsets, texture coordinates and page texture.
// Returns the number of attachments the atlas has no region for (they draw nothing).
int bindAttachments(SkeletonData& data, const Atlas& atlas);

} // namespace wf
