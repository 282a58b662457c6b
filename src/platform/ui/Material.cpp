/*
 * Stores a material's named numbers and colours in two small lists searched by name, and loads a
 * material from JSON. Getters and setters share the same lookup, and fromFile fills the same lists
 * through reflect, so the keys given there are the file format.
 */
#include "platform/ui/Material.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/FieldReader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// List is deduced const or not, so the getters get a read-only iterator and setProperty one it can
// write through.
template <class List> auto findProperty(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}

// Overwrites an existing entry instead of adding a second, since a lookup stops at the first
// match.
template <class List, class Value> void setProperty(List& list, std::string_view name, Value value) {
    auto it = findProperty(list, name);
    if (it == list.end()) {
        list.push_back({std::string(name), value});
    } else {
        it->value = value;
    }
}

} // namespace

void Material::FloatProperty::reflect(Reflector& r) {
    r.field("name", name);
    r.field("value", value);
}

void Material::ColorProperty::reflect(Reflector& r) {
    r.field("name", name);
    r.field("value", value);
}

float Material::getFloat(std::string_view property) const {
    auto it = findProperty(floats_, property);
    return it == floats_.end() ? 0.0f : it->value;
}

Color Material::getColor(std::string_view property) const {
    auto it = findProperty(colors_, property);
    return it == colors_.end() ? Color{} : it->value;
}

// Tells a property stored as 0 from one that is absent, which getFloat reports alike.
bool Material::hasFloat(std::string_view property) const {
    return findProperty(floats_, property) != floats_.end();
}

bool Material::hasColor(std::string_view property) const {
    return findProperty(colors_, property) != colors_.end();
}

void Material::setFloat(std::string_view property, float value) {
    setProperty(floats_, property, value);
}

void Material::setColor(std::string_view property, Color value) {
    setProperty(colors_, property, value);
}

void Material::reflect(Reflector& r) {
    r.field("texture", texture);
    r.field("mask", mask);
    r.field("floats", floats_);
    r.field("colors", colors_);
}

std::shared_ptr<Material> Material::fromFile(const std::filesystem::path& file, AssetLoaders& assets,
                                             Log& log) {
    std::ifstream in(file);
    // With exceptions off, bad JSON comes back as a discarded value; a file that did not open
    // reads as empty input and ends the same way.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log.line("material: " + file.string() + " is not a JSON object");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    // The name comes from the file, as reflect does not list it: Sky.json gives "Sky".
    material->name = file.stem().string();
    LoadProblems problems;
    FieldReader reader([](const std::string&) { return nullptr; }, problems, assets);
    TypedStructSlot<Material> slot(*material);
    reader.readRecord(slot, json, file.string());
    for (const auto& line : problems.lines) {
        log.line("material: " + line);
    }
    // A single problem rejects the whole material, so a half-read one is not handed out.
    return problems.lines.empty() ? material : nullptr;
}

} // namespace engine
