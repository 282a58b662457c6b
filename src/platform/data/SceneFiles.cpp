/*
 * Loads scenes from JSON files and checks asset files without running them. Both paths parse a
 * file, hand the document to an ObjectReader and gather complaints in one LoadProblems; loading
 * then adopts the root objects into the world and logs the lines, while validation discards the
 * objects and writes the lines to a stream.
 */
#include "platform/data/SceneFiles.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ObjectReader.h"
#include "platform/data/Resources.h"
#include "platform/services/Application.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

void SceneFiles::install(World& world) {
    // The callback captures nothing, so it holds no reference that could go stale.
    world.setSceneFallback([](World& w, const std::string& name) { return load(w, name); });
}

bool SceneFiles::load(World& world, const std::string& name) {
    // Scene names come from data and stored settings; like resource paths
    // they must stay inside their folder.
    if (!Resources::isSafePath(name) || name.find('/') != std::string::npos) {
        Log::line("scenes: refused the scene name \"" + name + "\"");
        return false;
    }
    const auto file = Application::dataPath() / "Scenes" / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return false;
    }
    // Filled by both the parsing and the reading, so it must outlive the loop and is reported
    // after it.
    LoadProblems problems;
    if (const auto document = readJsonFile(file.string()); problems.passed(document)) {
        for (auto& root : ObjectReader(file.string(), problems).readScene(*document)) {
            world.adopt(std::move(root));
        }
    }
    for (const auto& line : problems.lines) {
        Log::line(line);
    }
    // True means the file exists, even if it failed to parse and nothing was adopted; the log
    // tells the difference.
    return true;
}

namespace {

// A missing folder gives an empty list, so assets without scenes or resources are no problem in
// themselves.
std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& folder, bool recursive) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return files;
    }
    auto add = [&](const std::filesystem::directory_entry& entry) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    };
    if (recursive) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
            add(entry);
        }
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            add(entry);
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int validateAssets(const std::filesystem::path& assets, std::ostream& out) {
    LoadProblems problems;
    for (const auto& file : jsonFiles(assets / "Scenes", false)) {
        if (const auto document = readJsonFile(file.string()); problems.passed(document)) {
            ObjectReader(file.string(), problems).readScene(*document);
        }
    }
    // Resource names may contain folders, so this search goes into subfolders, unlike the one for
    // scenes.
    for (const auto& file : jsonFiles(assets / "Resources", true)) {
        if (const auto document = readJsonFile(file.string()); problems.passed(document)) {
            ObjectReader(file.string(), problems).readPrefab(*document);
        }
    }
    for (const auto& line : problems.lines) {
        out << line << '\n';
    }
    // One line is one problem, so 0 means none were found.
    return static_cast<int>(problems.lines.size());
}

} // namespace engine
