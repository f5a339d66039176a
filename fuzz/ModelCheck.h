#pragma once

#include "engine/render/Model.h"

namespace hari::fuzz {

/// Stops the process (so libFuzzer keeps the input) when a model the reader accepted breaks a
/// promise the renderer and the animation rely on: an index out of its list, a parent after
/// its child, a triangle corner past the vertices, key times that do not run forward.
void checkModel(const Model& model);

} // namespace hari::fuzz
