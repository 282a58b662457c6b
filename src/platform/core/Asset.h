#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The kinds of asset a field can name. Each kind has its own namespace of
// names and its own loader, registered by the part of the engine that owns
// that kind (sprites by the UI, clips by the audio engine, prefabs by the
// scene-file loader).
enum class AssetKind { Sprite, Clip, Material, Prefab, Font };

const char* assetKindName(AssetKind kind);

// Finds and loads assets by name, one loader per kind.
class AssetLoaders {
public:
    using Exists = std::function<bool(const std::string&)>;
    using Load = std::function<std::shared_ptr<void>(const std::string&)>;

    static void set(AssetKind kind, Exists exists, Load load);
    static bool hasLoader(AssetKind kind);
    // Whether an asset of that kind and name can be loaded (false when no
    // loader of the kind is registered).
    static bool exists(AssetKind kind, const std::string& name);
    // The loaded asset, or nullptr when missing; loaders cache as they see fit.
    static std::shared_ptr<void> load(AssetKind kind, const std::string& name);
};

// What each asset type is called in files.
template <class T>
struct AssetTraits;

// A field that names an asset. Loaded on first use and kept; an empty name
// is no asset.
template <class T>
class Asset {
public:
    Asset() = default;
    explicit Asset(std::string name) : name_(std::move(name)) {}
    // An asset made in code (a test clip, a generated sprite).
    explicit Asset(std::shared_ptr<T> value, std::string name = {})
        : name_(std::move(name)), value_(std::move(value)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        name_ = std::move(name);
        value_.reset();
    }
    bool empty() const { return name_.empty() && !value_; }

    T* get() const {
        if (!value_ && !name_.empty()) {
            value_ = std::static_pointer_cast<T>(AssetLoaders::load(AssetTraits<T>::kind, name_));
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
    mutable std::shared_ptr<T> value_;
};

// A reference to an asset field of any type, seen without its type.
class AssetSlot {
public:
    virtual ~AssetSlot() = default;
    virtual AssetKind kind() const = 0;
    virtual const std::string& name() const = 0;
    virtual void setName(std::string name) = 0;
};

template <class T>
class TypedAssetSlot final : public AssetSlot {
public:
    explicit TypedAssetSlot(Asset<T>& asset) : asset_(asset) {}
    AssetKind kind() const override { return AssetTraits<T>::kind; }
    const std::string& name() const override { return asset_.name(); }
    void setName(std::string name) override { asset_.setName(std::move(name)); }

private:
    Asset<T>& asset_;
};

} // namespace engine
