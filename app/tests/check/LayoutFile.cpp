/*
 * Turns a layout file's JSON into LayoutFile structs and looks widgets up by name. Load reads the
 * text and hands it to Parse, and both report trouble through an empty optional and an error
 * string instead of an exception.
 */
#include "app/tests/check/LayoutFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lf::check {

// "Canvas/Panel/Buy" answers to "Buy" and "Panel/Buy" but not to "uy", because the match must
// begin right after a slash. The size test comes first and keeps the index of that slash from
// going below zero.
bool LayoutWidget::Named(const std::string& name) const {
    if (path == name) return true;
    return path.size() > name.size() &&
           path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

std::optional<LayoutFile> LayoutFile::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot read the layout file";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto layout = Parse(text.str(), error);
    if (!layout) error = path + ": " + error;
    return layout;
}

// Fields read with at() are required, and a missing one throws; those read with value() fall back
// to a default when absent but still throw on a wrong type. Any throw drops the half-built result.
std::optional<LayoutFile> LayoutFile::Parse(const std::string& text, std::string& error) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        LayoutFile out;
        out.width = j.at("screen").at(0).get<int>();
        out.height = j.at("screen").at(1).get<int>();
        auto rect = [](const nlohmann::json& r) {
            return Rect{r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(),
                        r.at(3).get<float>()};
        };
        auto color = [](const nlohmann::json& c) {
            return Color{c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                         c.at(3).get<float>()};
        };
        for (const auto& w : j.at("widgets")) {
            LayoutWidget lw;
            lw.path = w.at("path").get<std::string>();
            lw.kind = w.at("kind").get<std::string>();
            lw.rect = rect(w.at("rect"));
            lw.color = color(w.at("color"));
            lw.clickable = w.value("clickable", false);
            lw.text = w.value("text", "");
            lw.sprite = w.value("sprite", "");
            // A file that gives no fill means a completely filled widget.
            lw.fill = w.value("fill", 1.0f);
            if (w.contains("ink")) lw.ink = rect(w.at("ink"));
            lw.icon = w.value("icon", false);
            out.widgets.push_back(std::move(lw));
        }
        for (const auto& r : j.at("renderers"))
            out.renderers.push_back(
                {r.at("path").get<std::string>(), r.at("shape").get<std::string>(),
                 rect(r.at("rect")),
                 Vector2{r.at("center").at(0).get<float>(), r.at("center").at(1).get<float>()},
                 color(r.at("color")), r.value("onScreen", false)});
        return out;
    } catch (const std::exception& e) {
        error = std::string("not a layout file: ") + e.what();
        return std::nullopt;
    }
}

// Widgets are in drawing order, so of several matches the earliest drawn wins. The pointer is into
// the widgets vector and lasts only while that is unchanged.
const LayoutWidget* LayoutFile::Find(const std::string& name) const {
    for (const LayoutWidget& w : widgets)
        if (w.Named(name)) return &w;
    return nullptr;
}

}  // namespace lf::check
