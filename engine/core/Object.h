#pragma once

namespace lf {

class Object;

// Shared liveness record of one object; Ref<T> holds it so a reference
// reads null once its target is gone instead of dangling.
struct ObjectHandle {
    Object* target;
    int refs;
};

// Base of everything a Ref<T> may point at: game objects and components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Null once the object counts as gone, even if its memory is still there.
    ObjectHandle* Handle() const { return _handle; }

protected:
    Object();

private:
    friend class Scene;

    // References read null from now on; an unloaded scene's objects do this
    // before their memory goes at the end of the frame.
    void ReleaseHandle();

    ObjectHandle* _handle;
};

}  // namespace lf
