/*
 * Adds the rigid body and both collider types to the component registry of the given services,
 * with one add call per type.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Services.h"

namespace engine {

void registerPhysicsComponents(Services& services) {
    services.components.add<Rigidbody>();
    services.components.add<BoxCollider>();
    services.components.add<CircleCollider>();
}

} // namespace engine
