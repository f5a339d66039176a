/*
 * Builds the readable line for each recorded data fault and passes those lines, in the order
 * found, to a caller or the error log.
 */
#include "engine/core/DataErrors.h"

#include "engine/core/Log.h"

namespace hari {

std::string DataError::text() const {
    // A separator appears only once something stands before it: no file, object "preset [1]" and
    // field "size" give "preset [1], field 'size': " and then the message.
    std::string line = file;
    if (!object.empty())
        line += (line.empty() ? "" : ": ") + object;
    if (!field.empty())
        line += (line.empty() ? "field '" : ", field '") + field + "'";
    return line.empty() ? message : line + ": " + message;
}

void DataErrors::add(std::string file, std::string object, std::string field, std::string message) {
    faults.push_back({std::move(file), std::move(object), std::move(field), std::move(message)});
}

void DataErrors::append(const DataErrors& other) { faults.insert(faults.end(), other.begin(), other.end()); }

std::vector<std::string> DataErrors::lines() const {
    std::vector<std::string> all;
    for (const DataError& fault : faults)
        all.push_back(fault.text());
    return all;
}

void DataErrors::log() const {
    for (const DataError& fault : faults)
        log::error("{}", fault.text());
}

} // namespace hari
