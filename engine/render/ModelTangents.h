#pragma once

#include "engine/render/Model.h"

namespace hari {

/// Gives every vertex of `primitive` a tangent for its normal map, from how its triangles'
/// texture coordinates run across them: each vertex sums those of the triangles it belongs
/// to, bent square to its normal. Its V axis points where V falls, the way the maps are
/// painted (their green channel points up the picture).
void generateTangents(ModelPrimitive& primitive);

} // namespace hari
