// A window, scene or reusable object, authored as XML (docs/templates.md).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.hpp"

namespace mg::inline engine {

// Sees a new object with all its fields set, before it joins the tree and wakes.
using Preparation = std::function<void(SceneObject&)>;

class Template {
public:
    Template() = default;
    // "kit/button" is assets/templates/kit/button.xml; keys that begin with "windows/" or "scenes/" are those folders.
    explicit Template(std::string key) : _key(std::move(key)) {}
    // As a field, the file must exist.
    static Template Parse(std::string_view key);
    static std::vector<Template> All();

    const std::string& Key() const { return _key; }
    std::string File() const;
    bool Exists() const;
    explicit operator bool() const { return !_key.empty(); }
    bool operator==(const Template&) const = default;

    // The copy that never wakes, loaded and checked at first use. Throws AssetError.
    const SceneObject& Prototype() const;

    // A new last child of the parent, or of the scene.
    SceneObject& Instantiate(SceneObject* parent = nullptr, const Preparation& prepare = {}) const;
    template <class T>
    T& Instantiate(SceneObject* parent = nullptr, const Preparation& prepare = {}) const {
        Prototype().Get<T>();
        T* component = nullptr;
        Instantiate(parent, [&](SceneObject& object) {
            component = &object.Get<T>();
            if (prepare) prepare(object);
        });
        return *component;
    }

private:
    std::string _key;
};

// Copies an object with its described fields. References and bindings within it lead into the copy.
SceneObject& Clone(const SceneObject& original, SceneObject* parent, const Preparation& prepare = {});

}  // namespace mg::inline engine
