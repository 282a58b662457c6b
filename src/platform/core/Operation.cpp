/*
 * Finds a component's operations by name and checks an argument before calling one. The find
 * function runs the component's reflect() with a visitor that keeps the match, and invoke asks
 * refusal for a reason, where an empty string means the argument fits.
 */
#include "platform/core/Operation.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace engine {

namespace {

// Picks the first operation of the name out of a reflect() list.
class OperationFinder final : public Reflector {
public:
    explicit OperationFinder(std::string_view name) : name_(name) {}

    void visitOperation(const Operation& operation) override {
        // The first match stays, even if a later operation has the same name.
        if (!found && operation.name() == name_) {
            found = operation;
        }
    }

    std::optional<Operation> found;

private:
    // Only a view, so the name must outlive the finder; find uses both within one call.
    std::string_view name_;
};

} // namespace

std::string Operation::refusal(std::string_view type, ArgumentKind kind) const {
    // An Int is accepted where a Float is taken, but not the reverse.
    const bool fits = kind == kind_ || (kind_ == ArgumentKind::Float && kind == ArgumentKind::Int);
    if (fits) {
        return {};
    }
    const std::string taken =
        componentType_.empty() ? describe(kind_) : "an object with a " + std::string(componentType_);
    return std::string(type) + "." + name_ + " takes " + taken + ", given " + describe(kind);
}

std::string Operation::refusal(std::string_view type, const Argument& argument) const {
    // The kind is settled first, so the object is looked at only when the operation takes one.
    std::string why = refusal(type, argument.kind());
    if (!why.empty() || kind_ != ArgumentKind::Object) {
        return why;
    }
    const Object* object = argument.asObject();
    if (!object) {
        return std::string(type) + "." + name_ + " takes an object, given one that is gone";
    }
    // Without a carries_ check, any existing object is accepted.
    if (carries_ && !carries_(*object)) {
        return std::string(type) + "." + name_ + " takes an object with a " + std::string(componentType_) +
               ", \"" + object->name() + "\" has none";
    }
    return {};
}

std::string Operation::unknown(std::string_view type, std::string_view name) {
    return std::string(type) + " has no operation \"" + std::string(name) + "\"";
}

bool Operation::invoke(Component& target, const Argument& argument) const {
    if (std::string why = refusal(target.typeName(), argument); !why.empty()) {
        Log::line("operation refused: " + why);
        return false;
    }
    // A false result is reported as an unknown operation, since the argument has already passed.
    if (!call_(target, argument)) {
        Log::line("operation refused: " + unknown(target.typeName(), name_));
        return false;
    }
    return true;
}

std::optional<Operation> Operation::find(Component& component, std::string_view name) {
    OperationFinder finder(name);
    component.reflect(finder);
    // Returned as a copy, so the result does not depend on the finder.
    return finder.found;
}

} // namespace engine
