#include "TextFile.h"

#include <fstream>

namespace levelgen {

std::string writeTextFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return out ? std::string() : "cannot write " + file.string();
}

} // namespace levelgen
