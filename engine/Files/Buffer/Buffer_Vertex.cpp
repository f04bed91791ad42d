// Script vertex formats, in the least form the draw batch needs: none exist yet.

#include "engine/Files/Graphics/Graphics_Services.h"

VertexFormat* VertexFormat_Find(uint32_t) { return nullptr; }
uint32_t VertexFormat_Stride(const VertexFormat*) { return 1; }
uint32_t VertexFormat_UsageMask(const VertexFormat*) { return 0; }
HostGfxLayout* GR_InputLayout_Find(const VertexFormat*, int32_t) { return nullptr; }
