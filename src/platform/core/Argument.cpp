#include "platform/core/Argument.h"

#include "platform/core/Object.h"

namespace engine {

int Argument::asInt() const {
    if (auto* i = std::get_if<int>(&value)) {
        return *i;
    }
    if (auto* f = std::get_if<float>(&value)) {
        return static_cast<int>(*f);
    }
    if (auto* b = std::get_if<bool>(&value)) {
        return *b ? 1 : 0;
    }
    return 0;
}

float Argument::asFloat() const {
    if (auto* f = std::get_if<float>(&value)) {
        return *f;
    }
    return static_cast<float>(asInt());
}

bool Argument::asBool() const { return asInt() != 0 || (std::get_if<float>(&value) && asFloat() != 0); }

std::string Argument::asString() const {
    if (auto* s = std::get_if<std::string>(&value)) {
        return *s;
    }
    return {};
}

Object* Argument::asObject() const {
    if (auto* h = std::get_if<Handle<Object>>(&value)) {
        return h->get();
    }
    return nullptr;
}

} // namespace engine
