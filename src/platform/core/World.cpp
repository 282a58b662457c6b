/*
 * Runs a tree of objects frame by frame: it wakes, starts, updates and destroys their components,
 * resumes their routines and swaps scenes. step() fixes the order of a frame, and destruction and
 * scene changes requested during it are only queued, then carried out at its end. Component flags
 * such as awoken_, enabledCalled_ and destroyed_ keep hooks from running twice however a component
 * is reached. Hooks may change the tree at nearly every point, so loops here walk copies or
 * handles and check again before each call. Cached lists are rebuilt when treeVersion_ has moved
 * on.
 */
#include "platform/core/World.h"

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace engine {
namespace {

// Clocks summed from frame times land a hair short of round figures (fifty
// float frames of 0.02 s against a second of game time, ten frames of 0.1 s
// against a second of real time); this much slack keeps waits exact.
constexpr double kTimeSlack = 1e-5;

// Components of a tree's active objects in hierarchy order.
void collect(const Object& root, std::vector<std::shared_ptr<Component>>& out) {
    // The false flag leaves out inactive objects; teardown code passes true to reach them as well.
    root.forEachInTree(false, [&](const Object& o) {
        for (const auto& c : o.components()) {
            out.push_back(c);
        }
    });
}

} // namespace

World::World(Services& services) : services_(services) {
}

// Works on a copy of the roots, since removeObject takes each one out of its sibling list while
// the loop runs. Components still get their onDisable and onDestroy hooks here, with the world's
// members alive.
World::~World() {
    persistent_.clear();
    auto roots = roots_;
    for (auto& root : roots) {
        removeObject(*root);
    }
    roots_.clear();
    routines_.clear();
}

// An object outside a world, such as a template, has no log to reach, so the text is dropped.
void logFor(const Object& object, std::string_view text) {
    if (World* world = object.world()) {
        world->services().log.line(text);
    }
}

// ---- Objects ----------------------------------------------------------------

Object* World::createObject(std::string name, Object* parent) {
    auto object = Object::createTemplate(std::move(name));
    object->world_ = this;
    object->parent_ = parent;
    Object* raw = object.get();
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    treeChanged();
    return raw;
}

namespace {

// Points references that lead into the original tree at the copy instead.
class ReferenceRemapper final : public Reflector {
public:
    ReferenceRemapper(const World::ObjectMap& objects, const World::ComponentMap& components)
        : objects_(objects), components_(components) {}

    // A reference is changed only when its target is a key of the map, that is, part of the copied
    // tree. One that leads outside the tree keeps pointing at the same object as the original
    // does.
    void visitObject(const char*, Handle<Object>& handle) override {
        auto it = objects_.find(handle.get());
        if (it != objects_.end()) {
            handle = Handle<Object>(it->second);
        }
    }
    void visitComponent(const char*, ComponentSlot& slot) override {
        auto it = components_.find(slot.get());
        if (it != components_.end()) {
            slot.set(it->second);
        }
    }
    // Elements come back through the visit methods of this same class, so lists of handles, of
    // records or of further lists are all remapped.
    void visitList(const char*, ListSlot& list) override {
        for (std::size_t i = 0; i < list.size(); ++i) {
            list.visitElement(*this, i, "");
        }
    }
    void visitStruct(const char*, StructSlot& record) override { record.reflect(*this); }
    // A listener can lead into the tree twice, through its target component and through an object
    // given as its argument, so both are looked up.
    void visitEvent(const char*, EventBase& event) override {
        for (auto& listener : event.persistentListeners()) {
            auto it = components_.find(listener.target.get());
            if (it != components_.end()) {
                listener.target = Handle<Component>(it->second);
            }
            if (auto* h = std::get_if<Handle<Object>>(&listener.argument.value)) {
                visitObject("", *h);
            }
        }
    }

private:
    const World::ObjectMap& objects_;
    const World::ComponentMap& components_;
};

} // namespace

// Copies one object and then its children recursively, recording each original and its copy in the
// two maps. References inside the cloned components are not remapped here; copy() does that once
// the maps are complete.
std::shared_ptr<Object> World::copyTree(const Object& original, ObjectMap& objects, ComponentMap& components) {
    auto copy = Object::createTemplate(original.name());
    copy->tag_ = original.tag_;
    copy->rect_ = original.rect_;
    copy->activeSelf_ = original.activeSelf_;
    objects[&original] = copy.get();
    for (const auto& c : original.components_) {
        auto cloned = c->clone();
        components[c.get()] = cloned.get();
        copy->attach(std::move(cloned));
    }
    for (const auto& child : original.children_) {
        auto childCopy = copyTree(*child, objects, components);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

std::shared_ptr<Object> World::copy(const Object& original) {
    ObjectMap objects;
    ComponentMap components;
    auto copy = copyTree(original, objects, components);
    ReferenceRemapper remapper(objects, components);
    // Remapping needs the finished maps: a component on the first child may refer to the second
    // child, which had no copy yet when the first was cloned.
    for (const auto& [from, to] : components) {
        (void)from;
        to->reflect(remapper);
    }
    return copy;
}

// The copy is built outside the world and goes live only in adopt(), so its hooks first run when
// the whole tree is in place and its references are remapped.
Object* World::instantiate(const Object& original, Object* parent, bool keepWorldPosition) {
    auto copy = World::copy(original);

    if (keepWorldPosition && original.isLive()) {
        // Place the copy before it wakes, so its awake sees where it is.
        copy->parent_ = parent;
        // Parent and world are set only for the time of the placement, so that the world position
        // is worked out against the future parent.
        copy->world_ = this;
        const Vec3 parentScale = parent ? parent->worldScale() : Vec3{1, 1, 1};
        const Vec3 scale = original.worldScale();
        // Local scale is the wanted world scale divided by the parent's: an original at 2 under a
        // parent at 4 gets 0.5. On an axis where the parent's scale is 0, the original's value is
        // used undivided.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        copy->rect_.localScale = {safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                                  safeDiv(scale.z, parentScale.z)};
        copy->setWorldPosition(original.worldPosition());
        // adopt() refuses a root that is live or has a parent, so both links are taken off again
        // before the call.
        copy->parent_ = nullptr;
        copy->world_ = nullptr;
    }
    return adopt(std::move(copy), parent);
}

// Takes ownership of a detached tree and brings it to life under `parent`, or as a root when that
// is null. Returns null, adopting nothing, for a null root or one that is already live or has a
// parent.
Object* World::adopt(std::shared_ptr<Object> root, Object* parent) {
    if (!root || root->isLive() || root->parent_) {
        return nullptr;
    }
    Object* raw = root.get();
    raw->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(root));
    } else {
        roots_.push_back(std::move(root));
    }
    becomeLive(*raw);
    return raw;
}

void World::becomeLive(Object& object) {
    // Inactive objects get their world too, and the whole tree has it before the first hook runs.
    // A tree that is inactive here is awoken later, through objectActivated.
    object.forEachInTree(true, [&](const Object& o) { const_cast<Object&>(o).world_ = this; });
    if (object.activeInHierarchy()) {
        objectActivated(object);
    }
}

// Only marks and queues the object; flushDestroyed removes it at the end of the step. The mark
// makes a second call do nothing and hides the object from the find methods at once. An object of
// another world is ignored.
void World::destroy(Object* object) {
    if (!object || object->destroyPending_ || object->world_ != this) {
        return;
    }
    object->destroyPending_ = true;
    destroyObjects_.push_back(Handle<Object>(object));
}

void World::destroy(Component* component) {
    if (!component || component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    destroyComponents_.push_back(component->weak_from_this());
}

// The whole tree is kept, not just the object given, because clearScene decides root by root.
void World::keepAcrossLoads(Object* object) {
    if (!object) {
        return;
    }
    Object* root = object;
    while (root->parent_) {
        root = root->parent_;
    }
    if (!isPersistent(*root)) {
        persistent_.push_back(root);
    }
}

bool World::isPersistent(const Object& object) const {
    return std::find(persistent_.begin(), persistent_.end(), &object) != persistent_.end();
}

Object* World::findByName(std::string_view name) const {
    Object* found = nullptr;
    for (const auto& root : roots_) {
        root->forEachInTree(false, [&](const Object& o) {
            // The walk is not cut short after a match, so the check on `found` is what keeps the
            // first match in hierarchy order.
            if (!found && !o.destroyPending_ && o.name() == name) {
                found = const_cast<Object*>(&o);
            }
        });
        if (found) {
            break;
        }
    }
    return found;
}

// Looks up an index of active objects by tag, rebuilt when the tree's version has changed. The
// index holds weak pointers and so keeps no object alive.
std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    if (tagIndex_.version != treeVersion_) {
        tagIndex_.objects.clear();
        for (const auto& root : roots_) {
            root->forEachInTree(false, [&](const Object& o) {
                auto& list = tagIndex_.objects.try_emplace(o.tag()).first->second;
                list.push_back(std::const_pointer_cast<Object>(o.shared_from_this()));
            });
        }
        tagIndex_.version = treeVersion_;
    }
    std::vector<Object*> out;
    const auto it = tagIndex_.objects.find(tag);
    if (it == tagIndex_.objects.end()) {
        return out;
    }
    for (const auto& weak : it->second) {
        const auto o = weak.lock();
        // An entry can be out of date within one version: destroy(), for example, sets
        // destroyPending_ without a tree change. Each hit is therefore checked again.
        if (o && o->world_ == this && !o->destroyPending_ && o->tag() == tag && o->activeInHierarchy()) {
            out.push_back(o.get());
        }
    }
    return out;
}

Object* World::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// ---- Life cycle -------------------------------------------------------------

void World::componentAttached(Component& component) {
    treeChanged();
    if (component.object().activeInHierarchy()) {
        if (!component.awoken_) {
            component.awoken_ = true;
            component.awake();
        }
        // Read after awake, which may have disabled or destroyed the component.
        if (component.enabled_ && !component.enabledCalled_ && !component.destroyed_) {
            component.enabledCalled_ = true;
            component.onEnable();
        }
        if (!component.started_) {
            // The same component can be queued twice, say when it is disabled and enabled before
            // its start; runPendingStarts skips the second entry because started_ is set by then.
            pendingStart_.push_back(component.weak_from_this());
        }
    }
}

void World::objectActivated(Object& object) {
    treeChanged();
    // Awake and enable in hierarchy order; a hook that deactivates something
    // further down is respected because each object is re-checked.
    std::vector<Handle<Object>> tree;
    object.forEachInTree(false, [&](const Object& o) { tree.emplace_back(const_cast<Object*>(&o)); });
    for (auto& handle : tree) {
        Object* o = handle.get();
        if (!o || !o->activeInHierarchy()) {
            continue;
        }
        // A copy, because a hook may add or remove components of this object. The check on object_
        // below passes over one that no longer belongs to it.
        auto comps = o->components_;
        for (auto& c : comps) {
            if (c->object_ == o && o->activeInHierarchy()) {
                componentAttached(*c);
            }
        }
    }
}

void World::objectDeactivated(Object& object) {
    treeChanged();
    disableTree(object);
}

// Walks inactive objects too, and relies on enabledCalled_ to pick the components owed an
// onDisable. Routines are stopped for good, so activating the tree again does not bring them back.
void World::disableTree(Object& object) {
    object.forEachInTree(true, [&](const Object& o) {
        for (const auto& c : o.components_) {
            stopRoutines(*c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
        }
    });
}

// On an inactive object no hook runs; objectActivated catches up from the enabled flag later.
// Unlike disableTree, disabling a single component here leaves its routines running.
void World::componentEnabled(Component& component, bool enabled) {
    if (!component.object().activeInHierarchy() || component.destroyed_) {
        return;
    }
    if (enabled) {
        componentAttached(component);
    } else if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.onDisable();
    }
}

void World::runPendingStarts() {
    // Starts can create components that start in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        auto c = pendingStart_[i].lock();
        // A component that is disabled when its turn comes is dropped from the queue without being
        // started. Enabling it later queues it again through componentAttached.
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    pendingStart_.clear();
}

template <class F>
void World::forEachComponent(F&& f) {
    // The list is rebuilt only after a tree change, so frames in which the tree stays as it was
    // reuse it without a walk.
    if (!components_ || componentsVersion_ != treeVersion_) {
        auto all = std::make_shared<std::vector<std::shared_ptr<Component>>>();
        all->reserve(components_ ? components_->size() : 0);
        for (const auto& root : roots_) {
            collect(*root, *all);
        }
        components_ = std::move(all);
        componentsVersion_ = treeVersion_;
    }
    // Shares ownership of the list for this pass. A hook may cause components_ to be reset or
    // replaced, and the loop then still walks the old list; components added meanwhile wait for a
    // later pass.
    const auto list = components_;
    const auto version = treeVersion_;
    for (const auto& c : *list) {
        // The list holds only components of active objects, so while the
        // tree stays as it was the component's own flags decide; once the
        // pass has changed it, each one is checked in full.
        if (!c->started_ || !c->enabled_ || c->destroyed_) {
            continue;
        }
        if (treeVersion_ != version && !c->isActiveAndEnabled()) {
            continue;
        }
        f(*c);
    }
}

void World::updateAll() {
    forEachComponent([](Component& c) { c.update(); });
}

void World::fixedUpdateAll() {
    forEachComponent([](Component& c) { c.fixedUpdate(); });
}

// ---- Routines ---------------------------------------------------------------

std::shared_ptr<RoutineTask> World::startRoutine(Component& owner, Routine routine) {
    auto task = std::make_shared<RoutineTask>();
    task->root = routine.release();
    if (!task->root) {
        return nullptr;
    }
    task->leaf = task->root;
    task->owner = owner.weak_from_this();
    task->world = this;
    task->root.promise().task = task.get();
    routines_.push_back(task);
    resume(task);
    return task;
}

// Turns the duration stored in `until` into a deadline on the matching clock: seconds(0.5) awaited
// at game time 2.0 gives 2.5. The frame and pass noted here are what resumeRoutines compares
// against.
void World::suspended(RoutineWait& wait) const {
    wait.frame = time_.frameCount;
    wait.pass = inResumePass_ ? resumePass_ : -1;
    if (wait.kind == RoutineWait::Kind::ScaledSeconds) {
        wait.until += time_.time;
    } else if (wait.kind == RoutineWait::Kind::UnscaledSeconds) {
        wait.until += time_.unscaledTime;
    }
}

void World::resume(const std::shared_ptr<RoutineTask>& task) {
    // While this is set, eraseFinishedRoutines leaves the task alone. A routine may therefore stop
    // itself, for instance by deactivating its own object, and its frame is destroyed only after
    // control is back here.
    task->running = true;
    task->leaf.resume();
    task->running = false;
    if (task->finished || task->stopped) {
        eraseFinishedRoutines();
    }
}

void World::stopRoutines(const Component& owner) {
    bool any = false;
    for (auto& task : routines_) {
        if (task->owner.lock().get() == &owner) {
            task->stopped = true;
            any = true;
        }
    }
    if (any) {
        eraseFinishedRoutines();
    }
}

void World::eraseFinishedRoutines() {
    // A running routine cannot have its frame destroyed under it; it goes at
    // the end of its resume instead.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineTask>& t) {
        return !t->running && (t->finished || t->stopped || t->owner.expired());
    });
}

