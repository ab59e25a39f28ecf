#pragma once

#include <SDL_events.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace lf {

class Scene;

// Scripted input for tests and demos, one step a line, '#' starts a comment:
//   FRAME click X Y            press at window point (X, Y), release two frames later
//   FRAME click NAME           the same at the centre of a widget, by object name or path
//   FRAME key NAME             press and release a key (R, Space, 1, E, ...)
//   FRAME drag X0 Y0 X1 Y1 N   press, move over N frames, release
// Window points count from the top-left corner like the platform's mouse. Every step
// becomes ordinary SDL events, so it goes through the same input bridge as a player.
class InputScript {
public:
    // Bounds that keep a hostile script from hanging or swallowing memory.
    static constexpr std::size_t MAX_SCRIPT_BYTES = 1 << 20;
    static constexpr std::size_t MAX_LINE_CHARS = 256;
    static constexpr int MAX_FRAME = 1'000'000;
    static constexpr int MAX_DRAG_FRAMES = 36'000;
    static constexpr long long MAX_EVENTS = 1'000'000;
    static constexpr int MAX_POINT = 100'000;

    struct Step {
        int frame = 0;
        enum class Kind { Click, ClickWidget, Key, Drag } kind = Kind::Click;
        Vector2 from, to;
        int frames = 1;
        std::string name;  // widget or key
        int line = 0;
    };

    // Null with "script.txt:3: ..." when a line does not parse.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName,
                                            std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // Screen pixels (engine, bottom-left origin) to window points.
    using ToWindow = std::function<Vector2(Vector2 screenPixels)>;
    // The SDL events due before `frame`; problems (a widget that is not there) go to say.
    std::vector<SDL_Event> EventsFor(int frame, const Scene* scene, const ToWindow& toWindow,
                                     const std::function<void(const std::string&)>& say);
    bool Finished(int frame) const;
    const std::vector<Step>& Steps() const { return _steps; }

    static std::optional<int> ScancodeOf(const std::string& keyName);

private:
    void Queue(int frame, const SDL_Event& event);

    std::vector<Step> _steps;
    std::size_t _next = 0;                  // the first step not yet expanded
    std::multimap<int, SDL_Event> _queued;  // frame due -> event
    std::string _fileName;
};

}  // namespace lf
