/*
 * Passes the reflected scene name to one asynchronous load and does not follow its progress.
 */
#include "app/LoadScene.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"

namespace gemsort {

void LoadScene::start() {
    world().loadSceneAsync(Scenename);
}

void LoadScene::reflect(engine::Reflector& r) {
    r.field("Scenename", Scenename);
}

} // namespace gemsort
