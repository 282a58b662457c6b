/*
 * Holds three descriptions of the shell's components against each other: the registered types, the
 * table in docs/shell.md and the JSON of the shipped scenes and prefabs. The documented names are
 * read first and drive the rest: each must create a component of that name, and the fields the
 * assets set on it must be among those it lists through reflection. The fields found in the assets
 * are gathered by walking each JSON tree.
 */
#include "app/CommonUtils.h"
#include "app/GenericPopup.h"
#include "app/LoadAssetBundle.h"
#include "app/LoadScene.h"
#include "app/LoadingScreen.h"
#include "app/PreventDeselectionGroup.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects the names a component lists, in order, whatever their kind.
class FieldNames : public engine::Reflector {
public:
    std::vector<std::string> names;

    // Each overload keeps the name and leaves the value alone, so reflecting with this class does
    // not change the component.
    void visit(const char* n, bool&) override { names.emplace_back(n); }
    void visit(const char* n, int&) override { names.emplace_back(n); }
    void visit(const char* n, float&) override { names.emplace_back(n); }
    void visit(const char* n, std::string&) override { names.emplace_back(n); }
    void visit(const char* n, engine::Vec2&) override { names.emplace_back(n); }
    void visit(const char* n, engine::Vec3&) override { names.emplace_back(n); }
    void visit(const char* n, engine::Color&) override { names.emplace_back(n); }
    void visitObject(const char* n, engine::Handle<engine::Object>&) override { names.emplace_back(n); }
    void visitComponent(const char* n, engine::ComponentSlot&) override { names.emplace_back(n); }
    void visitList(const char* n, engine::ListSlot&) override { names.emplace_back(n); }
    void visitEnum(const char* n, engine::EnumSlot&) override { names.emplace_back(n); }
    void visitEvent(const char* n, engine::EventBase&) override { names.emplace_back(n); }
    void visitAsset(const char* n, engine::AssetSlot&) override { names.emplace_back(n); }
    void visitStruct(const char* n, engine::StructSlot&) override { names.emplace_back(n); }
};

// A type added to the document's table must be added here too, or creating it by name yields null
// and the tests stop.
void registerShellTypes(engine::ComponentRegistry& types) {
    types.add<gemsort::CommonUtils>();
    types.add<gemsort::LoadingScreen>();
    types.add<gemsort::LoadScene>();
    types.add<gemsort::LoadAssetBundle>();
    types.add<gemsort::PreventDeselectionGroup>();
    types.add<gemsort::GenericPopup>();
}

const std::filesystem::path kAssets = GEMSORT_SOURCE_ASSETS;

// The shell's components as docs/shell.md names them: the types in the first
// column of its table of components.
std::set<std::string> documentedTypes() {
    // If the document cannot be opened, the loop ends at once and the set stays empty, which the
    // first test reports.
    std::ifstream in(kAssets / "../docs/shell.md");
    std::set<std::string> types;
    bool inTable = false;
    const std::regex name("`([A-Za-z]+)`");
    for (std::string line; std::getline(in, line);) {
        // Only second-level headings switch the table on or off. A line starting with three hash
        // signs does not match, so subsections stay within their section.
        if (line.rfind("## ", 0) == 0) {
            inTable = line == "## Components";
            continue;
        }
        // Table rows count only when their first cell opens with a backquoted name, which leaves
        // out the header and separator rows.
        if (!inTable || line.rfind("| `", 0) != 0) {
            continue;
        }
        // The text between the first two bars. For "| `Foo` | x" the second bar is at 8, so seven
        // characters from position 1 are taken.
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        // One cell may name several types, so every match is taken; group 1 is the name without
        // its backquotes.
        for (std::sregex_iterator it(cell.begin(), cell.end(), name), end; it != end; ++it) {
            types.insert((*it)[1]);
        }
    }
    return types;
}

// Every field the shipped scenes and prefabs give a component of one of
// `types`, by type.
std::map<std::string, std::set<std::string>> shippedFields(const std::set<std::string>& types) {
    std::map<std::string, std::set<std::string>> fields;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            const auto type = node.find("type");
            if (type != node.end() && type->is_string() && types.contains(type->get<std::string>())) {
                // Creates the entry even when the component sets no other field, so the type still
                // counts as shipped.
                auto& named = fields[type->get<std::string>()];
                for (const auto& [key, value] : node.items()) {
                    // The type key selects the component and is not one of its fields.
                    if (key != "type") {
                        named.insert(key);
                    }
                }
            }
        }
        // Arrays and objects alike are descended into, including components already matched, since
        // others may be nested inside them.
        if (node.is_structured()) {
            for (const auto& child : node) {
                walk(child);
            }
        }
    };
    for (const char* folder : {"Scenes", "Resources"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // Most files (boards, level layouts) hold none of these types.
            const std::string whole = text.str();
            // A plain text search spares parsing the many files that cannot matter. A chance hit
            // in other text does no harm, as the walk looks at the type key itself.
            if (std::any_of(types.begin(), types.end(),
                            [&](const std::string& type) { return whole.find(type) != std::string::npos; })) {
                // With exceptions off, text that does not parse gives a discarded value, which is
                // neither object nor array, so the walk adds nothing for it.
                walk(nlohmann::json::parse(whole, nullptr, false));
            }
        }
    }
    return fields;
}

// Scene files name the shell's types as the shell's document does.
TEST(ShellFields, EachDocumentedTypeIsRegisteredUnderItsName) {
    engine::ComponentRegistry registry;
    registerShellTypes(registry);
    const auto types = documentedTypes();
    ASSERT_FALSE(types.empty()) << "no table of components in docs/shell.md";
    for (const auto& type : types) {
        auto component = registry.create(type);
        ASSERT_NE(component, nullptr) << type;
        EXPECT_EQ(component->typeName(), type);
    }
}

// Every field the shipped scenes and prefabs set on a shell component is one
// the component reads.
TEST(ShellFields, TheShippedScenesSetOnlyFieldsTheComponentsRead) {
    engine::ComponentRegistry registry;
    registerShellTypes(registry);
    const auto shipped = shippedFields(documentedTypes());
    // The puzzle scene binds the pause controls and the loading screen.
    ASSERT_TRUE(shipped.contains("CommonUtils"));
    // Without these two assertions an empty result would leave the loop below with nothing to
    // check, and the test would pass.
    ASSERT_TRUE(shipped.contains("LoadingScreen"));
    for (const auto& [type, fields] : shipped) {
        auto component = registry.create(type);
        ASSERT_NE(component, nullptr) << type;
        FieldNames seen;
        component->reflect(seen);
        for (const auto& field : fields) {
            // Checked in one direction only: a component may read fields that no scene sets, but
            // not the reverse.
            EXPECT_NE(std::find(seen.names.begin(), seen.names.end(), field), seen.names.end())
                << type << " does not read the field \"" << field << "\" its scenes set";
        }
    }
}

} // namespace
