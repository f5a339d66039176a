#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
struct Material;
} // namespace tinygltf

namespace hari {

/// The fault text of an index into one of a glTF file's lists (`what` names the list's kind).
std::string gltfOutOfRange(const char* what, long long index, std::size_t size);

/// Reads a glTF file's accessors (sparse ones too) into plain numbers after checking that
/// every index, count, offset and length stays inside the file's buffers.
class GltfAccessors {
public:
    explicit GltfAccessors(const tinygltf::Model& file) : file(file) {}

    /// The elements of accessor `index`, each of `width` floats; integer components are read
    /// normalised (0 … 1, or -1 … 1 when signed). Empty with `error` set when it cannot be read.
    std::vector<float> floats(int index, int width, std::string& error) const;
    /// The elements of an accessor of unsigned integers (vertex indices, joint numbers), each
    /// of `width` components.
    std::vector<std::uint32_t> integers(int index, int width, std::string& error) const;
    /// Counts `numbers` more of what the file makes the reader hold against one budget for the
    /// whole file; false with `error` set once it is spent. Accessors without a buffer view
    /// and meshes or keys that many nodes or channels name make more numbers than the file has
    /// bytes, so only such a budget bounds the memory a small file can take.
    bool spend(std::size_t numbers, std::string& error) const;
    /// Most numbers one file may come to: many times the largest figure the game draws.
    static constexpr std::size_t maxNumbers = std::size_t{1} << 24;

    /// Components per element of accessor `index` (0 when it is out of range).
    int width(int index) const;

    /// The bytes of buffer view `index`; empty with `error` set when they run outside their buffer.
    std::vector<unsigned char> viewBytes(int index, std::string& error) const;

private:
    struct Span {
        const unsigned char* data = nullptr;
        std::size_t stride = 0;
    };
    template <typename T, typename Convert>
    std::vector<T> read(int index, int width, bool integer, std::string& error, Convert convert) const;
    Span span(int view, std::size_t offset, std::size_t count, std::size_t element, bool strided,
              std::string& error) const;

    const tinygltf::Model& file;
    mutable std::size_t spent = 0;
};

} // namespace hari
