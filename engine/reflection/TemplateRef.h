#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lf {

class GameObject;

// A loaded template: its prototype object tree, kept out of every scene.
struct Template {
    std::string path;
    GameObject* root = nullptr;
    // The file's object ids, so a scene can reach inside a placed copy.
    std::vector<std::pair<std::string, GameObject*>> ids;
};

// A reference to a template file, authored as {"template": "templates/bullet.json"}.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const Template> t) : _template(std::move(t)) {}

    const Template* Get() const { return _template.get(); }
    explicit operator bool() const { return _template != nullptr; }
    const std::string& Path() const;

private:
    std::shared_ptr<const Template> _template;
};

}  // namespace lf
