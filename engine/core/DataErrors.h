#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hari {

/// One fault found in data read from a file (a scene, a template, an asset list, bindings, a
/// timeline): where it is and what is wrong.
struct DataError {
    /// The file, or whatever else the data came from; empty when the message names it.
    std::string file;
    /// The object or entry concerned, as the line names it ("object 'door'", "preset [1]");
    /// empty for the file as a whole.
    std::string object;
    /// The field concerned; empty for the object as a whole.
    std::string field;
    std::string message;

    /// "Home.json: object 'door', field 'BoxCollider.size': every component must be above 0".
    std::string text() const;
};

/// The faults found while reading data, in the order found. Readers only add to it; whoever
/// asked for the data logs the faults (or shows them, as the validator does) and decides what
/// they refuse.
class DataErrors {
public:
    /// A fault of `field` of `object` in `file`; either may be empty.
    void add(std::string file, std::string object, std::string field, std::string message);
    /// A fault of `file` as a whole.
    void add(std::string file, std::string message) { add(std::move(file), {}, {}, std::move(message)); }
    /// Takes over every fault of `other`, after the ones already here.
    void append(const DataErrors& other);

    bool empty() const { return faults.empty(); }
    std::size_t size() const { return faults.size(); }
    const DataError& operator[](std::size_t i) const { return faults[i]; }
    auto begin() const { return faults.begin(); }
    auto end() const { return faults.end(); }

    /// Each fault's text, in order.
    std::vector<std::string> lines() const;
    /// Logs each fault as an error line.
    void log() const;

private:
    std::vector<DataError> faults;
};

} // namespace hari
