#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Services;
class World;

// An engine service stepped by the world each frame, such as the tween
// manager or the input router. Registered once per type through
// World::subsystem<T>(), which makes it the world's.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // After every component's frame step and the routines.
    virtual void afterUpdate(World&) {}
    // At the very end of the frame, before destroyed objects go.
    virtual void endOfFrame(World&) {}
    // Before a scene load removes the objects of the old scene.
    virtual void beforeSceneChange(World&) {}

protected:
    // The world that made this subsystem.
    World& world() const { return *world_; }

private:
    friend class World;
    World* world_ = nullptr;
};

// A scene load started with World::loadSceneAsync.
class SceneLoad {
public:
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return scene_; }

private:
    friend class World;
    std::string scene_;
    long long requestedFrame = 0;
    bool done_ = false;
};

// The whole running game: the objects of the active scene and the persistent
// ones, the clocks, the routines and the subsystems. Components reach it
// through their object (Component::world()); it hands out the run's services,
// which outlive it.
class World {
public:
    // Fills a freshly emptied scene with its objects.
    using SceneBuilder = std::function<void(World&)>;

    explicit World(Services& services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The run's log, preference store, folders, assets and clients.
    Services& services() const { return services_; }

    // The canvas's reference size; the scaler may widen or heighten the
    // canvas to fit the screen's aspect ratio.
    static constexpr Vec2 kReferenceSize{2340, 1080};
    Vec2 canvasSize() const { return canvasSize_; }
    void setCanvasSize(Vec2 size) { canvasSize_ = size; }

    // Objects.
    Object* createObject(std::string name, Object* parent = nullptr);
    // Deep-copies a template (or a live object) under `parent`. References
    // inside the copied tree are moved to the copy. With keepWorldPosition the
    // copy keeps the original's world position, else its local layout.
    Object* instantiate(const Object& original, Object* parent = nullptr,
                        bool keepWorldPosition = false);
    // A deep copy that is not live (a template made from another), with
    // references inside the tree moved to the copy.
    static std::shared_ptr<Object> copy(const Object& original);
    // Makes a tree that is not yet live (read from a scene file, say) part of
    // the world under `parent` without copying it; its components wake now.
    Object* adopt(std::shared_ptr<Object> root, Object* parent = nullptr);
    // Removal happens at the end of the frame.
    void destroy(Object* object);
    void destroy(Component* component);
    // The object (a top-level one) survives scene loads.
    void keepAcrossLoads(Object* object);
    bool isPersistent(const Object& object) const;
    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }

    // Lookups over active objects, in hierarchy order.
    Object* findByName(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            auto found = root->getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }

    // Scenes.
    void registerScene(std::string name, SceneBuilder builder);
    // Used for names without a registered builder (scene files, later).
    void setSceneFallback(std::function<bool(World&, const std::string&)> loader);
    // Replaces the scene at the end of this frame.
    void loadScene(std::string name);
    // Replaces the scene at the end of the next frame; isDone from then on.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string name);
    // Loads at once, outside any frame; used at start-up and by tests.
    void loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    int loadedSceneCount() const { return activeScene_.empty() ? 0 : 1; }

    // Time and the frame loop.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // One whole frame of `realSeconds` of real time.
    void step(double realSeconds);
    // Frames until `seconds` of real time have passed, at the target rate.
    void run(double seconds);
    void applicationPause(bool paused);
    void applicationFocus(bool focused);
    // Sends the quit hook to every component; the loop stops after it.
    void quit();

    // Subsystems by type, made on first use.
    template <class T>
    T& subsystem() {
        auto it = subsystemIndex_.find(typeid(T));
        if (it != subsystemIndex_.end()) {
            return static_cast<T&>(*subsystems_[it->second]);
        }
        auto made = std::make_unique<T>();
        made->world_ = this;
        T& ref = *made;
        subsystemIndex_[typeid(T)] = subsystems_.size();
        subsystems_.push_back(std::move(made));
        return ref;
    }

    // Originals to copies, while a template is being copied.
    using ObjectMap = std::unordered_map<const Object*, Object*>;
    using ComponentMap = std::unordered_map<const Component*, Component*>;

    // Routine scheduling (used by Component).
    std::shared_ptr<RoutineTask> startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    // Called as a routine suspends: stamps the frame and pass and turns a
    // wait's duration into the clock reading that ends it.
    void suspended(RoutineWait& wait) const;

    // Life cycle (used by Object and Component).
    void objectActivated(Object& object);
    void objectDeactivated(Object& object);
    void componentAttached(Component& component);
    void componentEnabled(Component& component, bool enabled);

private:
    friend class Object;

    static std::shared_ptr<Object> copyTree(const Object& original, ObjectMap& objects, ComponentMap& components);
    void becomeLive(Object& object);
    void runPendingStarts();
    void updateAll();
    void fixedUpdateAll();
    void resumeRoutines(RoutineWait::Kind phase);
    void resume(const std::shared_ptr<RoutineTask>& task);
    void flushDestroyed();
    void removeObject(Object& object);
    void removeComponent(Component& component);
    void disableTree(Object& object);
    void eraseFinishedRoutines();
    void applySceneChange();
    void clearScene();
    void buildScene(const std::string& name);
    template <class F>
    void forEachComponent(F&& f);
    // Marks the list of live components out of date: an object or component
    // came or went, moved in the tree, or an object was switched on or off.
    void treeChanged() { ++treeVersion_; }

    Services& services_;
    Time time_;
    Vec2 canvasSize_ = kReferenceSize;
    int resumePass_ = 0;
    bool inResumePass_ = false;
    double fixedAccumulator_ = 0;
    // The live components in hierarchy order, rebuilt only when the tree has
    // changed since: most frames change nothing, and walking the tree (and
    // locking a weak reference per component) for every pass cost far more
    // than the components' own steps. A pass holds its own reference to the
    // list, so a change during the pass leaves its list whole; a removed
    // component drops the list at once, so it is freed when no pass holds it.
    std::shared_ptr<const std::vector<std::shared_ptr<Component>>> components_;
    std::uint64_t componentsVersion_ = 0;
    std::uint64_t treeVersion_ = 1;
    // The active objects of each tag in hierarchy order, as of a version of
    // the tree: hundreds of components look for a tagged object as a scene
    // starts, and a walk of the whole tree for each was a tenth of the start.
    // Held weakly and checked on use, so a stale entry is never followed.
    struct TagIndex {
        std::uint64_t version = 0;
        std::map<std::string, std::vector<std::weak_ptr<Object>>, std::less<>> objects;
    };
    mutable TagIndex tagIndex_;
    std::vector<std::shared_ptr<Object>> roots_;
    std::vector<Object*> persistent_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::shared_ptr<RoutineTask>> routines_;
    std::vector<Handle<Object>> destroyObjects_;
    std::vector<std::weak_ptr<Component>> destroyComponents_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::function<bool(World&, const std::string&)> sceneFallback_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
    std::map<std::type_index, std::size_t> subsystemIndex_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
};

// Writes `text` to the log of the run `object`'s world belongs to. An object
// in no world (a template) belongs to no run, so the line goes nowhere.
void logFor(const Object& object, std::string_view text);

} // namespace engine
