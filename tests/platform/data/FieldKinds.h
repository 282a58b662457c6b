#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

#include <set>
#include <string>
#include <vector>

// An asset type of the tests: names in a fixed set exist.
struct Swatch {
    std::string name;
};

template <>
struct engine::AssetTraits<Swatch> {
    static constexpr engine::AssetKind kind = engine::AssetKind::Sprite;
};

// A running total with an operation of each kind a listener may bind.
struct Tally : engine::Behaviour<Tally> {
    static constexpr const char* kTypeName = "Tally";
    int total = 0;
    void Add(int amount) { total += amount; }
    void Clear() { total = 0; }
    void Scale(float factor) { total = static_cast<int>(static_cast<float>(total) * factor); }
    // Takes over another tally's total.
    void Absorb(Tally& other) { total += other.total; }
    void reflect(engine::Reflector& r) override {
        r.field("total", total);
        r.operation("Add", &Tally::Add);
        r.operation("Clear", &Tally::Clear);
        r.operation("Scale", &Tally::Scale);
        r.operation("Absorb", &Tally::Absorb);
    }
};

enum class Shape { Round, Square, Pill };

// A line of a record list: exercises records inside lists.
struct Line {
    std::string speaker;
    std::vector<int> beats;
    void reflect(engine::Reflector& r) {
        r.field("speaker", speaker);
        r.field("beats", beats);
    }
};

// One field of every kind a scene file can hold.
struct Everything : engine::Behaviour<Everything> {
    static constexpr const char* kTypeName = "Everything";
    bool flag = false;
    int count = 0;
    float weight = 0;
    std::string label;
    engine::Vec2 offset;
    engine::Vec3 spot;
    engine::Color tint;
    engine::Handle<engine::Object> target;
    engine::Handle<Tally> tally;
    std::vector<int> counts;
    std::vector<engine::Handle<engine::Object>> marks;
    Shape shape = Shape::Round;
    engine::Event<> onTap;
    // An event with a value, for listeners that take it.
    engine::Event<float> onSlide;
    engine::Asset<Swatch> swatch;
    std::vector<Line> lines;

    void reflect(engine::Reflector& r) override {
        static const std::vector<std::string> shapes{"Round", "Square", "Pill"};
        r.field("flag", flag);
        r.field("count", count);
        r.field("weight", weight);
        r.field("label", label);
        r.field("offset", offset);
        r.field("spot", spot);
        r.field("tint", tint);
        r.field("target", target);
        r.field("tally", tally);
        r.field("counts", counts);
        r.field("marks", marks);
        r.field("shape", shape, shapes);
        r.field("onTap", onTap);
        r.field("onSlide", onSlide);
        r.field("swatch", swatch);
        r.field("lines", lines);
    }
};

// Registers the test types and a swatch loader knowing "Ruby" and "Teal".
inline void registerFieldKindTypes() {
    engine::ComponentRegistry::add<Tally>();
    engine::ComponentRegistry::add<Everything>();
    engine::AssetLoaders::set(
        engine::AssetKind::Sprite, [](const std::string& n) { return n == "Ruby" || n == "Teal"; },
        [](const std::string& n) -> std::shared_ptr<void> {
            if (n != "Ruby" && n != "Teal") {
                return nullptr;
            }
            return std::make_shared<Swatch>(Swatch{n});
        });
}
