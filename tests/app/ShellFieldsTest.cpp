#include "app/CommonUtils.h"
#include "app/LoadAssetBundle.h"
#include "app/LoadScene.h"
#include "app/LoadingScreen.h"
#include "app/PreventDeselectionGroup.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the names a component lists, in order, whatever their kind.
class FieldNames : public engine::Reflector {
public:
    std::vector<std::string> names;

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

// Scene files and prefabs made elsewhere name these types and fields.
TEST(ShellFields, TypesAndFieldsKeepTheirSceneNames) {
    engine::Services services;
    services.components.add<gemsort::CommonUtils>();
    services.components.add<gemsort::LoadingScreen>();
    services.components.add<gemsort::LoadScene>();
    services.components.add<gemsort::LoadAssetBundle>();
    services.components.add<gemsort::PreventDeselectionGroup>();
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"CommonUtils", {"gamemanager", "faderObject", "tutorialButton", "ToHide", "manageSound", "resume"}},
        {"LoadingScreen",
         {"TopCloud", "LoadingText", "LoadingSound", "manageSound", "StartTopCloudLocation",
          "EndTopCloudLocation", "Loaded", "animate"}},
        {"LoadScene", {"Scenename"}},
        {"LoadAssetBundle", {}},
        {"PreventDeselectionGroup", {}},
    };
    for (const auto& c : cases) {
        auto component = services.components.create(c.type);
        ASSERT_NE(component, nullptr) << c.type;
        EXPECT_EQ(component->typeName(), c.type);
        FieldNames seen;
        component->reflect(seen);
        EXPECT_EQ(seen.names, c.fields) << c.type;
    }
}

} // namespace
