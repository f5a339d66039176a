#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hari::app {

/// Holds every model of a models folder to its budget. `budgets.json` beside the models names
/// the budget kinds (`"kinds"`: a name to `"triangles"`, and optionally `"textures"` and
/// `"textureSize"`, the most colour maps and the longest side of each) and the kind of each
/// model (`"models"`: a file name to a kind). Returns one line per fault: a model with no kind
/// or an unknown one, a model over its triangles or textures, a table that cannot be read.
/// A folder without the table has no budgets to keep.
std::vector<std::string> checkModelBudgets(const std::filesystem::path& models);

} // namespace hari::app
