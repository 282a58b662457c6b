/*
 * Writes generated text and creates folders, reporting failure as a message instead of throwing.
 */
#include "TextFile.h"

#include <fstream>

namespace levelgen {

std::string writeTextFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the buffer, so a late write error shows in the stream's state tested next.
    out.close();
    return out ? std::string() : "cannot write " + file.string();
}

std::string makeFolder(const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The error code decides, because create_directories also returns false when the folder
    // already exists.
    return made ? "cannot make " + folder.string() + ": " + made.message() : std::string();
}

} // namespace levelgen