void World::resumeRoutines(RoutineWait::Kind phase) {
    ++resumePass_;
    inResumePass_ = true;
    // Routines started during the pass are not in the copy and wait for a later one. Those stopped
    // during it are still in the copy, but their flag is checked before they are resumed.
    auto snapshot = routines_;
    for (auto& task : snapshot) {
        if (task->finished || task->stopped || task->owner.expired()) {
            continue;
        }
        const RoutineWait& w = task->wait;
        if (w.pass == resumePass_) {
            continue;
        }
        bool ready = false;
        // Even seconds(0) awaited in frame 10 is not ready before frame 11.
        const bool laterFrame = time_.frameCount > w.frame;
        switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            ready = phase == RoutineWait::Kind::NextFrame && laterFrame;
            break;
        case RoutineWait::Kind::ScaledSeconds:
            // With a deadline of 1.0, a clock reading of 0.999995 already counts, as the slack
            // lifts it to 1.000005.
            ready = phase == RoutineWait::Kind::NextFrame && laterFrame && time_.time + kTimeSlack >= w.until;
            break;
        case RoutineWait::Kind::UnscaledSeconds:
            ready = phase == RoutineWait::Kind::NextFrame && laterFrame &&
                    time_.unscaledTime + kTimeSlack >= w.until;
            break;
        case RoutineWait::Kind::Condition:
            ready = phase == RoutineWait::Kind::NextFrame && laterFrame && w.condition && w.condition();
            break;
        case RoutineWait::Kind::EndOfFrame:
            // Needs no later frame: a routine that awaits the end of the frame during update goes
            // on in that same frame.
            ready = phase == RoutineWait::Kind::EndOfFrame;
            break;
        }
        if (ready) {
            resume(task);
        }
    }
    inResumePass_ = false;
    eraseFinishedRoutines();
}

