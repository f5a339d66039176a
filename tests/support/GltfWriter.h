/*
 * Builds a glTF document in memory, with typed values packed into one shared byte buffer. Values
 * pass from accessor() to view(), which appends their bytes, and then to add(), which records the
 * description and returns the index that other parts of the document refer to. The JSON document
 * is public, so a test can add to it directly, while the bytes stay private and the recorded
 * offsets remain valid. Both output methods work on a copy of the document, so they can be called
 * repeatedly and between additions.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace hari::test {

/// Writes small glTF files for the reader's tests: typed arrays become accessors on one buffer,
/// and the document comes out as .gltf text (the buffer as a data URI) or a .glb container.
class GltfWriter {
public:
    nlohmann::json doc = {{"asset", {{"version", "2.0"}}}};

    /// An accessor of `values`, `type` ("SCALAR", "VEC3", ...) of float components.
    int floats(const std::vector<float>& values, const char* type) { return accessor(values, type, 5126); }
    // With `normalized` set, a glTF reader maps the integers 0 to 255 onto 0.0 to 1.0 instead of
    // taking them as they are.
    int bytes(const std::vector<std::uint8_t>& values, const char* type, bool normalized = false) {
        return accessor(values, type, 5121, normalized);
    }
    int shorts(const std::vector<std::uint16_t>& values, const char* type) { return accessor(values, type, 5123); }
    /// A buffer view of raw bytes (an embedded image).
    int view(const std::vector<unsigned char>& raw) {
        // The offset is taken before the bytes go in, and the padding afterwards keeps the next
        // view aligned to four. Three shorts at offset 0 take 6 bytes and are padded to 8: this
        // view still records length 6, and the next starts at 8.
        const std::size_t offset = data.size();
        data.insert(data.end(), raw.begin(), raw.end());
        while (data.size() % 4)
            data.push_back(0);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", raw.size()}});
        return static_cast<int>(doc["bufferViews"].size()) - 1;
    }
    /// Appends `value` to the document's array `key` and gives its index.
    int add(const char* key, nlohmann::json value) {
        // A key not used before starts as null, which push_back turns into an array, so no array
        // needs preparing.
        doc[key].push_back(std::move(value));
        return static_cast<int>(doc[key].size()) - 1;
    }

    /// The document as .gltf text, its buffer inline.
    std::string text() const {
        nlohmann::json out = doc;
        out["buffers"] = {
            {{"byteLength", data.size()}, {"uri", "data:application/octet-stream;base64," + base64(data)}}};
        return out.dump();
    }
    /// The document as a .glb, its buffer in the binary chunk.
    std::string binary() const {
        nlohmann::json out = doc;
        out["buffers"] = {{{"byteLength", data.size()}}};
        std::string json = out.dump();
        // Chunks in a .glb must be multiples of four bytes long. Spaces are used here because JSON
        // ignores trailing whitespace, and the length written below includes them.
        while (json.size() % 4)
            json += ' ';
        std::string glb = "glTF";
        // Copies the number in the host's byte order, which matches the little-endian format on
        // little-endian machines.
        auto word = [&](std::uint32_t v) { glb.append(reinterpret_cast<const char*>(&v), 4); };
        word(2);
        // The total counts the 12-byte file header and 8 bytes ahead of each chunk: 40 bytes of
        // JSON and 8 of data give 12 + 8 + 40 + 8 + 8 = 76.
        word(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + data.size()));
        word(static_cast<std::uint32_t>(json.size()));
        word(0x4E4F534A);
        glb += json;
        // Needs no padding here, because view() leaves the buffer at a multiple of four.
        word(static_cast<std::uint32_t>(data.size()));
        word(0x004E4942);
        glb.append(reinterpret_cast<const char*>(data.data()), data.size());
        return glb;
    }

    static std::string base64(const std::vector<unsigned char>& bytes) {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            // Packs three bytes into 24 bits and cuts them into four 6-bit digits; bytes past the
            // end count as 0 and their digits become '='. The single byte 77 gives digits 19 and
            // 16, so "TQ==".
            const unsigned n = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                               (i + 2 < bytes.size() ? bytes[i + 2] : 0);
            out += digits[(n >> 18) & 63];
            out += digits[(n >> 12) & 63];
            out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
            out += i + 2 < bytes.size() ? digits[n & 63] : '=';
        }
        return out;
    }

private:
    template <typename T>
    int accessor(const std::vector<T>& values, const char* type, int componentType, bool normalized = false) {
        // Components per element, used to turn the number of values into a count: 9 floats as VEC3
        // make 3 elements. The division drops a remainder, so pass whole elements. A type not
        // named here counts as 16 wide, as MAT4 is.
        const std::size_t width = std::string(type) == "SCALAR" ? 1
                                  : std::string(type) == "VEC2" ? 2
                                  : std::string(type) == "VEC3" ? 3
                                  : std::string(type) == "VEC4" ? 4
                                                                : 16;
        std::vector<unsigned char> raw(values.size() * sizeof(T));
        std::memcpy(raw.data(), values.data(), raw.size());
        nlohmann::json a = {{"bufferView", view(raw)},
                            {"componentType", componentType},
                            {"count", values.size() / width},
                            {"type", type}};
        if (normalized)
            a["normalized"] = true;
        if (std::string(type) == "VEC3" && componentType == 5126 && !values.empty()) {
            std::vector<float> lo(3, values[0]), hi(3, values[0]);
            for (std::size_t i = 0; i < values.size(); ++i) {
                lo[i % 3] = std::min(lo[i % 3], static_cast<float>(values[i]));
                hi[i % 3] = std::max(hi[i % 3], static_cast<float>(values[i]));
            }
            a["min"] = lo;
            a["max"] = hi;
        }
        return add("accessors", a);
    }

    std::vector<unsigned char> data;
};

} // namespace hari::test
