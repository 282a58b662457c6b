#pragma once

#include "platform/core/Reflect.h"
#include "platform/core/Result.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Component;

// What went wrong while reading files, one line per fault, each naming the
// file and the place in it. Loading logs these and goes on; the validator
// prints them and fails.
struct LoadProblems {
    std::vector<std::string> lines;
    void add(const std::string& where, const std::string& what) { lines.push_back(where + ": " + what); }
    // Keeps the reason of a step that failed; whether it succeeded.
    template <class T> bool passed(const Result<T>& step) {
        if (!step) {
            lines.push_back(step.error());
        }
        return step.ok();
    }
};

// Applies the fields of one component (or record) written in JSON through
// its reflect() list. Missing fields keep their defaults; a field of the
// wrong kind, an unresolved reference, a missing asset or a key the type
// does not list is a problem.
class FieldReader final : public Reflector {
public:
    // Finds an object by the path written in a file ("" for none found).
    using ObjectResolver = std::function<Object*(const std::string& path)>;

    FieldReader(ObjectResolver resolve, LoadProblems& problems);

    // Reads `fields` (a JSON object) into `component`; `where` prefixes
    // problem lines. The key "type" is the component's own and is skipped.
    void read(Component& component, const nlohmann::json& fields, const std::string& where);
    // Reads a record that is not a component (an object's rectangle).
    void readRecord(StructSlot& record, const nlohmann::json& fields, const std::string& where);

    void visit(const char* name, bool& value) override;
    void visit(const char* name, int& value) override;
    void visit(const char* name, float& value) override;
    void visit(const char* name, std::string& value) override;
    void visit(const char* name, Vec2& value) override;
    void visit(const char* name, Vec3& value) override;
    void visit(const char* name, Color& value) override;
    void visitObject(const char* name, Handle<Object>& value) override;
    void visitComponent(const char* name, ComponentSlot& slot) override;
    void visitList(const char* name, ListSlot& slot) override;
    void visitEnum(const char* name, EnumSlot& slot) override;
    void visitEvent(const char* name, EventBase& event) override;
    void visitAsset(const char* name, AssetSlot& slot) override;
    void visitStruct(const char* name, StructSlot& slot) override;

private:
    struct Scope;

    // The JSON value for field `name` in the current scope, or nullptr.
    const nlohmann::json* take(const char* name);
    void problem(const char* name, const std::string& what);
    // Resolves "path" or "path#Type" to a component accepted by `accept`.
    Component* resolveComponent(const std::string& text, const char* name,
                                const std::function<bool(Component*)>& accept);
    // Reads a listener's constant into `listener`; false (with a problem)
    // when it is malformed or names no object.
    bool readArgument(const nlohmann::json& argument, const char* name, PersistentListener& listener);
    // Reports a listener whose operation the target's type does not list,
    // or whose argument (its constant, else the event's value) does not fit.
    void checkOperation(Component& target, const PersistentListener& listener, ArgumentKind eventValue,
                        const char* name);
    // Reads one JSON object through `reflect`, then reports the keys it left.
    void readFields(const nlohmann::json& fields, const std::string& path, const std::function<void()>& reflect,
                    const char* skip);

    ObjectResolver resolve_;
    LoadProblems& problems_;
    std::vector<Scope*> scopes_;
    std::string where_;
};

} // namespace engine
