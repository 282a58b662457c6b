/*
 * Fills the fields of a component or record from a JSON object, reporting what does not fit and
 * carrying on. The reader hands itself to the type's reflect, which calls a visit method per
 * field; that method asks take for the JSON value, checks its kind and stores it. A stack of
 * scopes says where take looks and how a problem's path is spelled, so nested structs and list
 * elements go through the same visit methods. An absent key leaves the field as it was, and a key
 * that was not asked for is reported once reflect returns.
 */
#include "platform/data/FieldReader.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Operation.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// The fields of the JSON object being read, and which of them the type
// listed (by the address of their value, so that noting one costs no copy
// of its key); a list element is read as a scope of its own with one value.
struct FieldReader::Scope {
    const json* fields = nullptr;
    // Set for a list element and cleared by the first take, which hands it out whatever name is
    // asked for.
    const json* element = nullptr;
    std::vector<const json*> used;
    // The position below where_: empty at the top, and such as "items[2].size" further in.
    std::string path;
};

namespace {

// "a.b", or just the part that is not empty.
std::string joined(const std::string& a, const std::string& b, const char* separator = ".") {
    // An empty side drops the separator too, so "" and "size" give "size" and not ".size".
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    std::string out = a;
    out += separator;
    out += b;
    return out;
}

} // namespace

FieldReader::FieldReader(ObjectResolver resolve, LoadProblems& problems, AssetLoaders& assets)
    : resolve_(std::move(resolve)), problems_(problems), assets_(assets) {
}

void FieldReader::readFields(const json& fields, const std::string& path, const std::function<void()>& reflect,
                             const char* skip) {
    Scope scope;
    scope.fields = &fields;
    scope.path = path;
    // The stack holds the address of a local, so this push needs its pop before the function
    // returns.
    scopes_.push_back(&scope);
    reflect();
    scopes_.pop_back();
    auto listed = [&](const json& value) {
        return std::find(scope.used.begin(), scope.used.end(), &value) != scope.used.end();
    };
    // When the listed keys and the skipped one are all there is, no key is
    // left to report and the keys need no second look.
    const auto skipped = skip ? fields.find(skip) : fields.end();
    // The skipped key counts only if reflect did not list it as well, as used holds it in that
    // case. With the keys type, x and y, of which x and y were listed, 2 + 1 equals 3 and the
    // check ends here.
    const std::size_t unlistedSkip = skipped != fields.end() && !listed(*skipped) ? 1 : 0;
    if (scope.used.size() + unlistedSkip == fields.size()) {
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if ((skip && it.key() == skip) || listed(*it)) {
            continue;
        }
        problems_.add(joined(where_, scope.path), "unknown field \"" + it.key() + "\"");
    }
}

void FieldReader::read(Component& component, const json& fields, const std::string& where) {
    // Set before anything is reported, because it goes in front of every problem's path.
    where_ = where + ": " + std::string(component.typeName());
    if (!fields.is_object()) {
        problems_.add(where_, "a component must be a JSON object");
        return;
    }
    // The "type" key may stand here without the component listing it; other unlisted keys are
    // reported.
    readFields(fields, "", [&] { component.reflect(*this); }, "type");
}

void FieldReader::readRecord(StructSlot& record, const json& fields, const std::string& where) {
    where_ = where;
    if (!fields.is_object()) {
        problems_.add(where_, "expected a JSON object");
        return;
    }
    // Nothing is skipped, so a "type" key in a record counts as unknown unless the record lists
    // it.
    readFields(fields, "", [&] { record.reflect(*this); }, nullptr);
}

// Returns a pointer into the caller's JSON, or nullptr for an absent key. The JSON must stay
// unchanged during the read, since used compares these addresses afterwards.
const json* FieldReader::take(const char* name) {
    Scope* scope = scopes_.back();
    if (scope->element) {
        const json* value = scope->element;
        scope->element = nullptr;
        return value;
    }
    // As a view, the name is measured once rather than at every comparison
    // of the lookup.
    auto it = scope->fields->find(std::string_view(name));
    if (it == scope->fields->end()) {
        return nullptr;
    }
    // A key read twice is noted once, because readFields compares counts. With the keys a and b,
    // noting a twice would make 2 of 2 and hide that b was never listed.
    if (std::find(scope->used.begin(), scope->used.end(), &*it) == scope->used.end()) {
        scope->used.push_back(&*it);
    }
    return &*it;
}

