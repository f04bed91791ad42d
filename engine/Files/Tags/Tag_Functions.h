#pragma once
// The asset-tag built-ins: asset_get_tags, asset_has_tags, tag_get_asset_ids.

void TagFunctions_Register();
