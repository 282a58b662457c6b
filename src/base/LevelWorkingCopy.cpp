#include "base/LevelDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace gemsort {
namespace {

std::string systemError(std::string_view what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// Writes the bytes to `file` and forces them to the disk before returning, so
// that the rename that follows can only ever publish a complete file.
bool writeDurably(const std::filesystem::path& file, const std::vector<char>& bytes, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("cannot create", file);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = systemError("cannot write", file);
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = systemError("cannot flush", file);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = systemError("cannot close", file);
        return false;
    }
    return true;
}

// Makes a finished rename survive a power cut as well.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<int32_t> LevelDatabase::inspect(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    std::string error;
    auto database = open(file, Mode::ReadOnly, error);
    if (!database) {
        return std::nullopt;
    }
    auto check = database->prepare("PRAGMA quick_check");
    if (!check.step() || check.text(0) != "ok") {
        return std::nullopt;
    }
    return database->contentVersion();
}

LevelDatabase::CopyOutcome LevelDatabase::refreshWorkingCopy(const std::filesystem::path& packaged,
                                                             const std::filesystem::path& working,
                                                             std::string& error) {
    const auto packagedVersion = inspect(packaged);
    if (!packagedVersion) {
        error = "the packaged level database " + packaged.string() + " is missing or damaged";
        return CopyOutcome::Failed;
    }
    if (const auto workingVersion = inspect(working); workingVersion && *workingVersion >= *packagedVersion) {
        return CopyOutcome::Kept;
    }

    std::ifstream in(packaged, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        error = "cannot read " + packaged.string();
        return CopyOutcome::Failed;
    }

    std::error_code ec;
    std::filesystem::create_directories(working.parent_path(), ec);
    auto partial = working;
    partial += ".tmp";
    if (!writeDurably(partial, bytes, error)) {
        std::filesystem::remove(partial, ec);
        return CopyOutcome::Failed;
    }
    std::filesystem::rename(partial, working, ec);
    if (ec) {
        error = "cannot rename " + partial.string() + " to " + working.string() + ": " + ec.message();
        std::filesystem::remove(partial, ec);
        return CopyOutcome::Failed;
    }
    syncFolder(working.parent_path());
    return CopyOutcome::Copied;
}

} // namespace gemsort
