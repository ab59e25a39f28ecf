/*
 * Reads a text script of clicks, key presses and drags and plays it back as SDL events. Parse
 * checks every line and sorts the steps by frame, so playback deals only with valid steps.
 * EventsFor, called with rising frame numbers, expands the steps of the current frame into
 * _queued, where each event waits under the frame it is due, and then hands out what is due. _next
 * moves only forward, so a script plays once.
 */
#include "app/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/TextFile.h"
#include "engine/ui/RectTransform.h"

namespace lf {
namespace {

// Window points as SDL's integers; a widget placed absurdly far off (or at
// NaN) still converts without overflow.
Sint32 WindowCoord(float v) {
    constexpr float LIMIT = 1e6f;
    // Converting a float outside the integer's range is undefined in C++, hence the clamp. NaN
    // needs its own test because clamp would let it through.
    return std::isnan(v) ? 0 : static_cast<Sint32>(std::clamp(v, -LIMIT, LIMIT));
}

SDL_Event MouseButton(bool down, Vector2 p) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = WindowCoord(p.x);
    e.button.y = WindowCoord(p.y);
    return e;
}

SDL_Event MouseMotion(Vector2 p, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The mask matches what SDL reports during a drag; InputBridge goes by its own _mouseDown
    // instead.
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = WindowCoord(p.x);
    e.motion.y = WindowCoord(p.y);
    return e;
}

SDL_Event KeyEvent(bool down, int scancode) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    // The key symbol depends on the keyboard layout, but InputBridge reads only the scancode.
    e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    return e;
}

bool Digits(const std::string& w) {
    return !w.empty() &&
           std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A whole number 0..max, digits only.
std::optional<int> WholeWord(const std::string& w, int max) {
    long long v = 0;
    const char* end = w.data() + w.size();
    const auto [ptr, ec] = std::from_chars(w.data(), end, v);
    // Each test stops a different input: ec an empty word or a number too big for long long, ptr a
    // tail as in "12a", and the last two a value out of range.
    if (ec != std::errc() || ptr != end || v < 0 || v > max) return std::nullopt;
    return static_cast<int>(v);
}

// The whole word must be a number, so "12px" fails at the peek. NaN fails the limit too, as it
// compares false. out may be changed even when the result is false.
bool PointWord(const std::string& w, float& out) {
    std::istringstream n(w);
    return static_cast<bool>(n >> out) && n.peek() == EOF &&
           std::fabs(out) <= static_cast<float>(InputScript::MAX_POINT);
}

// Events a step queues: pointer steps move, press and release; a drag also
// moves once a frame.
long long EventCount(const InputScript::Step& s) {
    // These counts must match what EventsFor queues, because Parse holds the script to MAX_EVENTS
    // by them. A drag over 10 frames makes 13: a motion, a press, 10 moves and a release.
    switch (s.kind) {
        case InputScript::Step::Kind::Key:
            return 2;
        case InputScript::Step::Kind::Drag:
            return 3LL + s.frames;
        default:
            return 3;
    }
}

}  // namespace

// Case doesn't matter: "r" becomes "R", 17 past A. Zero stands apart because SDL puts it after 9.
// Parse uses this to check a key name and EventsFor to look it up again.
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