// An empty or null name adds nothing to the path, so a problem with a list element is reported at
// the element itself, such as "items[2]".
void FieldReader::problem(const char* name, const std::string& what) {
    problems_.add(joined(where_, joined(scopes_.back()->path, name ? name : "")), what);
}

void FieldReader::visit(const char* name, bool& value) {
    if (const json* j = take(name)) {
        if (j->is_boolean()) {
            value = j->get<bool>();
        } else {
            problem(name, "expected true or false");
        }
    }
}

void FieldReader::visit(const char* name, int& value) {
    if (const json* j = take(name)) {
        // The range is checked in 64 bits before narrowing, so 3000000000 is reported. A value
        // written as 1.0 is a floating-point number in JSON terms and is refused too.
        if (j->is_number_integer() && j->get<long long>() >= std::numeric_limits<int>::min() &&
            j->get<long long>() <= std::numeric_limits<int>::max()) {
            value = j->get<int>();
        } else {
            problem(name, "expected a 32-bit whole number");
        }
    }
}

void FieldReader::visit(const char* name, float& value) {
    if (const json* j = take(name)) {
        // Whole numbers pass as well, so 3 reads as 3.0.
        if (j->is_number()) {
            value = j->get<float>();
        } else {
            problem(name, "expected a number");
        }
    }
}

void FieldReader::visit(const char* name, std::string& value) {
    if (const json* j = take(name)) {
        if (j->is_string()) {
            value = j->get<std::string>();
        } else {
            problem(name, "expected a string");
        }
    }
}

