#pragma once

#include <string>
#include <vector>

namespace hari {

class ClipAnimation;

/// A component that brings clips of its own to the ClipAnimation of its object (a model's
/// animations), so scene authors may name them before they are added.
class ClipSource {
public:
    /// The names of the clips it brings; empty when it has none or cannot read them.
    virtual std::vector<std::string> clipNames() const = 0;

protected:
    ~ClipSource() = default;
};

} // namespace hari