// ---- Destruction ------------------------------------------------------------

void World::removeComponent(Component& component) {
    if (component.destroyed_) {
        return;
    }
    treeChanged();
    // The cached list shares ownership of its components and would otherwise keep this one alive
    // until the next rebuild.
    components_.reset();
    stopRoutines(component);
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.onDisable();
    }
    component.destroyed_ = true;
    if (component.awoken_) {
        component.onDestroy();
    }
}

void World::removeObject(Object& object) {
    treeChanged();
    // The sibling list may hold the last owning pointer, and the object is still used after it is
    // erased from there.
    auto keep = object.shared_from_this();
    object.forEachInTree(true, [&](const Object& o) {
        auto comps = o.components_;
        for (auto& c : comps) {
            removeComponent(*c);
        }
    });
    if (auto* list = object.siblingList()) {
        std::erase(*list, keep);
    }
    std::erase(persistent_, &object);
    // Cleared only after the hooks have run, so onDisable and onDestroy can still reach the world.
    // Descendants keep their links to each other; only the top object is detached.
    object.forEachInTree(true, [](const Object& o) { const_cast<Object&>(o).world_ = nullptr; });
    object.parent_ = nullptr;
}

void World::flushDestroyed() {
    // Hooks run here may destroy more; go on until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is emptied before its entries are handled, so whatever a hook destroys lands
        // in a fresh queue and is taken in the next round.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& weak : components) {
            if (auto c = weak.lock()) {
                removeComponent(*c);
                auto& list = c->object_->components_;
                std::erase(list, c);
            }
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& handle : objects) {
            // If a parent and its child were both queued and the parent went first, the child's
            // world is null by now and it is skipped.
            if (Object* o = handle.get(); o && o->world_ == this) {
                removeObject(*o);
            }
        }
    }
}

