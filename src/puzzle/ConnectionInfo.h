#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace gemsort {

// Which arrows a path piece draws: both ways, or one way only.
enum class ArrowsDirectionENUM { BOTH = 0, LEFT = 1, RIGHT = 2 };

const std::vector<std::string>& arrowsDirectionNames();

// One path piece of a board layout. It only chooses the arrows; the move
// rule reads the level's path matrix alone.
class ConnectionInfo : public engine::Behaviour<ConnectionInfo> {
public:
    static constexpr const char* kTypeName = "ConnectionInfo";

    ArrowsDirectionENUM arrowsDirection = ArrowsDirectionENUM::BOTH;

    void reflect(engine::Reflector& r) override;
};

} // namespace gemsort
