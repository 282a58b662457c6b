#pragma once

#include "platform/core/Component.h"

#include <string>

namespace gemsort {

// A scene that only leads on to another: it starts loading `Scenename` as
// soon as it starts.
class LoadScene : public engine::Behaviour<LoadScene> {
public:
    static constexpr const char* kTypeName = "LoadScene";

    std::string Scenename;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
};

} // namespace gemsort
