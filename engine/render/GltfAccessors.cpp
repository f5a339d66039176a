/*
 * Unpacks typed, possibly interleaved or sparse glTF data into flat arrays of floats or unsigned
 * integers. The public readers go through one template, which checks the accessor, has its byte
 * range resolved to a pointer and stride, charges the shared budget and only then allocates and
 * converts. Sparse replacements are laid over the result last. Errors are reported as text, and
 * callers pass in an empty string because a filled one is taken as failure.
 */
#include "engine/render/GltfAccessors.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

namespace hari {

// The index is signed and wide so that a negative one from the file prints as it stands: "accessor
// -1 is out of range (the file has 3)".
std::string gltfOutOfRange(const char* what, long long index, std::size_t size) {
    return std::string(what) + " " + std::to_string(index) + " is out of range (the file has " + std::to_string(size) +
           ")";
}

namespace {

// Zero marks a component type that is not read here; read() refuses such an accessor before using
// the size as a step.
std::size_t componentSize(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

// Copies instead of casting the pointer, since an offset from the file need not be aligned for T.
template <typename T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// Signed types have one more negative value than positive, so the lowest would fall just below -1:
// a byte of -128 gives -128 / 127 = -1.008 and is held at -1. An unsigned byte of 51 gives 0.2.
float normalised(const unsigned char* p, int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return load<float>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(*p) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return static_cast<float>(load<std::uint16_t>(p)) / 65535.0f;
    case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(static_cast<float>(load<std::int8_t>(p)) / 127.0f, -1.0f);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return std::max(static_cast<float>(load<std::int16_t>(p)) / 32767.0f, -1.0f);
    default: return 0.0f;
    }
}

// Handles the same types that unsignedInteger() accepts, and callers check with that first, so the
// default is not reached from read().
std::uint32_t whole(const unsigned char* p, int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return load<std::uint16_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return load<std::uint32_t>(p);
    default: return 0;
    }
}

bool unsignedInteger(int type) {
    return type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
           type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
}

} // namespace

std::vector<float> GltfAccessors::floats(int index, int width, std::string& error) const {
    return read<float>(index, width, false, error, normalised);
}

std::vector<std::uint32_t> GltfAccessors::integers(int index, int width, std::string& error) const {
    return read<std::uint32_t>(index, width, true, error, whole);
}

int GltfAccessors::width(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < file.accessors.size()
               ? tinygltf::GetNumComponentsInType(
                     static_cast<std::uint32_t>(file.accessors[static_cast<std::size_t>(index)].type))
               : 0;
}

std::vector<unsigned char> GltfAccessors::viewBytes(int index, std::string& error) const {
    if (index < 0 || static_cast<std::size_t>(index) >= file.bufferViews.size()) {
        error = gltfOutOfRange("buffer view", index, file.bufferViews.size());
        return {};
    }
    const std::size_t length = file.bufferViews[static_cast<std::size_t>(index)].byteLength;
    // The whole view is asked for as one element of `length` bytes, which makes span() check its
    // full range. An empty view asks for no elements, yet its indices and offset are still
    // checked.
    const Span s = span(index, 0, length == 0 ? 0 : 1, length, false, error);
    if (!error.empty() || length == 0)
        return {};
    return {s.data, s.data + length};
}

