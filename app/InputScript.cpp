#include "app/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace lf {
namespace {

SDL_Event MouseButton(bool down, Vector2 p) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    return e;
}

SDL_Event MouseMotion(Vector2 p, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    return e;
}

SDL_Event KeyEvent(bool down, int scancode) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    return e;
}

}  // namespace

std::optional<int> InputScript::ScancodeOf(const std::string& keyName) {
    std::string k = keyName;
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (k.size() == 1 && k[0] >= 'A' && k[0] <= 'Z') return SDL_SCANCODE_A + (k[0] - 'A');
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '9') return SDL_SCANCODE_1 + (k[0] - '1');
    if (k == "0") return SDL_SCANCODE_0;
    if (k == "SPACE") return SDL_SCANCODE_SPACE;
    if (k == "ESCAPE") return SDL_SCANCODE_ESCAPE;
    if (k == "RETURN" || k == "ENTER") return SDL_SCANCODE_RETURN;
    if (k == "LEFT") return SDL_SCANCODE_LEFT;
    if (k == "RIGHT") return SDL_SCANCODE_RIGHT;
    if (k == "UP") return SDL_SCANCODE_UP;
    if (k == "DOWN") return SDL_SCANCODE_DOWN;
    return std::nullopt;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    script._fileName = fileName;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        Step s;
        s.line = number;
        auto number_ = [](const std::string& w, float& out) {
            std::istringstream n(w);
            return static_cast<bool>(n >> out) && n.peek() == EOF;
        };
        float frame = 0;
        if (!number_(words[0], frame) || frame < 0 ||
            frame != static_cast<float>(static_cast<int>(frame)))
            return fail("a step starts with its frame number, got \"" + words[0] + "\"");
        s.frame = static_cast<int>(frame);
        if (words.size() < 2) return fail("missing command after the frame number");
        const std::string& cmd = words[1];
        if (cmd == "click" && words.size() == 4) {
            if (!number_(words[2], s.from.x) || !number_(words[3], s.from.y))
                return fail("click needs X Y in window points, or a widget name");
            s.kind = Step::Kind::Click;
        } else if (cmd == "click" && words.size() == 3) {
            s.kind = Step::Kind::ClickWidget;
            s.name = words[2];
        } else if (cmd == "key" && words.size() == 3) {
            if (!ScancodeOf(words[2])) return fail("unknown key \"" + words[2] + "\"");
            s.kind = Step::Kind::Key;
            s.name = words[2];
        } else if (cmd == "drag" && words.size() == 7) {
            float n = 0;
            if (!number_(words[2], s.from.x) || !number_(words[3], s.from.y) ||
                !number_(words[4], s.to.x) || !number_(words[5], s.to.y) || !number_(words[6], n) ||
                n < 1)
                return fail("drag needs X0 Y0 X1 Y1 FRAMES");
            s.kind = Step::Kind::Drag;
            s.frames = static_cast<int>(n);
        } else {
            return fail("unknown step \"" + cmd + "\" (click, key or drag, with their arguments)");
        }
        script._steps.push_back(s);
    }
    std::stable_sort(script._steps.begin(), script._steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot read the input script";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

void InputScript::Queue(int frame, const SDL_Event& event) { _queued.emplace_back(frame, event); }

std::vector<SDL_Event> InputScript::EventsFor(int frame, const Scene* scene,
                                              const ToWindow& toWindow,
                                              const std::function<void(const std::string&)>& say) {
    // Steps expand into timed events when their frame comes, so a widget is found
    // where it is at that moment.
    for (const Step& s : _steps) {
        if (s.frame != frame) continue;
        switch (s.kind) {
            case Step::Kind::Click:
                Queue(frame, MouseMotion(s.from, false));
                Queue(frame, MouseButton(true, s.from));
                Queue(frame + 2, MouseButton(false, s.from));
                break;
            case Step::Kind::ClickWidget: {
                const GameObject* target = scene ? scene->Find(s.name) : nullptr;
                if (!target) {
                    say(_fileName + ":" + std::to_string(s.line) + ": no object \"" + s.name +
                        "\" to click in the open scene");
                    break;
                }
                if (!target->ActiveInHierarchy())
                    say(_fileName + ":" + std::to_string(s.line) + ": \"" + s.name +
                        "\" is not active; clicking where it would be");
                const Vector2 p = toWindow(RectTransform::ScreenRectOf(*target).Center());
                Queue(frame, MouseMotion(p, false));
                Queue(frame, MouseButton(true, p));
                Queue(frame + 2, MouseButton(false, p));
                break;
            }
            case Step::Kind::Key: {
                const int code = *ScancodeOf(s.name);
                Queue(frame, KeyEvent(true, code));
                Queue(frame + 1, KeyEvent(false, code));
                break;
            }
            case Step::Kind::Drag: {
                Queue(frame, MouseMotion(s.from, false));
                Queue(frame, MouseButton(true, s.from));
                for (int i = 1; i <= s.frames; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(s.frames);
                    Queue(frame + i, MouseMotion(Vector2{s.from.x + (s.to.x - s.from.x) * t,
                                                         s.from.y + (s.to.y - s.from.y) * t},
                                                 true));
                }
                Queue(frame + s.frames + 1, MouseButton(false, s.to));
                break;
            }
        }
    }
    std::vector<SDL_Event> due;
    auto it = _queued.begin();
    while (it != _queued.end()) {
        if (it->first <= frame) {
            due.push_back(it->second);
            it = _queued.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

bool InputScript::Finished(int frame) const {
    const bool stepsLeft =
        std::any_of(_steps.begin(), _steps.end(), [&](const Step& s) { return s.frame >= frame; });
    return !stepsLeft && _queued.empty();
}

}  // namespace lf