// Stops at the first bad line and returns null with error set, so a script is taken whole or not
// at all.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    script._fileName = fileName;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    long long events = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines are skipped, so messages give the line's place in the file.
        ++number;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (line.size() > MAX_LINE_CHARS)
            return fail("a line is longer than " + std::to_string(MAX_LINE_CHARS) + " characters");
        // A '#' cuts the line even inside a word: "click A#1" clicks "A". The length limit above
        // has already counted the comment.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        Step s;
        s.line = number;
        // Tested apart from the limit so each mistake gets its own message: "-5" fails here,
        // 2000000 fails below.
        if (!Digits(words[0]))
            return fail("a step starts with its frame number, got \"" + words[0] + "\"");
        const auto frame = WholeWord(words[0], MAX_FRAME);
        if (!frame) return fail("a step's frame is at most " + std::to_string(MAX_FRAME));
        s.frame = *frame;
        if (words.size() < 2) return fail("missing command after the frame number");
        const std::string& cmd = words[1];
        // The number of words tells the two clicks apart: "10 click 5 7" has four and names a
        // point, "10 click Play" has three and names a widget. A widget name therefore can't
        // contain spaces.
        if (cmd == "click" && words.size() == 4) {
            if (!PointWord(words[2], s.from.x) || !PointWord(words[3], s.from.y))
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
            // The wide limit lets a count such as 50000 through to the clearer message about
            // MAX_DRAG_FRAMES below.
            const auto n = WholeWord(words[6], std::numeric_limits<int>::max());
            if (!PointWord(words[2], s.from.x) || !PointWord(words[3], s.from.y) ||
                !PointWord(words[4], s.to.x) || !PointWord(words[5], s.to.y) || !n || *n < 1)
                return fail("drag needs X0 Y0 X1 Y1 FRAMES");
            if (*n > MAX_DRAG_FRAMES)
                return fail("a drag lasts at most " + std::to_string(MAX_DRAG_FRAMES) + " frames");
            s.kind = Step::Kind::Drag;
            s.frames = *n;
        } else {
            return fail("unknown step \"" + cmd + "\" (click, key or drag, with their arguments)");
        }
        // Totals the events over the whole script. The longest drag counts 36003, so 27 of them
        // fit at 972081 and a 28th fails.
        events += EventCount(s);
        if (events > MAX_EVENTS)
            return fail("the script makes more than " + std::to_string(MAX_EVENTS) +
                        " input events");
        script._steps.push_back(s);
    }
    // EventsFor and Finished both rely on this order. A stable sort keeps steps of the same frame
    // in the order they were written.
    std::stable_sort(script._steps.begin(), script._steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

// The path also serves as the file name in Parse's messages.
std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    const auto text = ReadTextFile(path, MAX_SCRIPT_BYTES, error);
    return text ? Parse(*text, path, error) : std::nullopt;
}

void InputScript::Queue(int frame, const SDL_Event& event) { _queued.emplace(frame, event); }

std::vector<SDL_Event> InputScript::EventsFor(int frame, const Scene* scene,
                                              const ToWindow& toWindow,
                                              const std::function<void(const std::string&)>& say) {
    // Steps expand into timed events when their frame comes, so a widget is found
    // where it is at that moment. Steps of frames never asked for are skipped.
    while (_next < _steps.size() && _steps[_next].frame < frame) ++_next;
    // A click at frame 10 queues its motion and press for 10 and its release for 12, so the
    // release comes out of a later call.
    for (; _next < _steps.size() && _steps[_next].frame == frame; ++_next) {
        const Step& s = _steps[_next];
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
                    // Leaves only the switch; the loop still moves past this step, so a missing
                    // widget is reported once and not tried again.
                    break;
                }
                if (!target->ActiveInHierarchy())
                    say(_fileName + ":" + std::to_string(s.line) + ": \"" + s.name +
                        "\" is not active; clicking where it would be");
                // The rectangle is in engine pixels but mouse events carry window points, so the
                // centre is converted here and InputBridge converts it back.
                const Vector2 p = toWindow(RectTransform::ScreenRectOf(*target).Center());
                Queue(frame, MouseMotion(p, false));
                Queue(frame, MouseButton(true, p));
                Queue(frame + 2, MouseButton(false, p));
                break;
            }
            case Step::Kind::Key: {
                // Parse has refused unknown key names, so there is a value to take.
                const int code = *ScancodeOf(s.name);
                Queue(frame, KeyEvent(true, code));
                Queue(frame + 1, KeyEvent(false, code));
                break;
            }
            case Step::Kind::Drag: {
                Queue(frame, MouseMotion(s.from, false));
                Queue(frame, MouseButton(true, s.from));
                for (int i = 1; i <= s.frames; ++i) {
                    // Starts at 1/frames and ends at 1, so the last move lands on the end point.
                    // From x 100 to 300 over 4 frames, the moves go to 150, 200, 250 and 300, and
                    // the release follows one frame later.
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
    // Same-frame events come out in the order they were queued.
    std::vector<SDL_Event> due;
    // Takes everything due up to and including this frame, so events of frames that were passed
    // over still come out, earliest first.
    const auto last = _queued.upper_bound(frame);
    for (auto it = _queued.begin(); it != last; ++it) due.push_back(it->second);
    _queued.erase(_queued.begin(), last);
    return due;
}

// A step on this very frame still counts as left, even if already expanded. With one key step at
// 10, the release is due at 11, so this turns true at 11 once EventsFor(11) has run. A script with
// no steps is finished from the start.
bool InputScript::Finished(int frame) const {
    const bool stepsLeft = !_steps.empty() && _steps.back().frame >= frame;
    return !stepsLeft && _queued.empty();
}

}  // namespace lf
