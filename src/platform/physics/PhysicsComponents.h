#pragma once

namespace engine {

class Services;

// Makes the physics component types (rigid bodies, box and circle
// colliders) known to the scene files of `services` by name.
void registerPhysicsComponents(Services& services);

} // namespace engine