// ---- Scenes -----------------------------------------------------------------

void World::registerScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

void World::setSceneFallback(std::function<bool(World&, const std::string&)> loader) {
    sceneFallback_ = std::move(loader);
}

// Only notes the name; applySceneChange acts on it at the end of the step. A second request before
// then replaces the first.
void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->scene_ = std::move(name);
    load->requestedFrame = time_.frameCount;
    asyncLoads_.push_back(load);
    return load;
}

void World::clearScene() {
    for (auto& sub : subsystems_) {
        // Subsystems hear of the change while the old scene's objects still exist.
        sub->beforeSceneChange(*this);
    }
    auto roots = roots_;
    for (auto& root : roots) {
        if (!isPersistent(*root)) {
            removeObject(*root);
        }
    }
    pendingStart_.clear();
}

// The active scene's name is set first, so a builder that asks for it gets the new one. A
// registered builder takes precedence over the fallback, and a scene that neither provides leaves
// a line in the log.
void World::buildScene(const std::string& name) {
    activeScene_ = name;
    if (auto it = builders_.find(name); it != builders_.end()) {
        it->second(*this);
    } else if (!sceneFallback_ || !sceneFallback_(*this, name)) {
        services_.log.line("scene " + name + " has no content");
    }
}

void World::loadSceneNow(const std::string& name) {
    clearScene();
    buildScene(name);
}

