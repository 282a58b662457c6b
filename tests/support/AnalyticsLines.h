#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The events a run's analytics client wrote, one JSON object a line, for the
// tests that check what a screen reports.
inline std::vector<nlohmann::json> analyticsLines(const std::filesystem::path& eventsFile) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(eventsFile);
    for (std::string text; std::getline(in, text);) {
        lines.push_back(nlohmann::json::parse(text));
    }
    return lines;
}
