#include "base/LevelDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace gemsort {
namespace {

std::string systemError(std::string_view what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// Writes the bytes to `file` and forces them to the disk before returning, so
// that the rename that follows can only ever publish a complete file.
engine::Result<void> writeDurably(const std::filesystem::path& file, const std::vector<char>& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return engine::fail(systemError("cannot create", file));
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            auto failure = engine::fail(systemError("cannot write", file));
            ::close(fd);
            return failure;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        auto failure = engine::fail(systemError("cannot flush", file));
        ::close(fd);
        return failure;
    }
    if (::close(fd) != 0) {
        return engine::fail(systemError("cannot close", file));
    }
    return {};
}

// The whole content of a file, or nothing when it cannot be read; read in
// one call rather than a character at a time.
std::optional<std::vector<char>> readBytes(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || in.peek() != EOF) {
        return std::nullopt;
    }
    return bytes;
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
    auto opened = open(file, Mode::ReadOnly);
    if (!opened) {
        return std::nullopt;
    }
    LevelDatabase& database = **opened;
    auto check = database.prepare("PRAGMA quick_check");
    if (!check.step() || check.text(0) != "ok") {
        return std::nullopt;
    }
    return database.contentVersion();
}

engine::Result<LevelDatabase::CopyOutcome>
LevelDatabase::refreshWorkingCopy(const std::filesystem::path& packaged,
                                  const std::filesystem::path& working) {
    if (!inspect(packaged)) {
        return engine::fail("the packaged level database " + packaged.string() + " is missing or damaged");
    }
    const auto bytes = readBytes(packaged);
    if (!bytes) {
        return engine::fail("cannot read " + packaged.string());
    }
    // The game never writes the working copy, so one that differs from the
    // packaged bytes in any way is stale or spoilt, whatever it says of its
    // version.
    if (const auto present = readBytes(working); present && *present == *bytes) {
        return CopyOutcome::Kept;
    }

    std::error_code ec;
    std::filesystem::create_directories(working.parent_path(), ec);
    auto partial = working;
    partial += ".tmp";
    if (auto written = writeDurably(partial, *bytes); !written) {
        std::filesystem::remove(partial, ec);
        return engine::fail(written.error());
    }
    std::filesystem::rename(partial, working, ec);
    if (ec) {
        auto failure = engine::fail("cannot rename " + partial.string() + " to " + working.string() + ": " +
                                    ec.message());
        std::filesystem::remove(partial, ec);
        return failure;
    }
    syncFolder(working.parent_path());
    return CopyOutcome::Copied;
}

} // namespace gemsort