// Pending requests are taken out before anything is built, so a load asked for by the new scene's
// hooks waits for a later step.
void World::applySceneChange() {
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    std::vector<std::shared_ptr<SceneLoad>> finished;
    std::erase_if(asyncLoads_, [&](const std::shared_ptr<SceneLoad>& load) {
        // An asynchronous load asked for in frame 7 is passed over at the end of frame 7 and
        // applied at the end of frame 8.
        if (load->requestedFrame < time_.frameCount) {
            finished.push_back(load);
            return true;
        }
        return false;
    });
    if (!finished.empty()) {
        // The latest asynchronous request wins, also over a loadScene() name. With A and then B
        // due, only B is built, yet both are marked done below, once the new scene stands.
        next = finished.back()->scene_;
    }
    if (!next.empty()) {
        loadSceneNow(next);
    }
    for (auto& load : finished) {
        load->done_ = true;
    }
}

// ---- The frame loop ---------------------------------------------------------

void World::step(double realSeconds) {
    // Raised before anything else, so waits recorded in the previous frame count as being from an
    // earlier one.
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(realSeconds);
    // Only the scaled clock is limited: a stall of 2 s at the default maximum moves game time by a
    // third of a second at normal speed, while unscaledTime still moves by 2.
    time_.deltaTime = std::min(static_cast<float>(realSeconds), time_.maximumDeltaTime) * time_.timeScale;
    time_.unscaledTime += realSeconds;
    time_.time += time_.deltaTime;

    runPendingStarts();
    fixedAccumulator_ += time_.deltaTime;
    // Runs as many physics steps as fit and carries the rest over: 0.05 s at a step of 0.02 gives
    // two steps and leaves 0.01. The fixed step must be above zero for the loop to end.
    while (fixedAccumulator_ + kTimeSlack >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        fixedUpdateAll();
    }
    updateAll();
    resumeRoutines(RoutineWait::Kind::NextFrame);
    for (auto& sub : subsystems_) {
        sub->afterUpdate(*this);
    }
    resumeRoutines(RoutineWait::Kind::EndOfFrame);
    for (auto& sub : subsystems_) {
        sub->endOfFrame(*this);
    }
    // Queued destructions come before the scene change, so their hooks still run in the old scene.
    flushDestroyed();
    applySceneChange();
}

// Steps through the given time in frames of equal length, rounded to the nearest whole number: at
// 60 frames a second, 0.01 s is 0.6 of a frame and becomes one. A target rate below 1 counts as 1.
void World::run(double seconds) {
    const double frame = 1.0 / std::max(1, time_.targetFrameRate);
    const auto frames = static_cast<long long>(seconds / frame + 0.5);
    for (long long i = 0; i < frames; ++i) {
        step(frame);
    }
}

// Like the other application hooks below, this reaches only components that have started and are
// enabled on active objects.
void World::applicationPause(bool paused) {
    forEachComponent([paused](Component& c) { c.onApplicationPause(paused); });
}

void World::applicationFocus(bool focused) {
    forEachComponent([focused](Component& c) { c.onApplicationFocus(focused); });
}

void World::quit() {
    forEachComponent([](Component& c) { c.onApplicationQuit(); });
}

} // namespace engine
