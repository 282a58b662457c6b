#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The kinds of asset a field can name. Each kind has its own namespace of
// names and its own loader, registered by the part of the engine that owns
// that kind (sprites by the UI, clips by the audio engine, prefabs by the
// scene-file loader).
enum class AssetKind { Sprite, Clip, Material, Prefab, Font };
inline constexpr std::size_t kAssetKindCount = 5;

const char* assetKindName(AssetKind kind);

// Finds and loads assets by name, one loader per kind, and keeps what it
// loaded: each name is read once (a failed read too, so it is reported once)
// until clear(). The loaders and everything they hold belong to one run's
// Services, so a fresh run (or test) starts with nothing cached.
class AssetLoaders {
public:
    using Exists = std::function<bool(const std::string&)>;
    using Read = std::function<std::shared_ptr<void>(const std::string&)>;

    AssetLoaders() = default;
    AssetLoaders(const AssetLoaders&) = delete;
    AssetLoaders& operator=(const AssetLoaders&) = delete;

    // Sets the loader of a kind, forgetting what the previous one loaded.
    void set(AssetKind kind, Exists exists, Read read);
    bool hasLoader(AssetKind kind) const;
    // Whether an asset of that kind and name can be loaded (false when no
    // loader of the kind is registered).
    bool exists(AssetKind kind, const std::string& name) const;
    // The loaded asset, or nullptr when missing.
    std::shared_ptr<void> load(AssetKind kind, const std::string& name);
    // Whether `name` has been read (found or not) since the last clear.
    bool isCached(AssetKind kind, const std::string& name) const;
    // Forgets the assets read so far, of one kind or of all; the loaders stay.
    void clear(AssetKind kind);
    void clear();

private:
    struct Loader {
        Exists exists;
        Read read;
        std::map<std::string, std::shared_ptr<void>, std::less<>> cache;
    };
    std::array<Loader, kAssetKindCount> loaders_;
};

// What each asset type is called in files.
template <class T>
struct AssetTraits;

// A field that names an asset. Loaded on first use, from the loaders it was
// named against, and kept; an empty name is no asset, and a name with no
// loaders loads nothing.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::string name, AssetLoaders& loaders) : name_(std::move(name)), loaders_(&loaders) {}
    // An asset made in code (a test clip, a generated sprite).
    explicit Asset(std::shared_ptr<T> value, std::string name = {})
        : name_(std::move(name)), value_(std::move(value)) {}

    const std::string& name() const { return name_; }
    // Names another asset of the same loaders (none: the name loads nothing).
    void setName(std::string name, AssetLoaders* loaders) {
        name_ = std::move(name);
        loaders_ = loaders;
        value_.reset();
    }
    bool empty() const { return name_.empty() && !value_; }

    T* get() const {
        if (!value_ && !name_.empty() && loaders_) {
            value_ = std::static_pointer_cast<T>(loaders_->load(AssetTraits<T>::kind, name_));
        }
        return value_.get();
    }
    std::shared_ptr<T> shared() const {
        get();
        return value_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::string name_;
    AssetLoaders* loaders_ = nullptr;
    mutable std::shared_ptr<T> value_;
};

// A reference to an asset field of any type, seen without its type.
class AssetSlot {
public:
    virtual ~AssetSlot() = default;
    virtual AssetKind kind() const = 0;
    virtual const std::string& name() const = 0;
    virtual void setName(std::string name, AssetLoaders* loaders) = 0;
};

template <class T>
class TypedAssetSlot final : public AssetSlot {
public:
    explicit TypedAssetSlot(Asset<T>& asset) : asset_(asset) {}
    AssetKind kind() const override { return AssetTraits<T>::kind; }
    const std::string& name() const override { return asset_.name(); }
    void setName(std::string name, AssetLoaders* loaders) override {
        asset_.setName(std::move(name), loaders);
    }

private:
    Asset<T>& asset_;
};

} // namespace engine
