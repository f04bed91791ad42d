#pragma once
// The built-in variables of an instance's sprite and image: sprite_index,
// image_index, image_single, image_number, sprite_width, sprite_height,
// sprite_xoffset, sprite_yoffset and mask_index.

// Binds their getters and setters in the built-in variable catalogue (the
// sprite built-ins of the "Resource.." group do it at start-up).
void Sprite_BindBuiltinVariables();
