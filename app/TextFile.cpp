/*
 * Writes the bytes unchanged; a failed open, write, flush or close leaves the stream failed, so
 * one test at the end covers them.
 */
#include "app/TextFile.h"

#include <fstream>

namespace hari::app {

bool writeTextFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    out.close();
    return !out.fail();
}

} // namespace hari::app