namespace {

// Reads an array of exactly `count` numbers into `out`.
bool numbers(const json& j, std::size_t count, float* out) {
    // The length must match exactly. A wrong entry partway leaves the earlier ones already written
    // to out, which is why callers pass a scratch array and copy it only on success.
    if (!j.is_array() || j.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

// "#RRGGBB" or "#RRGGBBAA".
bool hexColour(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    unsigned parts[4] = {0, 0, 0, 255};
    // Pair i starts at character 1 + 2i. Seven characters give i = 0 to 2 and leave alpha at 255;
    // nine give i = 3 as well.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned v = 0;
        for (char c : text.substr(1 + i * 2, 2)) {
            // Moves the first digit up four bits to make room for the second, so "8F" becomes 8 *
            // 16 + 15 = 143.
            v <<= 4;
            if (c >= '0' && c <= '9') {
                v |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                v |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                v |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        parts[i] = v;
    }
    // Written only after every digit has passed, so bad text leaves the colour alone. "#FF8000"
    // gives 1, about 0.5, 0 and alpha 1.
    out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
    return true;
}

} // namespace

void FieldReader::visit(const char* name, Vec2& value) {
    if (const json* j = take(name)) {
        float v[2];
        if (numbers(*j, 2, v)) {
            value = {v[0], v[1]};
        } else {
            problem(name, "expected [x, y]");
        }
    }
}

void FieldReader::visit(const char* name, Vec3& value) {
    if (const json* j = take(name)) {
        float v[3];
        if (numbers(*j, 3, v)) {
            value = {v[0], v[1], v[2]};
        } else {
            problem(name, "expected [x, y, z]");
        }
    }
}

void FieldReader::visit(const char* name, Color& value) {
    if (const json* j = take(name)) {
        // The last entry stays 1 when the array has three numbers, which makes that colour opaque.
        float v[4] = {1, 1, 1, 1};
        if (j->is_string() && hexColour(j->get<std::string>(), value)) {
            return;
        }
        if (numbers(*j, 4, v) || numbers(*j, 3, v)) {
            value = {v[0], v[1], v[2], v[3]};
        } else {
            problem(name, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        }
    }
}

void FieldReader::visitObject(const char* name, Handle<Object>& value) {
    const json* j = take(name);
    if (!j) {
        return;
    }
    if (j->is_null()) {
        value.reset();
        return;
    }
    if (!j->is_string()) {
        problem(name, "expected an object path");
        return;
    }
    // The path is resolved at once, so the target must be findable by now. If it is not, the
    // handle keeps its former value.
    if (Object* target = resolve_(j->get<std::string>())) {
        value = Handle<Object>(target);
    } else {
        problem(name, "no object at \"" + j->get<std::string>() + "\"");
    }
}

Component* FieldReader::resolveComponent(const std::string& text, const char* name,
                                         const std::function<bool(Component*)>& accept) {
    // Splits at the last '#', so "Menu#1#Button" is the path "Menu#1" and the type "Button".
    // Without a '#' the whole text is the path and a component of any type may fit.
    const auto hash = text.rfind('#');
    const std::string path = hash == std::string::npos ? text : text.substr(0, hash);
    const std::string type = hash == std::string::npos ? std::string() : text.substr(hash + 1);
    Object* target = resolve_(path);
    if (!target) {
        problem(name, "no object at \"" + path + "\"");
        return nullptr;
    }
    for (const auto& c : target->components()) {
        // The type is compared first, so accept sees only components of the right name. The first
        // one accepted, in the object's own order, ends the search.
        if ((type.empty() || c->typeName() == type) && accept(c.get())) {
            return c.get();
        }
    }
    problem(name, "no fitting " + (type.empty() ? std::string("component") : type) + " on \"" + path + "\"");
    return nullptr;
}

void FieldReader::visitComponent(const char* name, ComponentSlot& slot) {
    const json* j = take(name);
    if (!j) {
        return;
    }
    if (j->is_null()) {
        slot.set(nullptr);
        return;
    }
    if (!j->is_string()) {
        problem(name, "expected a component reference \"path#Type\"");
        return;
    }
    // Here accept also does the storing: a component the slot refuses is passed over and the
    // search goes on to the next.
    resolveComponent(j->get<std::string>(), name, [&](Component* c) { return slot.set(c); });
}

void FieldReader::visitList(const char* name, ListSlot& slot) {
    const json* j = take(name);
    if (!j) {
        return;
    }
    if (!j->is_array()) {
        problem(name, "expected a list");
        return;
    }
    // Sized before the loop, so that each element exists when it is visited by index.
    slot.resize(j->size());
    Scope* outer = scopes_.back();
    for (std::size_t i = 0; i < j->size(); ++i) {
        Scope element;
        element.fields = outer->fields;
        element.element = &(*j)[i];
        element.path = joined(outer->path, std::string(name) + "[" + std::to_string(i) + "]");
        // While this scope is on top, the element's visit method receives the array entry from
        // take instead of looking up a key.
        scopes_.push_back(&element);
        slot.visitElement(*this, i, "");
        scopes_.pop_back();
    }
}

void FieldReader::visitEnum(const char* name, EnumSlot& slot) {
    const json* j = take(name);
    if (!j) {
        return;
    }
    const auto& names = slot.names();
    // A name is matched exactly and stored as its index, while a number is taken as the index
    // itself: with three names, 0 to 2 pass. Anything else falls through to the report and leaves
    // the slot unset.
    if (j->is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == j->get<std::string>()) {
                slot.set(static_cast<int>(i));
                return;
            }
        }
    } else if (j->is_number_integer() && j->get<long long>() >= 0 &&
               j->get<long long>() < static_cast<long long>(names.size())) {
        slot.set(j->get<int>());
        return;
    }
    std::string allowed;
    for (const auto& n : names) {
        allowed = joined(allowed, n, ", ");
    }
    problem(name, "expected one of " + allowed);
}

void FieldReader::visitEvent(const char* name, EventBase& event) {
    const json* j = take(name);
    if (!j) {
        return;
    }
    if (!j->is_array()) {
        problem(name, "expected a list of listeners");
        return;
    }
    // The JSON list replaces the listeners already there. A value that is not a list has returned
    // above and leaves them in place.
    event.persistentListeners().clear();
    for (std::size_t index = 0; index < j->size(); ++index) {
        const json& entry = (*j)[index];
        const std::string at = std::string(name) + "[" + std::to_string(index) + "]";
        // Each contains check must precede its lookup, since indexing a const JSON object needs
        // the key to exist. A faulty entry is skipped and the later ones are still read.
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
            !entry.contains("operation") || !entry["operation"].is_string()) {
            problem(at.c_str(), "a listener needs \"target\" and \"operation\" strings");
            continue;
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "target" && key != "operation" && key != "argument") {
                // Only reported; the listener is still read from its known fields.
                problem(at.c_str(), "unknown listener field \"" + key + "\"");
            }
        }
        PersistentListener listener;
        listener.operation = entry["operation"].get<std::string>();
        Component* target =
            resolveComponent(entry["target"].get<std::string>(), at.c_str(), [](Component*) { return true; });
        if (!target) {
            continue;
        }
        listener.target = Handle<Component>(target);
        if (auto arg = entry.find("argument");
            arg != entry.end() && !readArgument(*arg, at.c_str(), listener)) {
            continue;
        }
        // This check reports but does not reject: a listener whose operation is unknown or refuses
        // the value is added all the same.
        checkOperation(*target, listener, event.valueKind(), at.c_str());
        event.addPersistentListener(std::move(listener));
    }
}

