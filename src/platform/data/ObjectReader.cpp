/*
 * Builds object trees from parsed scene and prefab JSON in two passes. The first walks the
 * descriptions recursively, creates objects and components, and queues each new component with a
 * pointer to its JSON. The second reads the queued fields once the tree stands, because a
 * reference may name an object written later in the file. Scenes and prefabs share both passes and
 * differ in how a reference path is resolved. Faults become problem lines, and reading goes on
 * with whatever can still be built.
 */
#include "platform/data/ObjectReader.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/data/JsonText.h"
#include "platform/services/Services.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

Result<json> readJsonFile(const std::string& path) {
    // The whole file is read in one go and parsed from memory. A folder
    // opens as a stream whose size is nonsense, so only a file is read.
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined yields false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return fail(path + ": cannot be read");
    }
    // Opening at the end makes tellg give the size. Binary mode keeps that size equal to the bytes
    // read, with no newline translation.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        return fail(path + ": cannot be read");
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    // A read that comes up short sets the stream's fail state and lands here. An empty file
    // passes, and is then refused as invalid JSON.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        return fail(path + ": cannot be read");
    }
    auto document = parseJsonText(text);
    if (!document) {
        return fail(path + ": is not valid JSON");
    }
    return std::move(*document);
}

ObjectReader::ObjectReader(std::string file, LoadProblems& problems, Services& services)
    : file_(std::move(file)), problems_(problems), services_(services) {
}

namespace {

// The keys build() understands. Others are reported, but the object is still built.
const std::set<std::string>& objectKeys() {
    static const std::set<std::string> keys{"name", "tag", "active", "rect", "components", "children", "prefab"};
    return keys;
}

} // namespace

void ObjectReader::readRect(Object& object, const json& rect, const std::string& where) {
    // The rectangle is read like a record of a component.
    struct RectFields {
        // A reference, so the values read land directly in the object's own rectangle.
        Rect& r;
        void reflect(Reflector& f) {
            f.field("anchorMin", r.anchorMin);
            f.field("anchorMax", r.anchorMax);
            f.field("pivot", r.pivot);
            f.field("position", r.anchoredPosition);
            f.field("size", r.sizeDelta);
            f.field("z", r.z);
            f.field("scale", r.localScale);
        }
    };
    RectFields fields{object.rect()};
    TypedStructSlot<RectFields> slot(fields);
    // The rectangle lists no object references, so the resolver has nothing to find.
    FieldReader reader([](const std::string&) { return nullptr; }, problems_, services_.assets);
    reader.readRecord(slot, rect, where + ": rect");
}