template <typename T, typename Convert>
std::vector<T> GltfAccessors::read(int index, int width, bool integer, std::string& error, Convert convert) const {
    if (index < 0 || static_cast<std::size_t>(index) >= file.accessors.size()) {
        error = gltfOutOfRange("accessor", index, file.accessors.size());
        return {};
    }
    const tinygltf::Accessor& a = file.accessors[static_cast<std::size_t>(index)];
    const std::string where = "accessor " + std::to_string(index) + ": ";
    const int expected = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    // Size of one component; the whole element is this times `width`, so three floats take 12
    // bytes.
    const std::size_t size = componentSize(a.componentType);
    if (expected != width) {
        error = where + "expected " + std::to_string(width) + " components, it has " + std::to_string(expected);
        return {};
    }
    if (size == 0 || (integer && !unsignedInteger(a.componentType))) {
        error = where + (integer ? "its components must be unsigned integers" : "unsupported component type");
        return {};
    }
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t element = size * w;
    if (a.bufferView < 0 && !a.sparse.isSparse) {
        error = where + gltfOutOfRange("buffer view", a.bufferView, file.bufferViews.size());
        return {};
    }
    // A count the buffers could never hold is refused before anything is allocated for it;
    // one without a buffer view holds nothing, so only the budget bounds it.
    std::string fault;
    // The fault is kept apart from `error` so that the accessor's number can be put in front of it
    // below.
    const Span base = a.bufferView >= 0 ? span(a.bufferView, a.byteOffset, a.count, element, true, fault) : Span{};
    std::size_t total = 0;
    if (fault.empty() && __builtin_mul_overflow(a.count, w, &total))
        fault = "its bytes run past the end of buffer " + std::to_string(a.bufferView);
    // The budget is charged only when the range is good, and before the allocation: 1000 elements
    // of 3 components cost 3000 numbers.
    if (!fault.empty() || !spend(total, fault)) {
        error = where + fault;
        return {};
    }
    // Without a buffer view every element starts at zero (a sparse accessor then says which differ).
    std::vector<T> out(total, T{});
    // Elements lie a stride apart in the file but tightly in `out`. With three floats and a stride
    // of 32, component 1 of element 2 is read at byte 2 * 32 + 4 = 68 and stored at out[7].
    if (a.bufferView >= 0)
        for (std::size_t e = 0; e < a.count; ++e)
            for (std::size_t k = 0; k < w; ++k)
                out[e * w + k] = convert(base.data + e * base.stride + k * size, a.componentType);
    if (!a.sparse.isSparse)
        return out;
    const auto& sparse = a.sparse;
    const std::size_t indexSize = componentSize(sparse.indices.componentType);
    // Signs are checked before the casts below, which would turn a negative count or offset into a
    // huge one. More changes than elements are refused too.
    if (sparse.count < 0 || static_cast<std::size_t>(sparse.count) > a.count || sparse.indices.byteOffset < 0 ||
        sparse.values.byteOffset < 0 || !unsignedInteger(sparse.indices.componentType)) {
        error = where + "its sparse count, offsets or index type are out of range";
        return {};
    }
    const std::size_t changed = static_cast<std::size_t>(sparse.count);
    // Sparse indices and values are read as tightly packed, whatever stride their views name.
    const Span indices = span(sparse.indices.bufferView, static_cast<std::size_t>(sparse.indices.byteOffset), changed,
                              indexSize, false, error);
    const Span values = error.empty()
                            ? span(sparse.values.bufferView, static_cast<std::size_t>(sparse.values.byteOffset),
                                   changed, element, false, error)
                            : Span{};
    if (!error.empty()) {
        error = where + "sparse: " + error;
        return {};
    }
    for (std::size_t s = 0; s < changed; ++s) {
        const std::uint32_t at = whole(indices.data + s * indexSize, sparse.indices.componentType);
        // The index comes from the file and is about to be a write position, so it has to stay
        // below the element count.
        if (at >= a.count) {
            error = where + "sparse index " + std::to_string(at) + " is out of range (it has " +
                    std::to_string(a.count) + " elements)";
            return {};
        }
        // Replaces a whole element: index 5 of a three-component accessor overwrites out[15] to
        // out[17]. If an index appears twice, the later values stand.
        for (std::size_t k = 0; k < w; ++k)
            out[at * w + k] = convert(values.data + s * element + k * size, a.componentType);
    }
    return out;
}

bool GltfAccessors::spend(std::size_t numbers, std::string& error) const {
    // `spent` never exceeds the maximum, so this subtraction cannot wrap, whereas adding `numbers`
    // to `spent` could. A refused request is not charged.
    if (numbers > maxNumbers - spent) {
        error = "the file comes to more than " + std::to_string(maxNumbers) + " numbers, more than a model may hold";
        return false;
    }
    spent += numbers;
    return true;
}

// Follows view to buffer, checking both indices, and returns where the first element starts and
// how far apart elements are. The pointer reaches into the model's own buffer, so it is good only
// while that buffer stays unchanged.
GltfAccessors::Span GltfAccessors::span(int viewIndex, std::size_t offset, std::size_t count, std::size_t element,
                                        bool strided, std::string& error) const {
    if (viewIndex < 0 || static_cast<std::size_t>(viewIndex) >= file.bufferViews.size()) {
        error = gltfOutOfRange("buffer view", viewIndex, file.bufferViews.size());
        return {};
    }
    const tinygltf::BufferView& view = file.bufferViews[static_cast<std::size_t>(viewIndex)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= file.buffers.size()) {
        error = gltfOutOfRange("buffer", view.buffer, file.buffers.size());
        return {};
    }
    const std::vector<unsigned char>& bytes = file.buffers[static_cast<std::size_t>(view.buffer)].data;
    // A stride of 0 in the view means that elements follow each other directly.
    const std::size_t stride = strided && view.byteStride ? view.byteStride : element;
    // Offsets and counts come from the file, so every sum and product is checked for wrapping.
    std::size_t last = 0, needed = 0;
    // The last element needs only its own bytes, not a full stride. Three 12-byte elements at
    // stride 20 and offset 12 need 20 * 2 + 12 + 12 = 64 bytes, so a view of 64 is enough and one
    // of 63 is not.
    const bool wraps =
        count != 0 && (__builtin_mul_overflow(stride, count - 1, &last) ||
                       __builtin_add_overflow(last, element, &last) || __builtin_add_overflow(last, offset, &needed));
    // The view's offset is compared first so that the subtraction after it cannot wrap. The last
    // test matters for a count of 0, where `needed` stays 0 and would let an offset beyond the
    // view through.
    if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset || wraps ||
        needed > view.byteLength || offset > view.byteLength) {
        error = "its bytes run past the end of buffer " + std::to_string(view.buffer);
        return {};
    }
    return {bytes.data() + view.byteOffset + offset, stride};
}

} // namespace hari
