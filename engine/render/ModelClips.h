#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/render/Model.h"

#include <string>

namespace hari {

/// The slash path of names from the model's root object down to node `index` ("Body/Head").
std::string nodePath(const Model& model, int index);

/// A node animation as a clip of the object that holds the model: one curve per animated
/// property of each node, at the node's path. Rotations are sampled at 30 keys a second and
/// kept continuous, so the clip's linear Euler keys follow the model's turns.
AnimationClip toClip(const Model& model, const ModelAnimation& animation);

} // namespace hari