// Returns null when the description is not a JSON object or its prefab cannot be had; the caller
// then leaves that object out and continues with its siblings. Components are only queued here,
// not filled in.
std::shared_ptr<Object> ObjectReader::build(const json& d, const std::string& path) {
    // The object's own name is not read yet, so problems up to that point are reported under its
    // parent's path.
    const std::string where = file_ + ": " + (path.empty() ? "(root)" : path);
    if (!d.is_object()) {
        problems_.add(where, "an object must be a JSON object");
        return nullptr;
    }
    for (const auto& [key, value] : d.items()) {
        if (!objectKeys().count(key)) {
            problems_.add(where, "unknown object field \"" + key + "\"");
        }
    }
    std::shared_ptr<Object> object;
    if (auto it = d.find("prefab"); it != d.end()) {
        // A "prefab" value that is not a string is treated like a prefab that was not found.
        auto source = it->is_string() ? services_.prefabs.load(it->get<std::string>()) : nullptr;
        if (!source) {
            problems_.add(where, "missing prefab " + it->dump());
            return nullptr;
        }
        // The loaded prefab may be shared, so the name, tag, rectangle and children below are
        // applied to a copy.
        object = World::copy(*source);
    } else {
        object = Object::createTemplate("");
    }
    if (auto it = d.find("name"); it != d.end() && it->is_string()) {
        object->setName(it->get<std::string>());
    } else if (!d.contains("prefab")) {
        problems_.add(where, "an object needs a \"name\" string");
    }
    if (auto it = d.find("tag"); it != d.end()) {
        it->is_string() ? object->setTag(it->get<std::string>()) : problems_.add(where, "\"tag\" must be a string");
    }
    if (auto it = d.find("active"); it != d.end()) {
        it->is_boolean() ? object->setActive(it->get<bool>())
                         : problems_.add(where, "\"active\" must be true or false");
    }
    // The name must be set by now. Under "Canvas/Menu" an object called "Play" becomes
    // "Canvas/Menu/Play"; at the top it is just "Play".
    const std::string here = path.empty() ? object->name() : path + "/" + object->name();
    const std::string whereHere = file_ + ": " + here;
    if (auto it = d.find("rect"); it != d.end()) {
        readRect(*object, *it, whereHere);
    }
    if (auto it = d.find("components"); it != d.end()) {
        if (!it->is_array()) {
            problems_.add(whereHere, "\"components\" must be a list");
        } else {
            for (const auto& c : *it) {
                // An entry that is not an object, has no "type" or has one that is not a string
                // ends up as an empty type, which selects the first message below.
                const auto type = c.is_object() && c.contains("type") && c["type"].is_string()
                                      ? c["type"].get<std::string>()
                                      : std::string();
                auto component = services_.components.create(type);
                if (!component) {
                    problems_.add(whereHere, type.empty() ? "a component needs a \"type\""
                                                          : "unknown component type \"" + type + "\"");
                    continue;
                }
                // Ownership moves to the object; the raw pointer is kept for the queue.
                Component* raw = object->addComponent(std::move(component));
                // `&c` points into the caller's document, which must stay unchanged until
                // applyFields has run.
                pending_.push_back({raw, &c, whereHere});
            }
        }
    }
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) {
            problems_.add(whereHere, "\"children\" must be a list");
        } else {
            for (const auto& c : *it) {
                if (auto child = build(c, here)) {
                    child->setParent(object.get(), false);
                }
            }
        }
    }
    return object;
}

// Runs the queue in the order build() filled it, an object's components before those of its
// children. Components that came with a prefab copy were never queued here. The queue is emptied
// afterwards, as its pointers are of no use beyond this call.
void ObjectReader::applyFields(const FieldReader::ObjectResolver& resolve) {
    FieldReader reader(resolve, problems_, services_.assets);
    for (const auto& p : pending_) {
        reader.read(*p.component, *p.fields, p.where);
    }
    pending_.clear();
}

std::vector<std::shared_ptr<Object>> ObjectReader::readScene(const json& document) {
    std::vector<std::shared_ptr<Object>> roots;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        problems_.add(file_, "a scene file is {\"objects\": [...]}");
        return roots;
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "objects") {
            problems_.add(file_, "unknown scene field \"" + key + "\"");
        }
    }
    for (const auto& d : document["objects"]) {
        if (auto root = build(d, "")) {
            roots.push_back(std::move(root));
        }
    }
    // "Canvas/Menu/Play" picks the top-level object "Canvas" and asks it for "Menu/Play"; a path
    // without a slash is the top-level object itself. If two share a name, the first in file order
    // is used, even when the rest of the path is not found under it.
    applyFields([&roots](const std::string& path) -> Object* {
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (const auto& root : roots) {
            if (root->name() == first) {
                return slash == std::string::npos ? root.get() : root->find(path.substr(slash + 1));
            }
        }
        return nullptr;
    });
    return roots;
}

std::shared_ptr<Object> ObjectReader::readPrefab(const json& document) {
    auto root = build(document, "");
    // build() can only return null before it queues a component, so nothing is left pending.
    if (!root) {
        return nullptr;
    }
    // The root's own name is not part of a path here, unlike in a scene.
    applyFields([&root](const std::string& path) -> Object* {
        return path == "." ? root.get() : root->find(path);
    });
    return root;
}

} // namespace engine