bool FieldReader::readArgument(const json& argument, const char* name, PersistentListener& listener) {
    // The integer test has to come before the general number test, which is true for integers too.
    // So 3 becomes an int and 3.0 a float.
    if (argument.is_boolean()) {
        listener.argument.value = argument.get<bool>();
    } else if (argument.is_number_integer()) {
        listener.argument.value = argument.get<int>();
    } else if (argument.is_number()) {
        listener.argument.value = argument.get<float>();
    } else if (argument.is_string()) {
        listener.argument.value = argument.get<std::string>();
    } else if (argument.is_object() && argument.size() == 1 && argument.contains("object") &&
               argument["object"].is_string()) {
        // The wrapping object tells a path from plain text: "Door" is a string argument,
        // {"object": "Door"} a handle to the object found there.
        const std::string path = argument["object"].get<std::string>();
        Object* object = resolve_(path);
        if (!object) {
            problem(name, "no object at \"" + path + "\"");
            return false;
        }
        listener.argument.value = Handle<Object>(object);
    } else {
        problem(name, "a listener argument is a bool, number, string or {\"object\": path}");
        return false;
    }
    return true;
}

void FieldReader::checkOperation(Component& target, const PersistentListener& listener,
                                 ArgumentKind eventValue, const char* name) {
    const auto operation = Operation::find(target, listener.operation);
    if (!operation) {
        problem(name, Operation::unknown(target.typeName(), listener.operation));
        return;
    }
    // As when the event is raised: the constant, else the event's own value,
    // which an operation taking nothing ignores.
    std::string why;
    if (!listener.argument.empty()) {
        why = operation->refusal(target.typeName(), listener.argument);
    } else if (operation->kind() != ArgumentKind::None) {
        why = operation->refusal(target.typeName(), eventValue);
    }
    if (!why.empty()) {
        problem(name, why);
    }
}

void FieldReader::visitAsset(const char* name, AssetSlot& slot) {
    const json* j = take(name);
    if (!j) {
        return;
    }
    if (j->is_null()) {
        slot.setName({}, nullptr);
        return;
    }
    const std::string kind = assetKindName(slot.kind());
    const std::string prefix = kind + ":";
    // Searching back from position 0 can match only at the start, so this asks whether the text
    // begins with the prefix.
    if (!j->is_string() || j->get<std::string>().rfind(prefix, 0) != 0) {
        problem(name, "expected \"" + prefix + "Name\"");
        return;
    }
    std::string asset = j->get<std::string>().substr(prefix.size());
    // Existence is checked only for kinds that have a loader. A missing asset is reported, yet its
    // name is still set below.
    if (assets_.hasLoader(slot.kind()) && !assets_.exists(slot.kind(), asset)) {
        problem(name, "missing " + kind + " \"" + asset + "\"");
    }
    slot.setName(std::move(asset), &assets_);
}

void FieldReader::visitStruct(const char* name, StructSlot& slot) {
    const json* j = take(name);
    if (!j) {
        return;
    }
    if (!j->is_object()) {
        problem(name, "expected a JSON object");
        return;
    }
    // The nested object gets a scope of its own, so its unknown keys are reported under its own
    // path, such as "items[2].size". No key is skipped.
    readFields(*j, joined(scopes_.back()->path, name ? name : ""), [&] { slot.reflect(*this); }, nullptr);
}

} // namespace engine
