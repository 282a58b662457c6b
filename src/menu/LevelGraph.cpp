/*
 * Turns JSON text into checked level records and wires them to the map's level buttons. load reads
 * a whole file and passes it to parse, which stops at the first field that does not read and
 * returns an error naming it. A graph that parse returns therefore has level links that stay
 * within its own list, and applyTo relies on this when it turns indices into button handles.
 * createButtons makes one object per level and then runs applyTo over them.
 */
#include "menu/LevelGraph.h"

#include "menu/LevelButtonInfo.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Application.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace gemsort {
namespace {

using Json = nlohmann::json;

// Reads one field of a level record; false when it is missing or of another kind.
bool readField(const Json& record, const char* field, bool& out) {
    const auto it = record.find(field);
    if (it == record.end() || !it->is_boolean()) {
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool readField(const Json& record, const char* field, float& out) {
    const auto it = record.find(field);
    // Whole numbers pass as well, so both 3 and 3.0 read as a float.
    if (it == record.end() || !it->is_number()) {
        return false;
    }
    out = it->get<float>();
    return true;
}

bool isInt32(const Json& value) {
    // Compared as 64-bit values, so 3000000000 is refused and not cut down to 32 bits. A number
    // written as 2.0 is not an integer to the library and is refused too.
    return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
           value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

bool readField(const Json& record, const char* field, int32_t& out) {
    const auto it = record.find(field);
    if (it == record.end() || !isInt32(*it)) {
        return false;
    }
    out = it->get<int32_t>();
    return true;
}

// A list of level indices, each naming one of the `count` levels.
bool readLevels(const Json& record, const char* field, std::size_t count, std::vector<int32_t>& out) {
    const auto it = record.find(field);
    if (it == record.end() || !it->is_array()) {
        return false;
    }
    out.clear();
    for (const auto& entry : *it) {
        // With a count of 16, entries 0 to 15 pass, while -1 and 16 fail. The sign is tested
        // before the cast to an unsigned type. Repeated entries and a level that names itself are
        // accepted. On failure the list may be partly filled, and parse then returns an error
        // instead of the graph.
        if (!isInt32(entry) || entry.get<int32_t>() < 0 ||
            static_cast<std::size_t>(entry.get<int32_t>()) >= count) {
            return false;
        }
        out.push_back(entry.get<int32_t>());
    }
    return true;
}

// The name of the first field of a record that does not read, or nothing.
const char* readNode(const Json& record, std::size_t index, std::size_t count, LevelNode& node) {
    int32_t level = -1;
    // Each record must state its own position, so the third one has to hold level 2. This is what
    // lets a link serve directly as an index into the button list. None of the fields read here
    // has a fallback: leaving one out rejects the graph.
    if (!readField(record, "level", level) || level != static_cast<int32_t>(index)) {
        return "level";
    }
    if (!readField(record, "village", node.village) || node.village < 0) {
        return "village";
    }
    if (!readLevels(record, "unlockConditions", count, node.unlockConditions)) {
        return "unlockConditions";
    }
    if (!readLevels(record, "nextLevelsToUnlock", count, node.nextLevelsToUnlock)) {
        return "nextLevelsToUnlock";
    }
    if (!readField(record, "AffectsFogOfWar", node.AffectsFogOfWar)) {
        return "AffectsFogOfWar";
    }
    if (!readField(record, "MultiplierOfEffect", node.MultiplierOfEffect)) {
        return "MultiplierOfEffect";
    }
    if (!readField(record, "isStartOfVillage", node.isStartOfVillage)) {
        return "isStartOfVillage";
    }
    if (!readField(record, "isEndOfVillage", node.isEndOfVillage)) {
        return "isEndOfVillage";
    }
    return nullptr;
}

// Button handles for a list of level indices.
std::vector<engine::Handle<LevelButtonInfo>>
linked(const std::vector<int32_t>& levels, const std::vector<engine::Handle<LevelButtonInfo>>& buttons) {
    std::vector<engine::Handle<LevelButtonInfo>> out;
    out.reserve(levels.size());
    for (const int32_t level : levels) {
        // Not checked here: readLevels keeps the indices below the level count, and applyTo first
        // makes sure there are as many buttons as levels.
        out.push_back(buttons[static_cast<std::size_t>(level)]);
    }
    return out;
}

} // namespace

std::filesystem::path LevelGraph::shippedFile() {
    return engine::Application::dataPath() / "Data" / "LevelGraph.json";
}

engine::Result<LevelGraph> LevelGraph::load(const std::filesystem::path& file) {
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return engine::fail("cannot read " + file.string());
    }
    std::ostringstream text;
    // An empty file adds nothing to the text, and parse then reports that it is not a JSON object.
    text << in.rdbuf();
    return parse(text.str());
}

engine::Result<LevelGraph> LevelGraph::parse(std::string_view text) {
    // The final false turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return engine::fail("the level graph is not a JSON object");
    }
    LevelGraph graph;
    if (!readField(root, "fogOfWarStartWidth", graph.fogOfWarStartWidth)) {
        return engine::fail("\"fogOfWarStartWidth\" is missing or not a number");
    }
    const auto levels = root.find("levels");
    if (levels == root.end() || !levels->is_array()) {
        return engine::fail("\"levels\" is missing or not a list");
    }
    // The count is fixed before any record is read, because links may point forward: level 0 may
    // name level 5.
    const std::size_t count = levels->size();
    graph.levels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Json& record = (*levels)[i];
        // A record that is not an object has no fields to look up, so it is reported under its
        // first field, "level".
        const char* bad = record.is_object() ? readNode(record, i, count, graph.levels[i]) : "level";
        if (bad) {
            return engine::fail("level " + std::to_string(i) + ": \"" + bad +
                                "\" is missing, of the wrong kind or out of range");
        }
    }
    return graph;
}

bool LevelGraph::applyTo(const std::vector<engine::Handle<LevelButtonInfo>>& buttons) const {
    // Checked before any button is touched, so a mismatch leaves them all as they were.
    if (buttons.size() != levels.size()) {
        engine::Log::line("The level graph has " + std::to_string(levels.size()) +
                          " levels but the map has " + std::to_string(buttons.size()) + " level buttons");
        return false;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto* button = buttons[i].get();
        if (!button) {
            // A null handle is skipped and does not make the result false; links to that level
            // stay null handles.
            continue;
        }
        const LevelNode& node = levels[i];
        button->levelNumber = static_cast<int32_t>(i);
        button->villageNumber = node.village;
        button->unlockConditions = linked(node.unlockConditions, buttons);
        button->nextLevelsToUnlock = linked(node.nextLevelsToUnlock, buttons);
        button->AffectsFogOfWar = node.AffectsFogOfWar;
        button->MultiplierOfEffect = node.MultiplierOfEffect;
        button->isStartOfVillage = node.isStartOfVillage;
        button->isEndOfVillage = node.isEndOfVillage;
    }
    return true;
}

std::vector<engine::Handle<LevelButtonInfo>> LevelGraph::createButtons(engine::World& world,
                                                                       engine::Object* parent) const {
    std::vector<engine::Handle<LevelButtonInfo>> buttons;
    buttons.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Object names count from 1, so "Level 1" carries levelNumber 0.
        auto* object = world.createObject("Level " + std::to_string(i + 1), parent);
        buttons.emplace_back(object->addComponent<LevelButtonInfo>());
    }
    // Runs only after the loop, since a level may link to a button created later. The two sizes
    // match by construction, so the result is not needed.
    applyTo(buttons);
    return buttons;
}

} // namespace gemsort
